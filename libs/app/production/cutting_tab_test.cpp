/*
 * Runs the cutting tab without a window, on a fake platform but with real worker threads and a
 * real store file in a temporary folder. A test sets the parts and options, repeats the refresh
 * and the frame's step until the maps are current, and then reads the view or the stored list.
 * That order matters for the store tests, because writing does nothing unless the maps are current
 * and were made with a store. Other tests look at the state between two rounds, or build maps by
 * hand to check the labels.
 */
#include "app/production/cutting_tab.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/parts.h"
#include "app/production/production_state.h"
#include "app/testing/fake_platform.h"
#include "app/testing/kitchen_project.h"
#include "app/testing/open_project.h"
#include "core/util/read_file.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

PartBody cut_board(std::string material, double length, double width) {
  PartBody p;
  p.name = "Shelf";
  p.material = std::move(material);
  // One thickness for all boards, so boards of the same material text always land in one group and
  // one map.
  p.thickness = 16;
  p.size = {length, width};
  p.segs = {SegLine{{0, 0}, {length, 0}}, SegLine{{length, 0}, {length, width}}, SegLine{{length, width}, {0, width}},
            SegLine{{0, width}, {0, 0}}};
  return p;
}

using test::open_project;

void open_bazis_parts(App& app, std::vector<PartBody> parts) {
  Document& d = active_document(app);
  // A document without history counts as a Bazis model, which shows the default sheet fields. The
  // parts are refreshed only after the job is replaced, so that the maps are seen as out of date.
  d.history.reset();
  d.job = Job{.name = "Order 7", .parts = std::move(parts)};
  refresh_parts(app);
}

// Runs the tab's refresh and the frame's step until the worker has answered.
bool settle(App& app) {
  // A worker that never answers then fails the test after 20 seconds instead of hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    // The refresh comes first because it starts the worker whose answer the next step takes. If
    // that answer is already out of date, the following pass starts another.
    refresh_cutting_tab(app);
    // What the step asks for is dropped: this loop comes round every 2 ms anyway and needs no
    // repaint.
    WindowRequests requests;
    take_cutting_maps(app, requests);
    if (cutting_maps_current(app)) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

struct CuttingFixture {
  test::TestFolder folder;
  test::FakeApp fake;
  // A reference into the fake above, which must therefore be declared before it.
  App& app = fake.app;
  // Only the path is set. The folder itself does not exist until a test or the code under test
  // makes it, so a missing store is the starting state.
  CuttingFixture() { fake.platform->folder = folder / "config"; }
  std::filesystem::path store_file() const { return folder / "config" / "offcuts.json"; }
  void write_store(const std::vector<Offcut>& offcuts) const {
    std::filesystem::create_directories(folder / "config");
    // The stream is closed at the end of the statement, so the whole list is on disk when the app
    // reads it.
    std::ofstream(store_file(), std::ios::trunc) << offcut_store_json(offcuts);
  }
  std::vector<Offcut> read_store() const { return load_store_file(folder / "config"); }
};

TEST(CuttingTab, MapsAreMadeOnAWorkerAndTheLastOnesShownMeanwhile) {
  CuttingFixture f;
  open_bazis_parts(f.app, {cut_board("Oak", 500, 400)});
  CuttingTabView view = cutting_tab_view(f.app);
  EXPECT_TRUE(view.note.has_value());
  // No maps yet is not the same as nothing to cut: the list is empty in both cases, but only the
  // second may say so.
  EXPECT_FALSE(view.no_parts);
  EXPECT_TRUE(view.entries.empty());

  ASSERT_TRUE(settle(f.app));
  view = cutting_tab_view(f.app);
  EXPECT_FALSE(view.note);
  ASSERT_EQ(view.entries.size(), 1u);
  EXPECT_EQ(view.entries[0].label, "Oak — 1");
  // The part has 200,000 of the sheet's 5,796,000 square millimetres, which is 3.45% and shows as
  // 3.5 with one decimal.
  EXPECT_EQ(view.sheet_line, "Parts on sheet: 1, usage 3.5%");

  // A new revision: the old maps stay on show, with the note, until the new ones come.
  refresh_parts(f.app);
  view = cutting_tab_view(f.app);
  EXPECT_TRUE(view.note.has_value());
  EXPECT_EQ(view.entries.size(), 1u);
  EXPECT_FALSE(view.write_enabled);
  ASSERT_TRUE(settle(f.app));
  EXPECT_FALSE(cutting_tab_view(f.app).note);
}

TEST(CuttingTab, SheetRowListsOffcutsThenNewSheetsNumberedAfterThem) {
  CuttingMap map{.material = "Oak\rA1"};
  // The second offcut has fractions to show the rounding to whole millimetres in its label: 650.4
  // gives 650 and 300.6 gives 301.
  map.offcut_sheets = {{.sheet = {900, 400, 4, 0}}, {.sheet = {650.4, 300.6, 4, 0}}};
  map.result.sheets.resize(2);
  CuttingMap pine{.material = "Pine"};
  pine.result.sheets.resize(1);
  const std::vector<CuttingSheetEntry> entries = cutting_sheet_entries({map, pine});
  std::vector<std::string> labels;
  for (const CuttingSheetEntry& e : entries) labels.push_back(e.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Oak — offcut 900×400", "Oak — offcut 650×301", "Oak — 3", "Oak — 4",
                                              "Pine — 1"}));
  // The label says 4 because two offcuts and one new sheet come before it, but the index is 1, the
  // second of the map's new sheets.
  EXPECT_EQ(entries[3], (CuttingSheetEntry{false, 0, 1, "Oak — 4"}));
  EXPECT_EQ(entries[1].offcut, true);
}

TEST(CuttingTab, PartsTooLargeForAnySheetLeaveOnlyNoPartsToCut) {
  CuttingFixture f;
  // Both boards are longer than the 2800 mm sheet, and the second is also too wide to be turned,
  // so the map has no sheets at all.
  open_bazis_parts(f.app, {cut_board("Oak", 5000, 400), cut_board("Oak", 4000, 3000)});
  ASSERT_TRUE(settle(f.app));
  const CuttingTabView view = cutting_tab_view(f.app);
  EXPECT_TRUE(view.no_parts);
  // Without any sheet the view is returned before the unfit parts are listed.
  EXPECT_TRUE(view.unfit.empty());
}

TEST(CuttingTab, UnfitPartsAreNamedAndTheChosenSheetIsClamped) {
  CuttingFixture f;
  std::vector<PartBody> parts = {cut_board("Oak", 5000, 400)};
  // Two such boards can't share a sheet, as 2000 + 2000 is more than its 2070 mm, so three boards
  // give three sheets.
  for (int i = 0; i < 3; ++i) parts.push_back(cut_board("Oak", 2700, 2000));
  // The blanks show that the label is trimmed: the message below has 12 without them.
  parts[0].pos = " 12 ";
  parts[0].name = "Top";
  open_bazis_parts(f.app, parts);
  active_document(f.app).cutting_sheet = 4;  // the fifth sheet, of maps that have three
  ASSERT_TRUE(settle(f.app));
  const CuttingTabView view = cutting_tab_view(f.app);
  ASSERT_EQ(view.entries.size(), 3u);
  EXPECT_EQ(view.selected, 2u);
  EXPECT_EQ(view.unfit, std::vector<std::string>{"Does not fit the sheet: No. 12 “Top”"});
}

TEST(CuttingTab, OnlyABazisModelShowsTheDefaultSheetAndItsChangeRebuilds) {
  CuttingFixture f;
  open_project(f.app, test::kitchen_project(2));
  EXPECT_FALSE(cutting_tab_view(f.app).sheet_row);
  open_bazis_parts(f.app, {cut_board("Oak", 1000, 400)});
  EXPECT_TRUE(cutting_tab_view(f.app).sheet_row);
  ASSERT_TRUE(settle(f.app));
  // The job stays the same and only the default sheet changes, which is enough to make the key
  // differ.
  set_cutting_options(f.app, {2500, 1250, 3, 0}, false);
  EXPECT_FALSE(cutting_maps_current(f.app));
  ASSERT_TRUE(settle(f.app));
  EXPECT_EQ(f.app.production->cutting.maps->maps[0].sheet, (SheetSpec{2500, 1250, 3, 0}));
}

TEST(CuttingTab, StoreFirstWithAnEmptyOrMissingStoreGivesTheSameMaps) {
  CuttingFixture f;
  open_project(f.app, test::kitchen_project(6));
  ASSERT_TRUE(settle(f.app));
  const std::vector<CuttingMap> plain = f.app.production->cutting.maps->maps;
  set_cutting_options(f.app, window_default_sheet, true);
  ASSERT_TRUE(settle(f.app));
  EXPECT_EQ(f.app.production->cutting.maps->maps, plain);
  f.write_store({});
  // The empty file alone does not change the key. Without this step settle would return at once
  // with the maps it already had, and the comparison would prove nothing.
  ++f.app.production->cutting.store_generation;
  ASSERT_TRUE(settle(f.app));
  EXPECT_EQ(f.app.production->cutting.maps->maps, plain);
}

TEST(CuttingTab, WritingTheStoreTakesUsedOffcutsAndAddsTheRemainders) {
  CuttingFixture f;
  const Offcut used{"Oak", 16, 1100, 450, "earlier"};
  const Offcut other{"Pine", 18, 900, 400, "earlier"};
  f.write_store({used, other});
  // The two small boards fit the Oak offcut, 500 + 4 + 500 = 1004 of 1100 mm; the large one does
  // not and needs a new sheet. The Pine offcut is never touched.
  open_bazis_parts(f.app, {cut_board("Oak", 500, 400), cut_board("Oak", 500, 400), cut_board("Oak", 2000, 1000)});
  set_cutting_options(f.app, window_default_sheet, true);
  ASSERT_TRUE(settle(f.app));
  CuttingTabView view = cutting_tab_view(f.app);
  EXPECT_EQ(view.store_label, "Cut from the offcut store first (2 offcuts)");
  ASSERT_TRUE(view.write_shown && view.write_enabled);
  ASSERT_EQ(view.entries.size(), 2u);
  EXPECT_EQ(view.entries[0].label, "Oak — offcut 1100×450");
  EXPECT_EQ(view.entries[1].label, "Oak — 2");

  write_offcut_store(f.app);
  const std::vector<Offcut> after = f.read_store();
  // How many remainders there are depends on the nesting, so the test asks only for the kept
  // offcut and at least one more.
  ASSERT_GE(after.size(), 2u);
  // The unused offcut stays in front with its old order name, and this order's remainders follow
  // it.
  EXPECT_EQ(after[0], other);
  for (std::size_t i = 1; i < after.size(); ++i) {
    EXPECT_EQ(after[i].material, "Oak");
    EXPECT_EQ(after[i].order, "Order 7");
  }
  // Two offcuts before and one used: the added ones are 1 + size - 2, which is the size less one.
  EXPECT_EQ(f.app.status_text, fmt::format("Offcut store: used 1, added {}", after.size() - 1));
  EXPECT_FALSE(f.app.production->cutting.store_first);
  EXPECT_FALSE(f.app.window_message);
  EXPECT_FALSE(cutting_maps_current(f.app));  // made again without the store
}

TEST(CuttingTab, AStoreChangedUnderTheMapsIsNotWrittenOver) {
  CuttingFixture f;
  f.write_store({{"Oak", 16, 1100, 450, "earlier"}});
  open_bazis_parts(f.app, {cut_board("Oak", 500, 400)});
  set_cutting_options(f.app, window_default_sheet, true);
  ASSERT_TRUE(settle(f.app));
  // Another window took the offcut meanwhile.
  const std::vector<Offcut> changed = {{"Pine", 18, 900, 400, "other"}};
  // No refresh runs between this and the write, so the app's list in memory is still the old one
  // and only the fresh read inside the write can find the change.
  f.write_store(changed);
  write_offcut_store(f.app);
  EXPECT_EQ(f.read_store(), changed);
  ASSERT_TRUE(f.app.window_message);
  EXPECT_EQ(*f.app.window_message, "The offcut store has changed since the maps were made: they are made again");
  // The option stays on, so the maps made again are cut from the changed store.
  EXPECT_TRUE(f.app.production->cutting.store_first);
  ASSERT_TRUE(settle(f.app));
  EXPECT_EQ(f.app.production->cutting.maps->store, changed);
}

TEST(CuttingTab, WritingTheStoreWithoutASettingsFolderOrWithAFailedWrite) {
  CuttingFixture f;
  open_bazis_parts(f.app, {cut_board("Oak", 500, 400)});
  set_cutting_options(f.app, window_default_sheet, true);
  ASSERT_TRUE(settle(f.app));
  // The folder is taken away only after the maps are made. It is not part of their key, so they
  // stay current and the call gets as far as looking for the folder.
  f.fake.platform->folder.reset();
  write_offcut_store(f.app);
  EXPECT_EQ(f.app.window_message, std::optional<std::string>("no settings folder"));

  // A folder where the store file would go.
  f.fake.platform->folder = f.folder / "config";
  // A folder with the store file's name reads as an empty store, the same as the maps were made
  // from, so the comparison passes and it is the write itself that fails.
  std::filesystem::create_directories(f.store_file());
  // Cleared so that the check below can't be met by the message of the first attempt.
  f.app.window_message.reset();
  write_offcut_store(f.app);
  ASSERT_TRUE(f.app.window_message);
  EXPECT_TRUE(f.app.window_message->starts_with(f.store_file().string() + ": ")) << *f.app.window_message;
  EXPECT_TRUE(f.app.production->cutting.store_first);
  EXPECT_TRUE(f.app.status_text.empty());
}

}  // namespace
}  // namespace velk
