// The design command families run through the built `velk design`, one table of steps per family
// on one project file: each step's reply (or error line) and, for a refusal, an untouched file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/bazis/testing/model_fixtures.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/design_steps.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::read_file;
using velk::test::TestFolder;

using velk::test::Outcome;

// `velk design FILE COMMAND PARAMS` in `folder`, in English.
Outcome run_design(const std::filesystem::path& folder, const std::string& command, const std::string& params) {
  // The file name is fixed because the tests here keep their project under that name, one folder
  // per test. This call suits a run whose reply is not known beforehand, where the exit status is
  // what gets checked.
  return velk::test::run_velk(folder, {"design", "project.velk", command, params});
}

using Step = velk::test::DesignStep;
using velk::test::run_design_steps;

// Two boards, two bandings and a cabinet that names MDF 19 as carcass, fronts and back.
const char* const units_project = R"({
  "format": "velk/2",
  "name": "units",
  "materials": [
    {"name": "Chipboard 16", "thickness": 16},
    {"name": "MDF 19", "thickness": 19}
  ],
  "edges": [
    {"name": "PVC 0.4", "thickness": 0.4, "width": 19},
    {"name": "PVC 2", "article": "A-2", "thickness": 2, "width": 22}
  ],
  "cabinets": [
    {"id": 1, "name": "Base", "width": 600, "height": 720, "depth": 560, "material": "MDF 19",
     "back": "MDF 19", "doors": 1, "door_material": "MDF 19", "edge": "PVC 0.4"}
  ]
})";

// Cabinet 1 is already in the project, so the first molding gets id 2. Later steps show what a
// refused one left behind: the collection “Oak”, turned down for its unknown material, cannot be
// removed because it was not stored.
TEST(DesignFamilies, ProjectGuidesMoldingsAndCollections) {
  TestFolder folder;
  make_file(folder / "project.velk", units_project);
  // Path and size without the outer braces, for the accepted cornice. The refused socle spells out
  // its own, since its path must have a single point.
  const std::string run = R"("path": [[0, 2000, 0], [1000, 2000, 0]], "size": [80, 60])";
  // Guides on one axis closer than 0.5 mm count as one: 1000.4 returns the index of the guide at
  // 1000, while 1000.5 is far enough to become guide 1. Moving guide 1 to 1000.2 brings it back
  // within that distance and leaves one guide, so removing index 1 fails. Collection names are
  // trimmed, so “ Line ”, “Line ” and “Line” meet. An unknown id given to collection.apply changes
  // nothing and is no error, whereas material.replace refuses one.
  const std::vector<Step> steps = {
      {"project.rename", R"({"name": "Kitchen"})", "null"},
      {"guide.add", R"({"axis": "x", "at": 1000})", R"({"index":0})"},
      {"guide.add", R"({"axis": "x", "at": 1000.4})", R"({"index":0})"},
      {"guide.add", R"({"axis": "x", "at": 1000.5})", R"({"index":1})"},
      {"guide.set", R"({})", "error: the “at” parameter is missing"},
      {"guide.set", R"({"at": 1000.2, "index": 1})", "null"},
      {"guide.remove", R"({"index": 1})", "error: no guide 1"},
      {"guide.clear", R"({})", "null"},
      {"molding.add", R"({"kind": "cornice", "profile": "C-60", )" + run + "}", R"({"id":2})"},
      {"molding.add", R"({"kind": "socle", "profile": "S", "path": [[0, 0, 0]], "size": [80, 60]})",
       "error: “Socle 3”: a path needs two points or more"},
      {"molding.set", R"({"id": 2, "size": [80, 0]})",
       "error: “Cornice 2”: height and depth must be greater than zero, the bought length not negative"},
      {"molding.remove", R"({"id": 5})", "error: Molding: no number 5"},
      {"collection.save", R"({"name": " Line ", "door_material": "Chipboard 16", "edge": "PVC 2"})", "null"},
      {"collection.save", R"({"name": "Oak", "material": "Oak"})", "error: no material “Oak”"},
      {"collection.apply", R"({"name": "Line ", "ids": [99]})", R"({"changed":0})"},
      {"collection.apply", R"({"name": "Line"})", R"({"changed":1})"},
      {"collection.remove", R"({"name": "Oak"})", "error: no collection “Oak”"},
  };
  // No look at the file follows: what the accepted steps stored shows in the replies of the later
  // ones.
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
}

// Save, change, load, save again: the load has to undo the changes to saved entries, and comparing
// the two catalogue files at the end covers fields that are not checked by name.
TEST(DesignFamilies, CatalogueRoundTripAndForeignFormats) {
  TestFolder folder;
  make_file(folder / "project.velk", units_project);
  // Well-formed JSON with materials, edges and pricing in it, so the refusal below cannot come
  // from a failed parse.
  make_file(folder / "v2.json", R"({"format": "velk-catalog/2", "materials": [], "edges": [], "pricing": {}})");
  const std::string saved = (folder / "catalog.json").string();
  const std::string foreign = (folder / "v2.json").string();
  // The path is spliced in without JSON escaping, so the folder's path must hold no quote or
  // backslash. Save and load take the same parameters.
  const std::string catalog = "{\"path\": \"" + saved + "\"}";
  // The two failing loads come after the good one and must leave its result in place for the
  // checks below.
  const std::vector<Step> steps = {
      {"pricing.set", R"({"currency": "so'm", "cutting": 1.5, "hardware": {"Hinge": 4}})", "null"},
      {"catalog.save", catalog, R"({"edges":2,"materials":2})"},
      // Changed after the save: the load brings back the saved board, banding and prices, and
      // keeps the hardware price the catalogue does not name.
      {"material.set", R"({"name": "MDF 19", "price": 40})", "null"},
      {"edge.set", R"({"name": "PVC 2", "width": 30})", "null"},
      {"pricing.set", R"({"cutting": 9, "hardware": {"Leg": 2, "Hinge": 7}})", "null"},
      {"catalog.load", catalog, "null"},
      {"catalog.load", "{\"path\": \"" + foreign + "\"}", "error: " + foreign + ": not a VELK catalogue"},
      {"catalog.load", "{\"path\": \"" + saved + ".none\"}", "error: " + saved + ".none: No such file or directory"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const std::string text = read_file(folder / "project.velk");
  const auto project = json::parse(text).value();
  // Each number tells where it came from: 1.5 and 4 are the catalogue's, where 9 and 7 would mean
  // it was not applied, and 2 is the project's own, which would be gone if the load replaced the
  // whole hardware table.
  EXPECT_EQ(json::to_compact(*project.find("pricing")),
            R"({"currency":"so'm","cutting":1.5,"hardware":{"Hinge":4.0,"Leg":2.0}})");
  const std::vector<Step> saved_again = {{"catalog.save", catalog, R"({"edges":2,"materials":2})"}};
  // Read before the second save, which goes to the same path and overwrites the file.
  const std::string first = read_file(folder / "catalog.json");
  // A null price drops the entry. Without this step Leg would go into the second catalogue, and
  // the two files would differ for a reason that has nothing to do with the load.
  EXPECT_EQ(run_design_steps(folder.path(), {{"pricing.set", R"({"hardware": {"Leg": null}})", "null"}}),
            std::vector<std::string>{});
  EXPECT_EQ(run_design_steps(folder.path(), saved_again), std::vector<std::string>{});
  // Equal text is also the check on the board and the banding: a price of 40 or a width of 30 left
  // over from the changes would make the second catalogue differ.
  EXPECT_EQ(read_file(folder / "catalog.json"), first);
}

// No project file is made beforehand: run_design_cli starts from a new project when the file is
// missing and writes it once a command changes something. The first two steps are refused, so the
// file appears with the third.
TEST(DesignFamilies, OrderCardAndPrices) {
  TestFolder folder;
  // The limits are tried from both sides: 100 percent is accepted and 100.01 is not, and a payment
  // may be negative but not zero. The refused payment takes no index, so the -500 becomes item 0
  // and there is no item 1. For a hardware price null means removal, while -1 is an error.
  const std::vector<Step> steps = {
      {"order.set", R"({"client": "Ann", "services": []})", "error: order.set: services have their own commands"},
      {"order.set", R"({"client": "Ann", "discount_percent": 100.01})", "error: discount: not negative, percent 0–100"},
      {"order.set", R"({"client": "Ann", "discount": 100, "discount_percent": 100})", "null"},
      {"order.state", R"({"state": "  "})", "error: state: a name"},
      {"order.state", R"({"state": "accepted", "date": "2026-12-01"})", "null"},
      {"order.payment_add", R"({"amount": 0})", "error: a payment of 0"},
      {"order.payment_add", R"({"amount": -500, "date": "2026-12-02"})", R"({"index":0})"},
      {"order.payment_remove", R"({"index": 1})", "error: no item 1"},
      {"order.service_add", R"({"name": " ", "price": 10})",
       "error: service “ ”: a name, a price not negative, a quantity above zero"},
      {"order.service_add", R"({"name": "Fitting", "price": 5, "percent": true, "qty": 3})", R"({"index":0})"},
      {"order.service_add", R"({"name": "Delivery", "price": 50})", R"({"index":1})"},
      {"order.service_remove", R"({"index": 0})", "null"},
      {"pricing.set", R"({"tax": -5})", "error: tax: -5 must not be negative"},
      {"pricing.set", R"({"hardware": {"Hinge": -1}})", "error: hardware “Hinge”: a price ≥ 0 or null"},
      {"pricing.set", R"({"hardware": {"Hinge": 3, "Leg": 1}})", "null"},
      {"pricing.set", R"({"hardware": {"Hinge": null}, "tax": 12})", "null"},
      // A misspelt key would leave its rate as it was while the command succeeded.
      {"pricing.set", R"({"cuting": 9, "tax": 20})",
       "error: parameters: unknown field `cuting`, expected one of `currency`, `firm`, `hardware`, `cutting`, "
       "`edging`, `drilling`, `grooving`, `assembly`, `overhead`, `profit`, `tax`, `holes`, `cutting_curved`, "
       "`install`, `extras`, `by_sheets`, `sets`, `serial`, `markups`, `collections`"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const auto project = json::parse(read_file(folder / "project.velk")).value();
  // Delivery is what remains after item 0 was removed; it was added without a quantity and is
  // stored with 1. The payment keeps its minus sign, and nothing of the refused states and
  // services is left.
  EXPECT_EQ(json::to_compact(*project.find("order")), R"({"client":"Ann","discount":100.0,"discount_percent":100.0,)"
                                                      R"("payments":[{"amount":-500.0,"date":"2026-12-02"}],)"
                                                      R"("services":[{"name":"Delivery","price":50.0,"qty":1.0}],)"
                                                      R"("states":[{"date":"2026-12-01","state":"accepted"}]})");
  // Hinge had a price of 3 before the null, so a zero or null entry left in its place would show
  // here.
  EXPECT_EQ(json::to_compact(*project.find("pricing")->find("hardware")), R"({"Leg":1.0})");
}

// The replacements have to come before the last removals, because a board or banding still in use
// cannot be removed. The fixture cabinet uses MDF 19 and PVC 0.4, which is why the first attempt
// to remove each fails.
TEST(DesignFamilies, MaterialsBandingsAndTheirReplacement) {
  TestFolder folder;
  make_file(folder / "project.velk", units_project);
  // X to X answers 0 although no such material exists: equal names are no error, even unknown
  // ones. In the list [1, 99] the unknown 99 also stops the change to cabinet 1, as the later
  // count shows: its carcass, back and fronts still held MDF 19. That count of 3 is of uses, not
  // of objects, since there is one cabinet.
  const std::vector<Step> steps = {
      {"material.add", R"({"name": "Oak", "thickness": 0})",
       "error: thickness, sheet size and factor must be greater than zero"},
      {"material.add", R"({"name": "Oak", "thickness": 18, "price": -1})",
       "error: price and weight cannot be negative"},
      {"material.add", R"({"name": "Oak", "thickness": 18, "edge": "ABS"})", "error: no edge banding “ABS”"},
      {"material.add", R"({"name": "MDF 19", "thickness": 19})", "error: material “MDF 19” already exists"},
      {"material.add", R"({"name": "Oak", "thickness": 18, "edge": "PVC 2"})", "null"},
      {"material.set", R"({"name": "Oak", "weight": -1})", "error: price and weight cannot be negative"},
      {"material.remove", R"({"name": "MDF 19"})",
       "error: material “MDF 19” is used by parts — replace it there first"},
      {"edge.add", R"({"name": "Tape", "thickness": 1, "price": -0.5})", "error: price and weight cannot be negative"},
      {"edge.add", R"({"name": "Tape", "thickness": 1})", "null"},
      {"edge.remove", R"({"name": "PVC 0.4"})",
       "error: edge banding “PVC 0.4” is on parts — remove or replace it there first"},
      {"material.replace", R"({"from": "X", "to": "X"})", R"({"changed":0})"},
      {"material.replace", R"({"from": "MDF 19", "to": "Oak", "ids": [1, 99]})", "error: no object 99"},
      {"material.replace", R"({"from": "MDF 19", "to": "Oak", "ids": "1"})",
       "error: ids: invalid type: string \"1\", expected a sequence"},
      {"material.replace", R"({"from": "MDF 19", "to": "Oak"})", R"({"changed":3})"},
      {"material.remove", R"({"name": "MDF 19"})", "null"},
      {"edge.replace", R"({"from": "Nope", "to": "PVC 2"})", "error: no edge banding “Nope”"},
      {"edge.replace", R"({"from": "PVC 0.4", "to": "Tape"})", R"({"changed":1})"},
      {"edge.remove", R"({"name": "PVC 0.4"})", "null"},
  };
  // The removals that end in success are themselves the proof that the replacements left no use
  // behind, so the file is not read again.
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
}

TEST(DesignFamilies, RoomAndItsItems) {
  TestFolder folder;
  // A new room needs both width and depth, while a later room.set may give the height alone and is
  // then checked against the items already there. A height of 0 is filled in when the window is
  // added, but room.item_set refuses it for the pipe. The rename has to come before the last step,
  // whose message uses the new name.
  const std::vector<Step> steps = {
      {"room.item_add", R"({"kind": "door"})", "error: no room yet: room.set {width, depth} first"},
      {"room.set", R"({"width": 3600})",
       "error: room.set: a new room needs its width (the back wall) and depth (the side walls)"},
      {"room.set", R"({"width": 360, "depth": 300, "height": 270})",
       "error: room 360×300×270: this looks like centimetres or metres; sizes are millimetres (3.6 m is 3600)"},
      {"room.set", R"({"width": 3600, "depth": 3000})", "null"},
      {"room.item_add", R"({"kind": "pipe", "wall": "back", "at": 100})", R"({"index":0})"},
      {"room.item_add", R"({"kind": "pipe", "horizontal": true, "wall": "left", "at": 1000, "diameter": 40})",
       R"({"index":1})"},
      {"room.item_add", R"({"kind": "window", "at": 500})", "error: room item: missing field `wall`"},
      {"room.item_add", R"({"kind": "window", "wall": "back", "at": 500, "height": 0})", R"({"index":2})"},
      {"room.item_set", R"({"index": 3})", "error: the room has no item 3"},
      {"room.item_set", R"({"index": 0, "height": 0})",
       "error: “Pipe 1”: width and height must be greater than zero, depth, gap and bottom not negative"},
      {"room.item_set", R"({"index": 2, "name": "Big window"})", "null"},
      {"room.item_remove", R"({"index": 0})", "null"},
      {"room.set", R"({"height": 2500})", "error: “Big window”: its top at 2700 mm is above the 2500 mm room"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const auto project = json::parse(read_file(folder / "project.velk")).value();
  // With item 0 removed, the horizontal pipe moved to the front but kept the name “Pipe 2”. Its
  // diameter of 40 is stored as both depth and height, and its width of 2000 equals what the 3000
  // mm side wall leaves beyond 1000. The window's bottom and height add up to the 2700 mm in the
  // last refusal, 850 + 1850.
  EXPECT_EQ(json::to_compact(*project.find("room")->find("items")),
            R"([{"at":1000.0,"bottom":0.0,"depth":40.0,"height":40.0,"kind":"pipe","name":"Pipe 2","off":30.0,)"
            R"("wall":"left","width":2000.0},)"
            R"({"at":500.0,"bottom":850.0,"depth":50.0,"height":1850.0,"kind":"window","name":"Big window",)"
            R"("wall":"back","width":1200.0}])");
}

// One board and a cabinet numbered 6, so the next ids are 7 and on.
const char* const objects_project = R"({
  "format": "velk/2",
  "name": "objects",
  "materials": [{"name": "Chipboard 16", "thickness": 16}],
  "cabinets": [{"id": 6, "name": "Base", "width": 600, "height": 720, "depth": 560, "material": "Chipboard 16"}]
})";

// `position` gives the low corner, so the 16 mm board fills y from 720 to 736. The frame and
// groove checks in FreePanels depend on these numbers.
const char* const horizontal_panel =
    R"({"material": "Chipboard 16", "plane": "horizontal", "size": [600, 400], "position": [0, 720, 0]})";

// The project has a board but no objects, and the refused panels use up no number, so the first
// accepted one gets id 1 and the name “Horizontal 1”.
TEST(DesignFamilies, FreePanels) {
  TestFolder folder;
  make_file(folder / "project.velk",
            R"({"format": "velk/2", "name": "panels", "materials": [{"name": "Chipboard 16", "thickness": 16}]})");
  // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and clear the facing of the existing
  // panel instead of failing. A groove may not reach the full thickness, so 16 of 16 mm is
  // refused. Its far side counts as well: offset 390 + width 20 = 410, beyond the 400 mm panel.
  // The parts list is taken before the facing is added, so it holds the bare panel alone.
  const std::vector<Step> steps = {
      {"panel.add", R"({"material": "Chipboard 16", "plane": "front", "size": [0, 500]})",
       "error: panel size 0×500 must be greater than zero"},
      {"panel.add", R"({"material": "Oak", "plane": "front", "size": [600, 500]})", "error: no material “Oak”"},
      {"panel.add", R"({"material": "Chipboard 16", "size": [600, 500]})", "error: panel: missing field `plane`"},
      {"panel.add", horizontal_panel, R"({"id":1})"},
      {"parts", "{}",
       R"([{"length":600.0,"material":"Chipboard 16","name":"Horizontal 1","owner":1,"pos":"1","thickness":16.0,)"
       R"("width":400.0}])"},
      {"panel.facing", R"({"id": 1, "face": "front", "material": "Chipboard 16", "texture": "vertical"})", "null"},
      {"panel.facing", R"({"id": 4294967297, "face": "front", "material": null})",
       "error: no panel 4294967297: facings go on tree panels (a cabinet's parts after “Explode”)"},
      {"panel.groove", R"({"id": 1, "segment": 0, "width": 4, "depth": 16})",
       "error: groove: width > 0, offset ≥ 0 and 0 < depth < 16 mm are required"},
      {"panel.groove", R"({"id": 1, "segment": 0, "width": 20, "depth": 8, "offset": 390})",
       "error: groove: 410 mm from edge 0 goes outside the panel"},
      {"panel.groove", R"({"id": 1, "segment": 0, "width": 4, "depth": 8, "offset": 10})", R"({"index":0})"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const std::string text = read_file(folder / "project.velk");
  // Searches the raw text, because parsing would lose the indentation that is tested here together
  // with the order of the keys.
  EXPECT_NE(text.find("{\n      \"type\": \"panel\",\n      \"id\": 1,\n      \"name\": \"Horizontal 1\","),
            std::string::npos)
      << text;
  const auto project = json::parse(text).value();
  const json::Value& panel = project.find("objects")->as_array().at(0);
  // The frame starts on the upper face, 720 + 16 = 736, and its z points down into the board. Its
  // y runs along the world's z, so the 400 mm side is the depth.
  EXPECT_EQ(json::to_compact(*panel.find("frame")),
            R"({"origin":[0.0,736.0,0.0],"x":[1.0,0.0,0.0],"y":[0.0,0.0,1.0],"z":[0.0,-1.0,0.0]})");
  // panel.add was given no kind, so this is the default it stored.
  EXPECT_EQ(json::to_compact(*panel.find("kind")), R"("body")");
  // Edge 0 runs from x = 600 back to 0, which puts the inside of the panel on the negative side of
  // the path. Offset 10 and width 4 therefore become -10 to -14, and the depth of 8 becomes z from
  // 0 to 8.
  EXPECT_EQ(json::to_compact(*panel.find("grooves")),
            R"([{"across":[-14.0,-10.0],"name":"Groove","path":[[600.0,0.0],[0.0,0.0]],"z":[0.0,8.0]}])");
}

// Three objects are left at the end: block 9 is copied as 10 and then exploded, which puts its
// panels 7 and 8 back on the top level, behind the copy.
TEST(DesignFamilies, ObjectActions) {
  TestFolder folder;
  make_file(folder / "project.velk", objects_project);
  const std::string front = R"({"material": "Chipboard 16", "plane": "front", "size": [600, 720], "position": [100, 0, 0]})";
  // “[[]]” passes the parameters by position, its empty first element being read as `ids`. 7.0 is
  // not taken as an id; 7 is, but it names a panel and not a block. After block.create panel 7
  // sits inside block 9, so the second create does not find it. The refused object.move must not
  // shift 7 either: 5 mm more would show in the mirrored origin checked at the end.
  const std::vector<Step> steps = {
      {"panel.add", front, R"({"id":7})"},
      {"panel.add", horizontal_panel, R"({"id":8})"},
      {"object.copy", R"({"ids": [7], "count": 501})", "error: count 501 outside 1…500"},
      {"object.rotate", R"({"ids": [7], "axis": "w", "angle": 90})", "error: axis: \"x\", \"y\" or \"z\""},
      {"object.rotate", R"({"ids": [6], "axis": "y", "angle": 90})",
       "error: object 6 is a template: rotate and mirror it after “Explode”"},
      {"object.move", R"({"ids": [7, 99], "d": [5, 0, 0]})", "error: no object 99"},
      {"object.remove", "[[]]", "error: ids: the list of object numbers is empty"},
      {"block.explode", R"({"id": 7.0})", "error: a block id is required"},
      {"block.explode", R"({"id": 7})", "error: no block 7"},
      {"object.mirror", R"({"ids": [7], "axis": "x", "at": 0})", R"({"ids":[7]})"},
      {"block.create", R"({"ids": [7, 8]})", R"({"id":9})"},
      {"block.create", R"({"ids": [7, 7]})", "error: no object 7"},
      {"object.copy", R"({"ids": [9], "d": [0, 0, 1000]})", R"({"ids":[10]})"},
      {"object.rotate", R"({"ids": [10], "axis": "y", "angle": 90})", "null"},
      {"object.remove", R"({"ids": [6]})", "null"},
      {"block.explode", R"({"id": 9})", "null"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const std::string text = read_file(folder / "project.velk");
  // A quarter turn computed with sine and cosine leaves residues such as 6.1e-17 in place of 0.
  // None may reach the file, and a search for the exponent covers all fields at once. The names in
  // this project must therefore not contain “e-” themselves.
  EXPECT_EQ(text.find("e-"), std::string::npos) << text;
  const auto project = json::parse(text).value();
  // The key stays, with an empty list, after the last cabinet is removed.
  EXPECT_EQ(json::to_compact(*project.find("cabinets")), "[]");
  const json::Array& objects = project.find("objects")->as_array();
  ASSERT_EQ(objects.size(), 3u);
  const json::Value& copy = objects[0];
  EXPECT_EQ(json::to_compact(*copy.find("id")), "10");
  // Turning by 90° about y sends z to x and x to -z, so an origin at [0, 0, 1000], the shift given
  // to the copy, lands on [1000, 0, 0].
  EXPECT_EQ(json::to_compact(*copy.find("frame")),
            R"({"origin":[1000.0,0.0,0.0],"x":[0.0,0.0,-1.0],"y":[0.0,1.0,0.0],"z":[1.0,0.0,0.0]})");
  const json::Array& copied = copy.find("children")->as_array();
  ASSERT_EQ(copied.size(), 2u);
  // The children of the copy get new ids too, following its own 10, so that they do not clash with
  // 7 and 8 in the original block.
  EXPECT_EQ(json::to_compact(*copied[0].find("id")), "11");
  EXPECT_EQ(json::to_compact(*copied[1].find("id")), "12");
  // The mirrored front covers x -700 to -100 where it covered 100 to 700.
  const json::Value& mirrored = objects[1];
  EXPECT_EQ(json::to_compact(*mirrored.find("id")), "7");
  EXPECT_EQ(json::to_compact(*mirrored.find("frame")->find("origin")), "[-700.0,0.0,0.0]");
  // The x axis is not reversed: 600 mm along +x from -700 ends at -100, so the origin carries the
  // mirrored position and not a flipped axis.
  EXPECT_EQ(json::to_compact(*mirrored.find("frame")->find("x")), "[1.0,0.0,0.0]");
}

// Follows one id through an explode: cabinet 1 becomes block 1, so cabinet.set no longer finds it
// while block.set does.
TEST(DesignFamilies, UnitsExplodeAndFasteners) {
  TestFolder folder;
  make_file(folder / "project.velk",
            R"({"format": "velk/2", "name": "units", "materials": [{"name": "Chipboard 16", "thickness": 16}]})");
  const std::string cabinet =
      R"({"width": 600, "height": 720, "depth": 560, "material": "Chipboard 16", "doors": 1,
          "fastener": "Confirmat 7x50"})";
  // One hole is enough to meet the “holes” requirement, so the refusals below come from the
  // numbers handed to `def`.
  const std::string hole = R"("holes": [{"panel": "a", "at": [0, 0, 0], "dir": [0, 0, 1], "diameter": 5, "depth": 10}])";
  // Joins the fixed name, offset and hole with the fields that vary; `rest` must bring neither a
  // leading comma nor the closing brace.
  const auto def = [&](std::string_view rest) {
    return R"({"name": "Pin", "offset": 50, )" + hole + ", " + std::string(rest) + "}";
  };
  // The single shelf has index 0, so 1 does not exist. Id 2 is taken, but by a countertop, so
  // corner.set does not accept it. The fastener steps break one limit at a time: min 0, step 0,
  // then 11 spare holes where 10 is the most. A grid of 0 is allowed, unlike a step of 0.
  const std::vector<Step> steps = {
      {"cabinet.add", cabinet, R"({"id":1})"},
      {"cabinet.remove", R"({"id": 5.0})", "error: “id” must be a whole number ≥ 0"},
      {"cabinet.remove", R"({})", "error: the “id” parameter is missing"},
      {"shelf.add", R"({"cabinet": 1, "height": 300})", "null"},
      {"shelf.remove", R"({"cabinet": 1, "index": 1})", "error: no shelf 1"},
      {"countertop.add", R"({"material": "Chipboard 16", "length": 600, "depth": 600, "position": [0, 720, 0]})",
       R"({"id":2})"},
      {"corner.set", R"({"id": 2})", "error: Corner unit: no number 2"},
      {"cabinet.explode", R"({"id": 1})", R"({"id":1})"},
      {"cabinet.set", R"({"id": 1, "width": 500})", "error: no cabinet 1"},
      {"block.set", R"({"id": 1, "name": "Loose"})", "null"},
      {"fastener.def", def(R"("step": 100, "min": 0, "max": 2)"),
       "error: fastener: holes, step > 0, offset ≥ 0, 1 ≤ min ≤ max are required"},
      {"fastener.def", def(R"("step": 0, "min": 1, "max": 2)"),
       "error: fastener: holes, step > 0, offset ≥ 0, 1 ≤ min ≤ max are required"},
      {"fastener.def", def(R"("step": 100, "min": 1, "max": 2, "rows": [11, 0])"),
       "error: fastener: grid ≥ 0 and at most 10 spare holes each way are required"},
      {"fastener.def", def(R"("step": 100, "min": 1, "max": 2, "grid": 0)"), "null"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const auto project = json::parse(read_file(folder / "project.velk")).value();
  EXPECT_EQ(json::to_compact(*project.find("cabinets")), "[]");
  const json::Value& block = project.find("objects")->as_array().at(0);
  EXPECT_EQ(json::to_compact(*block.find("id")), "1");
  EXPECT_EQ(json::to_compact(*block.find("name")), R"("Loose")");
  // Panels, then hardware, then fasteners, numbered on from 3.
  std::uint64_t next = 3;
  // The count starts at 3 because the block keeps 1 and the countertop has 2. `next` moves on with
  // each child, so after the loop it holds the id expected of the first fastener.
  for (const json::Value& child : block.find("children")->as_array())
    EXPECT_EQ(child.find("id")->as_unsigned(), next++);
  const json::Array& fasteners = project.find("fasteners")->as_array();
  // An empty list has to end the test here, since front() on it would be undefined.
  ASSERT_FALSE(fasteners.empty());
  EXPECT_EQ(fasteners.front().find("id")->as_unsigned(), next);
  // A second run finds every joint already fastened.
  const Outcome first = run_design(folder.path(), "fastener.auto", R"({"kind": "Dowel 8x30"})");
  // The reply is left unchecked: this run matters for the state it leaves to the next one, which
  // must then find nothing to add.
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(run_design_steps(folder.path(), {{"fastener.auto", R"({"kind": "Dowel 8x30"})", R"({"ids":[]})"}}),
            std::vector<std::string>{});
}

TEST(DesignFamilies, HardwareModels) {
  TestFolder folder;
  // There are no objects yet, so the placed model gets id 1, also after the refused step.
  make_file(folder / "project.velk", R"({"format": "velk/2", "name": "hardware"})");
  // A plate whose box starts at (-10, 0, 5).
  const test::WNode model =
      test::obj("Model", {test::panel("Plate", 2, test::rect_segs(0, 0, 20, 30), {test::trans({-10, 0, 5})})});
  make_file(folder / "Plate.fr3d", test::b3d_file({test::obj("Document", {model})}));
  const std::string plate = (folder / "Plate.fr3d").string();
  // Appending “.none” to the real path names a file that does not exist, so the first step fails
  // on reading and not on the model's content.
  const std::vector<Step> steps = {
      {"furniture.add", R"({"path": ")" + plate + R"(.none"})", "error: " + plate + ".none: No such file or directory"},
      {"furniture.add", R"({"path": ")" + plate + R"(", "position": [100, 0, 0]})", R"({"id":1})"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const auto project = json::parse(read_file(folder / "project.velk")).value();
  const json::Value& placed = project.find("objects")->as_array().at(0);
  // `position` is where the low corner of the model's box goes, not the model's own origin. With
  // the box starting at (-10, 0, 5) the origin becomes 100 + 10 = 110, 0 and 0 - 5 = -5.
  EXPECT_EQ(json::to_compact(*placed.find("frame")->find("origin")), "[110.0,0.0,-5.0]");
  EXPECT_EQ(json::to_compact(*placed.find("type")), R"("furniture")");
}

}  // namespace
}  // namespace velk
