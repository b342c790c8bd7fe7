/*
 * Checks editor rows and list edits without drawing: a project and a cabinet or corner unit are
 * set up, a commit or a queue function is called, and the pending edits are compared as command
 * text. The grid tests run one row at a time against fresh edits, while the list tests gather
 * several calls in one queue and compare the whole sequence. Queueing leaves the object as it was,
 * so a test changes the cabinet itself before the next step. Members stand in alphabetical order
 * in the expected texts, whatever order they were set in.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/editors/cabinet_editor_rows.h"
#include "app/editors/cabinet_lists.h"
#include "app/editors/corner_editor_rows.h"
#include "app/editor_names.h"
#include "app/field_edits.h"
#include "app/testing/pending_edit_text.h"
#include "core/json/json.h"

namespace velk {
namespace {

// An edit as the interpreter's line shows it: `cabinet.set {"id":7,"width":650}`.
using test::text_of;

// Keeps the queue's order and any repeats, so a comparison also checks how many edits were queued
// and in what sequence.
std::vector<std::string> texts(const PendingEdits& pending) {
  std::vector<std::string> out;
  for (const PendingEdit& e : pending) out.push_back(text_of(e));
  return out;
}

// The thicknesses enter later sums: two 16 mm boards leave 688 mm inside a 720 mm cabinet, and the
// 3 mm back panel gives a 4 mm groove.
Project kitchen_project() {
  Project p;
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 3", .thickness = 3}};
  p.edges = {EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4}, EdgeMaterial{.name = "PVC 2", .thickness = 2}};
  return p;
}

// Sets a plinth but no doors, drawers, back panel or handle, so each test adds just what its rows
// depend on.
Cabinet base_cabinet() {
  return Cabinet{.id = 7, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "Chipboard 16", .plinth = 100};
}

std::vector<std::string> labels(const std::vector<EditorRow>& rows) {
  std::vector<std::string> out;
  for (const EditorRow& r : rows) out.emplace_back(r.label);
  return out;
}

// A missing label is reported by name without stopping the test; the null row is then skipped and
// the result is empty. A case that expects no edits therefore still fails when its label is
// misspelt.
std::vector<std::string> commit(const std::vector<EditorRow>& rows, std::string_view label, const RowInput& input) {
  const EditorRow* row = find_row(rows, label);
  EXPECT_NE(row, nullptr) << label;
  PendingEdits pending;
  if (row) row->commit(input, pending);
  return texts(pending);
}

// A null is written out in the text rather than left out, since it is how a field is cleared.
// Pricing takes no id and its text shows none.
TEST(FieldEdits, EachMemberQueuesItsCommandWithTheIdAndOneField) {
  PendingEdits pending;
  queue_cabinet_set(7, pending, "width", json::Value(650.0));
  queue_corner_set(8, pending, "doors", json::Value(true));
  queue_panel_set(9, pending, "name", json::Value("Side"));
  queue_countertop_set(10, pending, "edge", json::Value(nullptr));
  queue_pricing_set(pending, "rate", json::Value(12.5));
  EXPECT_EQ(texts(pending), (std::vector<std::string>{
                                R"(cabinet.set {"id":7,"width":650.0})", R"(corner.set {"doors":true,"id":8})",
                                R"(panel.set {"id":9,"name":"Side"})", R"(countertop.set {"edge":null,"id":10})",
                                R"(pricing.set {"rate":12.5})"}));
}

// An empty field name spreads the object's entries into the command, while a given name queues the
// value under that name.
TEST(FieldEdits, APatchTakesOneFieldOrEveryEntryOfAnObjectAndAlwaysTheCabinetsId) {
  json::Object oven;
  oven.insert("oven", json::Object{});
  oven.insert("doors", json::Value(0));
  oven.insert("id", json::Value(99));  // the cabinet's own id wins
  PendingEdits pending;
  queue_cabinet_patch(7, pending, "", json::Value(oven));
  queue_cabinet_patch(7, pending, "hangers", json::Value(true));
  // A value that is no object has no entries to spread, so the command is left with the id alone.
  queue_cabinet_patch(7, pending, "", json::Value(5));
  EXPECT_EQ(texts(pending), (std::vector<std::string>{R"(cabinet.set {"doors":0,"id":7,"oven":{}})",
                                                      R"(cabinet.set {"hangers":true,"id":7})", R"(cabinet.set {"id":7})"}));
}

// Starts from the shortest list and adds conditions step by step. Whole label lists are compared,
// so a row in the wrong place fails as surely as a missing one.
TEST(CabinetGrid, RowsFollowThePlinthTheBackPanelAndTheGroove) {
  const Project p = kitchen_project();
  Cabinet c = base_cabinet();
  c.plinth = 0;
  std::vector<std::string> plain = {"Name",     "Width",         "Height",     "Depth",        "Plinth",
                                    "Door gap", "Position X, Y, Z", "Drawer depth", "Fasteners", "Doors",
                                    "Material", "Door material", "Back panel", "Edge banding"};
  EXPECT_EQ(labels(cabinet_grid_rows(p, c)), plain);
  c.plinth = 100;
  c.back = "HDF 3";
  std::vector<std::string> legs_and_back = plain;
  // Index 6 is the place just after "Door gap", so the legs row comes before the position row; the
  // groove row goes to the end.
  legs_and_back.insert(legs_and_back.begin() + 6, "Plinth on legs");
  legs_and_back.push_back("Back panel in grooves");
  EXPECT_EQ(labels(cabinet_grid_rows(p, c)), legs_and_back);
  // The default groove will do: its presence, not its sizes, ticks the box and brings up the width
  // row.
  c.back_groove = BackGroove{};
  const std::vector<EditorRow> grooved = cabinet_grid_rows(p, c);
  EXPECT_EQ(labels(grooved).back(), "Groove width");
  EXPECT_TRUE(std::get<CheckRow>(find_row(grooved, "Back panel in grooves")->widget).ticked);
  // "Material" offers no "—" and a list of the toolkit's width; the other material rows do.
  EXPECT_FALSE(std::get<NameRow>(find_row(grooved, "Material")->widget).allow_none);
  EXPECT_TRUE(std::get<NameRow>(find_row(grooved, "Door material")->widget).allow_none);
  // The banding list comes from the project's edges, not from its materials.
  EXPECT_EQ(std::get<NameRow>(find_row(grooved, "Edge banding")->widget).names, (std::vector<std::string>{"PVC 0.4", "PVC 2"}));
}

// The same rows serve all the cases in the table, since a commit compares with the stored value
// and does not change it. Later steps alter the cabinet and build new rows, because the old ones
// would still compare with the old values.
TEST(CabinetGrid, CommitsQueueOneFieldOnlyWhenItChanged) {
  Project p = kitchen_project();
  Cabinet c = base_cabinet();
  c.back = "HDF 3";
  c.back_groove = BackGroove{.offset = 16, .depth = 8};
  const std::vector<EditorRow> rows = cabinet_grid_rows(p, c);
  // An empty want means that the commit must queue nothing.
  struct Case {
    std::string_view label;
    RowInput input;
    std::vector<std::string> want;
  };
  // The C++ type of an input picks its alternative in RowInput: 650.0 is a number,
  // std::uint64_t{2} a whole number. An emptied name is sent as an empty text, not as null, while
  // a chooser or an optional number without a value sends null. A groove edit sends the whole
  // groove: changing the offset from 16 to 20 takes the stored depth of 8 along.
  const std::vector<Case> cases = {
      {"Width", 650.0, {R"(cabinet.set {"id":7,"width":650.0})"}},
      {"Width", 600.0, {}},
      {"Name", std::string("Sink"), {R"(cabinet.set {"id":7,"name":"Sink"})"}},
      {"Name", std::string(""), {R"(cabinet.set {"id":7,"name":""})"}},
      {"Doors", std::uint64_t{2}, {R"(cabinet.set {"doors":2,"id":7})"}},
      {"Doors", std::uint64_t{0}, {}},
      {"Plinth on legs", true, {R"(cabinet.set {"id":7,"legs":true})"}},
      {"Position X, Y, Z", Point{10, 0, -5}, {R"(cabinet.set {"id":7,"position":[10.0,0.0,-5.0]})"}},
      {"Drawer depth", OptionalInput{500}, {R"(cabinet.set {"drawer_depth":500.0,"id":7})"}},
      {"Drawer depth", OptionalInput{}, {R"(cabinet.set {"drawer_depth":null,"id":7})"}},
      {"Door material", NameInput{}, {R"(cabinet.set {"door_material":null,"id":7})"}},
      {"Material", NameInput{"HDF 3"}, {R"(cabinet.set {"id":7,"material":"HDF 3"})"}},
      {"Back panel in grooves", false, {R"(cabinet.set {"back_groove":null,"id":7})"}},
      {"Groove from the back edge", 20.0, {R"(cabinet.set {"back_groove":{"depth":8.0,"offset":20.0},"id":7})"}},
      {"Groove depth", 8.0, {}},
      // Ticked on, the groove is as wide as the 3 mm back panel plus 1 mm, not the usual 500.
      {"Groove width", OptionalInput{500}, {R"(cabinet.set {"back_groove":{"depth":8.0,"offset":16.0,"width":4.0},"id":7})"}},
  };
  for (const Case& k : cases) EXPECT_EQ(commit(rows, k.label, k.input), k.want) << k.label;

  // With a width already stored, the number is an edit and no longer a tick: 5.5 is sent as typed
  // instead of being replaced by 3 + 1 = 4. Unticking keeps the groove and sends a null width
  // inside it.
  c.back_groove->width = 4;
  const std::vector<EditorRow> wide = cabinet_grid_rows(p, c);
  EXPECT_EQ(commit(wide, "Groove width", OptionalInput{5.5}),
            (std::vector<std::string>{R"(cabinet.set {"back_groove":{"depth":8.0,"offset":16.0,"width":5.5},"id":7})"}));
  EXPECT_EQ(commit(wide, "Groove width", OptionalInput{}),
            (std::vector<std::string>{R"(cabinet.set {"back_groove":{"depth":8.0,"offset":16.0,"width":null},"id":7})"}));
  // Without a groove, ticking the box sends an empty object, with no offset or depth of its own.
  c.back_groove.reset();
  EXPECT_EQ(commit(cabinet_grid_rows(p, c), "Back panel in grooves", true),
            (std::vector<std::string>{R"(cabinet.set {"back_groove":{},"id":7})"}));
  // A stored size that is no number is always replaced.
  c.depth = std::numeric_limits<double>::quiet_NaN();
  // 560 is the depth base_cabinet starts with, but the comparison is with the NaN now stored, so
  // it is still queued.
  EXPECT_EQ(commit(cabinet_grid_rows(p, c), "Depth", 560.0), (std::vector<std::string>{R"(cabinet.set {"depth":560.0,"id":7})"}));
}

// A definition's name may run over several lines, parted here by a carriage return. Only the first
// line is shown, but the full name must be sent, or the stored definition would not be matched.
TEST(CabinetGrid, AFastenerListShowsFirstLinesAndSendsStoredNames) {
  Project p = kitchen_project();
  p.fastener_defs = {Def{.name = "Confirmat 7x50\rfor 16 mm"}, Def{.name = "Dowel 8x30"}};
  EXPECT_EQ(fastener_def_names(p), (std::vector<std::string>{"Confirmat 7x50", "Dowel 8x30"}));
  const std::vector<EditorRow> rows = cabinet_grid_rows(p, base_cabinet());
  // This refers into the rows, so they must stay alive and unchanged while it is used. The two
  // lists run in parallel: entry 0 is shown as "Confirmat 7x50" and stands for the two-line name.
  const NameRow& row = std::get<NameRow>(find_row(rows, "Fasteners")->widget);
  EXPECT_EQ(row.names, (std::vector<std::string>{"Confirmat 7x50\rfor 16 mm", "Dowel 8x30"}));
  EXPECT_EQ(row.shown, (std::vector<std::string>{"Confirmat 7x50", "Dowel 8x30"}));
  // The carriage return inside the name comes out as the JSON escape, a backslash and an r, hence
  // the doubled backslash.
  EXPECT_EQ(commit(rows, "Fasteners", NameInput{row.names[0]}),
            (std::vector<std::string>{"cabinet.set {\"fastener\":\"Confirmat 7x50\\rfor 16 mm\",\"id\":7}"}));
  // Without definitions of its own the project offers the built-in ones.
  EXPECT_EQ(fastener_def_names(kitchen_project()).size(), 5u);
}

// Each condition is tried on a copy of a one-door cabinet with a plinth, changed in one respect,
// so a hidden row can be put down to that change.
TEST(KitchenOptions, RowsFollowDoorsLiftBlindDrawersPlinthAndHandle) {
  const Project p = kitchen_project();
  Cabinet c = base_cabinet();
  c.doors = 1;
  // The rows are a temporary that ends with this expression, so the pointer is only compared with
  // null and never kept.
  const auto shown = [&](const Cabinet& cab, std::string_view label) { return find_row(kitchen_option_rows(p, cab), label) != nullptr; };
  EXPECT_TRUE(shown(c, "Hinges"));
  EXPECT_TRUE(shown(c, "Plinth recess") && shown(c, "Back plinth"));
  EXPECT_FALSE(shown(c, "Drawer runners") || shown(c, "Handle on the door"));
  // The hinge row needs exactly this plain case: two doors, a lift or a blind corner each take it
  // away.
  Cabinet two = c;
  two.doors = 2;
  Cabinet lifted = c;
  lifted.lift = Lift::Gas;
  Cabinet blind = c;
  blind.blind = Blind{};
  for (const Cabinet& k : {two, lifted, blind}) EXPECT_FALSE(shown(k, "Hinges"));
  // Both plinth rows go when the plinth stands on legs, and also when its height is 0.
  Cabinet legs = c;
  legs.legs = true;
  Cabinet flat = c;
  flat.plinth = 0;
  for (const Cabinet& k : {legs, flat}) EXPECT_FALSE(shown(k, "Plinth recess") || shown(k, "Back plinth"));
  // A drawer brings the runner row, and a handle the three rows that place it.
  c.drawers = {140};
  c.handle = Handle{.centres = 96};
  EXPECT_TRUE(shown(c, "Drawer runners"));
  for (std::string_view label : {"Handle on the door", "From the opening edge", "From the door edge"}) EXPECT_TRUE(shown(c, label));
}

// The first table starts from a cabinet without a handle or an oven, the second from one that has
// both, because several rows commit differently once something is stored.
TEST(KitchenOptions, CommitsAsTheChoosersAndBoxesMeanThem) {
  const Project p = kitchen_project();
  Cabinet c = base_cabinet();
  c.doors = 2;
  c.back = "HDF 3";
  c.rotation = 45;
  const std::vector<EditorRow> rows = kitchen_option_rows(p, c);
  // A chooser works with texts, so the stored angle is shown as "45"; the commit turns the chosen
  // "90" back into the number 90.0.
  EXPECT_EQ(std::get<ValueRow>(find_row(rows, "Turn")->widget).current, "45");
  struct Case {
    std::string_view label;
    RowInput input;
    std::string want;
  };
  // Each case expects exactly one edit. Rails given as 500 come out as 200, while 80 is sent as
  // typed. An empty choice becomes null, for the lift and for the blind corner alike. Ticking the
  // handle starts it with 128 between centres and nothing else in the object.
  const std::vector<Case> cases = {
      {"Turn", std::string("90"), R"(cabinet.set {"id":7,"rotation":90.0})"},
      {"Turn", std::string("-90"), R"(cabinet.set {"id":7,"rotation":-90.0})"},
      {"Rails instead of a top", OptionalInput{500}, R"(cabinet.set {"id":7,"rails":200.0})"},
      {"Rails instead of a top", OptionalInput{80}, R"(cabinet.set {"id":7,"rails":80.0})"},
      {"Rails instead of a top", OptionalInput{}, R"(cabinet.set {"id":7,"rails":null})"},
      {"Plinth recess", 40.0, R"(cabinet.set {"id":7,"plinth_recess":40.0})"},
      {"Wall hangers", true, R"(cabinet.set {"hangers":true,"id":7})"},
      {"Lift-up door", std::string("blum-hk-s"), R"(cabinet.set {"id":7,"lift":"blum-hk-s"})"},
      {"Lift-up door", std::string(""), R"(cabinet.set {"id":7,"lift":null})"},
      {"Front edge banding", NameInput{"PVC 2"}, R"(cabinet.set {"door_edge":"PVC 2","id":7})"},
      {"Drawer box edge banding", NameInput{}, R"(cabinet.set {"box_edge":null,"id":7})"},
      {"Handle", true, R"(cabinet.set {"handle":{"centres":128.0},"id":7})"},
      {"Blind corner", std::string("right"), R"(cabinet.set {"blind":{"side":"right"},"id":7})"},
      {"Blind corner", std::string(""), R"(cabinet.set {"blind":null,"id":7})"},
      {"Open bottom", true, R"(cabinet.set {"id":7,"open_bottom":true})"},
      // The niche takes the doors and the back panel with it, in one command.
      {"Under an oven", true, R"(cabinet.set {"back":null,"doors":0,"id":7,"oven":{}})"},
  };
  for (const Case& k : cases) EXPECT_EQ(commit(rows, k.label, k.input), std::vector<std::string>{k.want}) << k.label;

  // One door brings back the hinge row, and the drawer and the handle bring theirs.
  c.doors = 1;
  c.oven = Oven{};
  c.drawers = {140};
  c.handle = Handle{.centres = 96, .place = HandlePlace::Top};
  const std::vector<EditorRow> more = kitchen_option_rows(p, c);
  // An edit to one part of the handle sends the whole handle, so the other parts are not lost: 160
  // replaces the 96 between centres and goes out with the stored 40, 150 and "top". Clearing the
  // place sends null for it and keeps the rest.
  const std::vector<Case> handle_cases = {
      {"Hinges", std::string("right"), R"(cabinet.set {"door_hinges":"right","id":7})"},
      {"Drawer runners", std::string("hettich-atira"), R"(cabinet.set {"id":7,"runners":"hettich-atira"})"},
      {"Handle", false, R"(cabinet.set {"handle":null,"id":7})"},
      {"Handle", 160.0, R"(cabinet.set {"handle":{"centres":160.0,"dx":40.0,"dy":150.0,"place":"top"},"id":7})"},
      {"Handle on the door", std::string(""), R"(cabinet.set {"handle":{"centres":96.0,"dx":40.0,"dy":150.0,"place":null},"id":7})"},
      {"From the opening edge", 60.0, R"(cabinet.set {"handle":{"centres":96.0,"dx":60.0,"dy":150.0,"place":"top"},"id":7})"},
      {"From the door edge", 100.0, R"(cabinet.set {"handle":{"centres":96.0,"dx":40.0,"dy":100.0,"place":"top"},"id":7})"},
      // Unticked, the niche goes alone: the doors and the back panel are not put back.
      {"Under an oven", false, R"(cabinet.set {"id":7,"oven":null})"},
  };
  for (const Case& k : handle_cases) EXPECT_EQ(commit(more, k.label, k.input), std::vector<std::string>{k.want}) << k.label;
  // 96 is the stored spacing, so nothing is queued.
  EXPECT_EQ(commit(more, "Handle", 96.0), std::vector<std::string>{});
}

// The plinth is 0, so the inner height is just the cabinet's height less its boards.
TEST(CabinetLists, PartitionsShelvesAndDrawerFronts) {
  Project p = kitchen_project();
  Cabinet c = base_cabinet();
  c.plinth = 0;
  PendingEdits pending;
  // The partition is centred by its own thickness: (600 - 16) / 2 = 292. At a width of 601 the
  // half is 292.5, which is given as the whole number 293.
  queue_partition_in_middle(p, c, pending);
  c.width = 601;
  queue_partition_in_middle(p, c, pending);
  c.material = "Missing";  // treated as 16 mm
  queue_partition_in_middle(p, c, pending);
  c.material = "Chipboard 16";
  EXPECT_EQ(texts(pending), (std::vector<std::string>{R"(partition.add {"cabinet":7,"x":292.0})", R"(partition.add {"cabinet":7,"x":293.0})",
                                                      R"(partition.add {"cabinet":7,"x":293.0})"}));
  pending.clear();
  // A shelf is written as its section and then its height, so the first one stands in section 1 at
  // 350. Partitions and shelves are addressed below by their index in these lists.
  c.partitions = {292, 400};
  c.shelves = {{1, 350}, {1, 700}, {0, 100}};
  // Moving a partition sends the whole list with one entry replaced, whereas removing one sends
  // only its index.
  queue_partition_position(c, 1, 410, pending);
  queue_partition_position(c, 0, 292, pending);  // unchanged
  queue_partition_remove(c, 1, pending);
  // Moves the shelf at index 2 from section 0 to section 2 and keeps its height of 100. The next
  // call names the section and height it already has, so it queues nothing.
  queue_shelf_change(c, 2, 2, 100, pending);
  queue_shelf_change(c, 2, 0, 100, pending);  // unchanged
  queue_shelf_remove(c, 0, pending);
  // Section 1 reaches 700, and 350 more would be 1050, which does not fit, so this call adds no
  // edit. Section 2 is still empty, because the move above was only queued, and gets its first
  // shelf at 350.
  queue_shelf_add(p, c, 1, pending);
  queue_shelf_add(p, c, 2, pending);
  queue_drawer_section(c, 2, pending);
  queue_drawer_section(c, 0, pending);  // unchanged
  EXPECT_EQ(texts(pending), (std::vector<std::string>{
                                R"(cabinet.set {"id":7,"partitions":[292.0,410.0]})",
                                R"(partition.remove {"cabinet":7,"index":1})",
                                R"(cabinet.set {"id":7,"shelves":[{"height":350.0,"section":1},{"height":700.0,"section":1},{"height":100.0,"section":2}]})",
                                R"(shelf.remove {"cabinet":7,"index":0})",
                                R"(shelf.add {"cabinet":7,"height":350.0,"section":2})",
                                R"(cabinet.set {"drawer_section":2,"id":7})",
                            }));
  // 1050 does not fit a 720 mm cabinet (688 mm inside): the button offers nothing.
  EXPECT_EQ(new_shelf_height(p, c, 1), std::nullopt);
  // Now 2100 - 2 × 16 = 2068 mm lie inside, so 700 + 350 = 1050 fits.
  c.height = 2100;
  EXPECT_EQ(new_shelf_height(p, c, 1), 1050);

  pending.clear();
  Cabinet d = base_cabinet();
  // The first drawer starts at 140 and one added after it at 280.
  queue_drawer_add(d, pending);
  d.drawers = {140};
  queue_drawer_add(d, pending);
  d.drawers = {0, 140, 200};
  // A height of 0 marks an automatic drawer. Turning that off for drawer 0 gives it 140, and
  // turning it on for drawer 1 replaces its 140 with 0. Both calls start from the same stored
  // list, so neither result shows the other's change.
  queue_drawer_auto(d, 0, false, pending);
  queue_drawer_auto(d, 1, true, pending);
  queue_drawer_height(d, 2, 250, pending);
  queue_drawer_height(d, 2, 200, pending);  // unchanged
  queue_drawer_remove(d, 1, pending);
  EXPECT_EQ(texts(pending), (std::vector<std::string>{
                                R"(cabinet.set {"drawers":[140.0],"id":7})", R"(cabinet.set {"drawers":[140.0,280.0],"id":7})",
                                R"(cabinet.set {"drawers":[140.0,140.0,200.0],"id":7})", R"(cabinet.set {"drawers":[0.0,0.0,200.0],"id":7})",
                                R"(cabinet.set {"drawers":[0.0,140.0,250.0],"id":7})", R"(cabinet.set {"drawers":[0.0,200.0],"id":7})",
                            }));
}

// Corner shelves have no section and no commands of their own: adding, removing and moving one
// each send the full list of heights.
TEST(CornerGrid, RowsCommitsAndShelves) {
  Project p = kitchen_project();
  Corner u{.id = 4, .name = "Corner", .width_x = 900, .width_z = 900, .height = 2000, .depth = 560, .material = "Chipboard 16",
           .edge = "PVC 0.4"};
  const std::vector<EditorRow> rows = corner_grid_rows(p, u);
  EXPECT_EQ(labels(rows), (std::vector<std::string>{"Name", "Wing X", "Wing Z", "Height", "Depth", "Plinth", "Door gap",
                                                    "Position X, Y, Z", "Doors", "Fasteners", "Material", "Door material",
                                                    "Back panel", "Edge banding"}));
  EXPECT_EQ(commit(rows, "Wing Z", 1000.0), (std::vector<std::string>{R"(corner.set {"id":4,"width_z":1000.0})"}));
  EXPECT_EQ(commit(rows, "Doors", true), (std::vector<std::string>{R"(corner.set {"doors":true,"id":4})"}));
  EXPECT_EQ(commit(rows, "Edge banding", NameInput{}), (std::vector<std::string>{R"(corner.set {"edge":null,"id":4})"}));

  PendingEdits pending;
  // An empty unit gets its first shelf at 300. With 300 and 900 stored, the next goes 300 above
  // the highest, at 1200.
  queue_corner_shelf_add(p, u, pending);
  u.shelves = {300, 900};
  queue_corner_shelf_add(p, u, pending);
  queue_corner_shelf_remove(u, 0, pending);
  queue_corner_shelf_height(u, 1, 950, pending);
  u.shelves = {-20};  // a height below the bottom counts as the bottom
  // The new height is counted from 0, not from -20, which gives 300 rather than 280. The stored
  // -20 itself is sent on unchanged.
  queue_corner_shelf_add(p, u, pending);
  EXPECT_EQ(texts(pending), (std::vector<std::string>{
                                R"(corner.set {"id":4,"shelves":[300.0]})", R"(corner.set {"id":4,"shelves":[300.0,900.0,1200.0]})",
                                R"(corner.set {"id":4,"shelves":[900.0]})", R"(corner.set {"id":4,"shelves":[300.0,950.0]})",
                                R"(corner.set {"id":4,"shelves":[-20.0,300.0]})",
                            }));
  // Inside a 2000 mm unit of 16 mm boards there are 1968 mm: a shelf at 1800 leaves no room for
  // one at 2100.
  u.shelves = {1800};
  EXPECT_EQ(new_corner_shelf_height(p, u), std::nullopt);
}

}  // namespace
}  // namespace velk
