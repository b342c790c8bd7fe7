/*
 * Exercises the card editors through their commits: rows are built from literal models, found by
 * label and given an input, and the queued commands are compared as compact JSON text. One test
 * goes further and runs the edits in a fake application to check undo steps and refusal. The
 * article and catalogue tests use real folders in the temporary directory, with the process id in
 * their names so that parallel runs stay apart, and remove them before and after.
 */
#include "app/editors/material_editors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/command.h"
#include "app/project_tab.h"
#include "app/testing/fake_platform.h"
#include "core/json/testing/json_literal.h"
#include "core/json/writer.h"

namespace velk {
namespace {

// The commands a row's commit queued, as compact text.
std::vector<std::string> card_commit_lines(const std::vector<EditorRow>& rows, std::string_view label, const RowInput& input) {
  const EditorRow* row = find_row(rows, label);
  EXPECT_NE(row, nullptr) << label;
  // EXPECT_NE records the failure but lets the test go on, so an unknown label needs this return
  // before the row is dereferenced.
  if (!row) return {};
  PendingEdits pending;
  row->commit(input, pending);
  std::vector<std::string> out;
  // The text lists keys alphabetically whatever order they were inserted in, which is why "kerf"
  // stands before "name" in the expected lines.
  for (const PendingEdit& e : pending) out.push_back(e.name + " " + json::compact_text(e.params));
  return out;
}

// Meant for labels that exist and belong to number rows: the result of find_row is used directly,
// and std::get throws for another kind of widget.
double card_shown_number(const std::vector<EditorRow>& rows, std::string_view label) {
  return std::get<NumberRow>(find_row(rows, label)->widget).value;
}

using CardLines = std::vector<std::string>;
using test::j;

TEST(MaterialEditorRows, ShownValuesAndWhatEachCommitSends) {
  const MaterialEditorInputs inputs{.default_trim = 10, .default_kerf = 4, .edge_names = {"PVC 2", "ABS 1"}};
  // This one leaves trim, kerf and tile size unset, so its rows show defaults. The next stores a
  // trim equal to the default, which separates a shown 10 from a stored 10 in the cases below.
  const Material plain{.name = "Oak", .price = 12.5};
  const Material set{.name = "Oak", .trim = 10, .texture_size = Pair{500, 300}, .edge = "PVC 2"};
  const auto rows = material_editor_rows(plain, inputs);
  const auto set_rows = material_editor_rows(set, inputs);
  EXPECT_EQ(card_shown_number(rows, "Tile along, mm"), 1000);
  EXPECT_EQ(card_shown_number(rows, "Tile across, mm"), 1000);
  EXPECT_EQ(card_shown_number(rows, "Trim, mm"), 10);
  EXPECT_EQ(card_shown_number(rows, "Kerf, mm"), 4);
  EXPECT_EQ(material_texture_text(plain), "Choose…");
  EXPECT_EQ(material_texture_text(Material{.texture = "/t/d(U123)1.jpg"}), "U123");

  // Rows are held by reference, so both row lists must outlive the table.
  struct Case {
    const std::vector<EditorRow>& rows;
    std::string_view label;
    RowInput input;
    CardLines sent;
  };
  // The tile cases show the untouched side travelling along: 600 across joins the default 1000,
  // and 750.5 along keeps the stored 300.
  const Case cases[] = {
      {rows, "Tile across, mm", 600.0, {R"(material.set {"name":"Oak","texture_size":[1000,600]})"}},
      {set_rows, "Tile along, mm", 750.5, {R"(material.set {"name":"Oak","texture_size":[750.5,300]})"}},
      {set_rows, "Tile along, mm", 500.0, {}},
      // Unset: the shown default is written even when the field ends where it began.
      {rows, "Trim, mm", 10.0, {R"(material.set {"name":"Oak","trim":10})"}},
      {rows, "Kerf, mm", 3.2, {R"(material.set {"kerf":3.2,"name":"Oak"})"}},
      {set_rows, "Trim, mm", 10.0, {}},
      {rows, "Price per m²", 12.5, {}},
      {rows, "Weight of 1 m², kg", 9.0, {R"(material.set {"name":"Oak","weight":9})"}},
      {set_rows, "Edge banding", NameInput{}, {R"(material.set {"edge":null,"name":"Oak"})"}},
      {set_rows, "Edge banding", NameInput{"PVC 2"}, {}},
      {rows, "Edge banding", NameInput{"ABS 1"}, {R"(material.set {"edge":"ABS 1","name":"Oak"})"}},
  };
  for (const Case& c : cases) EXPECT_EQ(card_commit_lines(c.rows, c.label, c.input), c.sent) << c.label;
}

TEST(MaterialEditorRows, ArticleSearchTakesTheFirstListedFolderOrTellsTheStatus) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("velk_article_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  // Both folders get a picture for U1, so the result reveals which one was searched first.
  for (const char* folder : {"a", "b"}) {
    std::filesystem::create_directories(root / folder);
    std::ofstream(root / folder / "d(U1)1.jpg") << "x";
  }
  // The order is deliberate: a folder that does not exist must be passed over, and "b" must win
  // over "a" because it is listed earlier.
  const std::vector<std::string> folders = {(root / "missing").string(), (root / "b").string(), (root / "a").string()};
  const ArticleSearch found = search_texture_by_article(Material{.name = "Oak", .article = "U1"}, folders);
  ASSERT_TRUE(found.edit);
  EXPECT_EQ(json::compact_text(found.edit->params), R"({"name":"Oak","texture":")" + (root / "b" / "d(U1)1.jpg").string() + "\"}");
  EXPECT_TRUE(found.status.empty());
  const ArticleSearch none = search_texture_by_article(Material{.name = "Oak", .article = "U2"}, folders);
  EXPECT_FALSE(none.edit);
  EXPECT_EQ(none.status, "No texture for article “U2”");
  // An empty article must match nothing, although the folders hold pictures.
  EXPECT_EQ(search_texture_by_article(Material{.name = "Oak"}, folders).status, "No texture for article “”");
  std::filesystem::remove_all(root);
}

TEST(EdgeBandingEditorRows, SendsOnlyWhatChanged) {
  const EdgeMaterial e{.name = "PVC 2", .price = 1.5, .allowance = 2, .clip = false, .sign = "K1"};
  const auto rows = edge_banding_editor_rows(e);
  // Has no sign stored, so the same typed " K1 " is a change here but not in the rows above, where
  // K1 is already stored.
  const auto blank = edge_banding_editor_rows(EdgeMaterial{.name = "PVC 2"});
  EXPECT_EQ(card_commit_lines(rows, "Allowance, mm", 2.0), CardLines{});
  EXPECT_EQ(card_commit_lines(rows, "Allowance, mm", 10.0), CardLines{R"(edge.set {"allowance":10,"name":"PVC 2"})"});
  EXPECT_EQ(card_commit_lines(rows, "Price per metre", 1.75), CardLines{R"(edge.set {"name":"PVC 2","price":1.75})"});
  EXPECT_EQ(card_commit_lines(rows, "Trim the panel", true), CardLines{R"(edge.set {"clip":true,"name":"PVC 2"})"});
  // The stored clip is false already; the tick box sends its state all the same.
  EXPECT_EQ(card_commit_lines(rows, "Trim the panel", false), CardLines{R"(edge.set {"clip":false,"name":"PVC 2"})"});
  EXPECT_EQ(card_commit_lines(blank, "Designation", std::string(" K1 ")), CardLines{R"(edge.set {"name":"PVC 2","sign":"K1"})"});
  EXPECT_EQ(card_commit_lines(rows, "Designation", std::string(" K1 ")), CardLines{});
}

TEST(PricingEditorRows, SetsRatesAndHardware) {
  // Zero stored sets must appear as 1, and committing that 1 must not count as a change.
  const auto rows = pricing_rate_rows(Pricing{.currency = "UZS", .cutting = 5, .sets = 0});
  EXPECT_EQ(card_shown_number(rows, "Identical sets in the order"), 1);
  EXPECT_EQ(card_commit_lines(rows, "Identical sets in the order", 1.0), CardLines{});
  // Rounds to the shown 1, so nothing is sent. The 2.5 below must give 3, where rounding half to
  // even would give 2.
  EXPECT_EQ(card_commit_lines(rows, "Identical sets in the order", 1.4), CardLines{});
  EXPECT_EQ(card_commit_lines(rows, "Identical sets in the order", 3.6), CardLines{R"(pricing.set {"sets":4})"});
  EXPECT_EQ(card_commit_lines(rows, "Identical sets in the order", 2.5), CardLines{R"(pricing.set {"sets":3})"});
  EXPECT_EQ(card_commit_lines(rows, "Sawing, per m of perimeter", 5.0), CardLines{});
  EXPECT_EQ(card_commit_lines(rows, "Tax, %", 12.0), CardLines{R"(pricing.set {"tax":12})"});
  EXPECT_EQ(card_commit_lines(rows, "Boards by whole sheets", true), CardLines{R"(pricing.set {"by_sheets":true})"});
  EXPECT_EQ(card_commit_lines(rows, "Currency", std::string("USD")), CardLines{R"(pricing.set {"currency":"USD"})"});
  // Values past either end of the range are clamped, not wrapped.
  EXPECT_EQ(committed_sets(1e12), 4294967295u);
  EXPECT_EQ(committed_sets(-3), 0u);

  PendingEdits pending;
  commit_hardware_price("Hinge\r\nBlum", 2, 2, pending);
  EXPECT_TRUE(pending.empty());
  // The line break stays in the key exactly as given; only the label further down loses the
  // carriage return.
  commit_hardware_price("Hinge\r\nBlum", 2, 3.5, pending);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(json::compact_text(pending[0].params), R"({"hardware":{"Hinge\r\nBlum":3.5}})");
  EXPECT_EQ(hardware_row_label("Hinge\r\nBlum"), "Hinge\nBlum");
  // The cut falls after 34 characters, the last being the space after "Blum". By bytes it would
  // come much earlier, as each Cyrillic letter takes two.
  EXPECT_EQ(hardware_row_label("Петля накладная с доводчиком Blum Clip top 110°"), "Петля накладная с доводчиком Blum ");
  EXPECT_EQ(hardware_row_hover("Hinge", 4), "Hinge × 4");
}

TEST(PricingEditorRows, CommitsAreOneUndoStepAndARefusedOneChangesNothing) {
  test::FakeApp f;
  ASSERT_TRUE(run_document_command(f.app, "material.add", j(R"({"name":"Oak","thickness":16})")));
  // Counted after the material is added, so the later comparison sees only the tile edit.
  const std::size_t steps = active_document(f.app).history->undo.size();
  const auto rows = material_editor_rows(active_project(f.app)->materials[0], {});
  PendingEdits pending;
  find_row(rows, "Tile across, mm")->commit(600.0, pending);
  // The commit has only filled the pending list; the project changes when this step runs the
  // command.
  run_project_tab_step(f.app, f.app.new_items, {{pending[0].name, pending[0].params}});
  EXPECT_EQ(active_project(f.app)->materials[0].texture_size, (Pair{1000, 600}));
  EXPECT_EQ(active_document(f.app).history->undo.size(), steps + 1);

  // A thickness of -16 is refused. The project must equal this copy afterwards, and the window
  // must have a message to show.
  const Project before = *active_project(f.app);
  PendingEdits refused;
  queue_material_set("Oak", refused, "thickness", json::Value(-16));
  run_project_tab_step(f.app, f.app.new_items, {{refused[0].name, refused[0].params}});
  EXPECT_EQ(*active_project(f.app), before);
  EXPECT_TRUE(f.app.window_message);
}

TEST(CompanyCatalogue, LoadWaitsForTheFileAndSaveMakesTheFolder) {
  // The catalogue folder sits one level below the temporary one and neither exists yet, so the
  // save has to create both.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("velk_catalogue_" + std::to_string(::getpid())) / "velk";
  std::filesystem::remove_all(folder.parent_path());
  const std::filesystem::path file = catalogue_file(folder);
  EXPECT_FALSE(catalogue_loadable(file));
  PendingEdits pending;
  queue_catalogue_save(file, pending);
  // The folder is there as soon as the save is queued, before any command has run.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].name, "catalog.save");
  EXPECT_EQ(json::compact_text(pending[0].params), R"({"path":")" + file.string() + "\"}");
  // Written by hand, because queuing the save does not create the file that loading waits for.
  std::ofstream(file) << "{}";
  EXPECT_TRUE(catalogue_loadable(file));
  queue_catalogue_load(file, pending);
  EXPECT_EQ(pending.back().name, "catalog.load");
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace velk
