// The decisions of the toolbar, the document tab strip, the status bar and the start page.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "app/command.h"
#include "app/document_files.h"
#include "app/intent.h"
#include "app/selection.h"
#include "app/start_page_rows.h"
#include "app/status_hint.h"
#include "app/tab_strip_rows.h"
#include "app/testing/fake_platform.h"
#include "app/toolbar_rows.h"
#include "core/json/testing/json_literal.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using test::j;

// Gives the first row with that caption, or null. The pointer leads into the caller's list, so a
// list made within an expression serves just until that expression ends.
const ToolbarRow* find_row(const std::vector<ToolbarRow>& rows, std::string_view caption) {
  for (const ToolbarRow& r : rows) {
    if (!r.separator && r.caption == caption) return &r;
  }
  return nullptr;
}

// The macro is a string literal joined with the file name; the tests use this model as their
// read-only document.
const std::filesystem::path pawn_model = VELK_BAZIS_TESTDATA "/pawn-white.fr3d";

TEST(Toolbar, UndoAndRedoFollowTheirStacksAndTheBazisModelGetsItsOwnButton) {
  test::FakeApp f;
  // The rows are a snapshot: they have to be fetched again after each command to show its effect.
  std::vector<ToolbarRow> rows = toolbar_rows(f.app);
  EXPECT_FALSE(find_row(rows, "Undo")->enabled);
  EXPECT_FALSE(find_row(rows, "Redo")->enabled);
  EXPECT_TRUE(find_row(rows, "Script")->enabled);
  EXPECT_EQ(find_row(rows, "Edit model"), nullptr);
  EXPECT_EQ(toolbar_bazis_label(f.app), std::nullopt);
  EXPECT_TRUE(rows.back().separator);
  EXPECT_EQ(find_row(rows, "Undo")->click, Intent(intent::RunCommand{"undo", j("{}")}));

  // One command fills the undo stack and leaves redo empty; undoing it then fills redo.
  ASSERT_TRUE(run_document_command(f.app, "material.add", j(R"({"name":"Oak","thickness":18})")));
  rows = toolbar_rows(f.app);
  EXPECT_TRUE(find_row(rows, "Undo")->enabled);
  EXPECT_FALSE(find_row(rows, "Redo")->enabled);
  ASSERT_TRUE(run_document_command(f.app, "undo", j("{}")));
  EXPECT_TRUE(find_row(toolbar_rows(f.app), "Redo")->enabled);

  // The step undone above had enabled Redo. That the button is off now shows that it follows the
  // document on screen.
  open_file(f.app, pawn_model);
  rows = toolbar_rows(f.app);
  EXPECT_FALSE(find_row(rows, "Undo")->enabled);
  EXPECT_FALSE(find_row(rows, "Redo")->enabled);
  EXPECT_FALSE(find_row(rows, "Script")->enabled);
  // Stops the test here if the row is absent, since the next line dereferences it.
  ASSERT_NE(find_row(rows, "Edit model"), nullptr);
  EXPECT_EQ(find_row(rows, "Edit model")->click, Intent(intent::MakeEditable{}));
  EXPECT_EQ(toolbar_bazis_label(f.app), std::optional<std::string>("(Bazis model, read-only)"));
}

TEST(Toolbar, AViewButtonIsSelectedOnlyWithoutTheStartPage) {
  test::FakeApp f;
  // A main view stays set behind the start page, so a button that looked at the view alone would
  // be lit here.
  f.app.show_start_page = true;
  for (const ToolbarRow& r : toolbar_rows(f.app)) EXPECT_FALSE(r.selected) << r.caption;
  f.app.show_start_page = false;
  f.app.main_view = MainView::Parts;
  // Collecting the captions of all selected rows proves that no second button is lit beside
  // "Parts".
  std::vector<std::string_view> selected;
  for (const ToolbarRow& r : toolbar_rows(f.app)) {
    if (r.selected) selected.push_back(r.caption);
  }
  EXPECT_EQ(selected, std::vector<std::string_view>{"Parts"});
  EXPECT_EQ(find_row(toolbar_rows(f.app), "3D")->click, Intent(intent::ShowView{MainView::ThreeD}));
  EXPECT_EQ(toolbar_job_label(f.app), "New project — parts: 0");
}

TEST(TabStrip, StartComesFirstAndOnlyOneEntryIsActive) {
  test::FakeApp f;
  open_file(f.app, pawn_model);  // takes over the untouched new project
  // Put into the list directly, the document does not become active and the view is not reset, so
  // the flags below are the test's own.
  f.app.documents.push_back(new_document());
  f.app.documents.back().changed = true;
  f.app.show_start_page = true;
  std::vector<TabStripEntry> e = tab_strip_entries(f.app);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_TRUE(e[0].start && e[0].active);
  EXPECT_EQ(e[0].caption, "Start");
  EXPECT_EQ(e[0].left, 32);
  EXPECT_EQ(e[0].width, 110);
  // Start ends at 32 + 110 = 142, where the first document begins; the second follows 180 further
  // on, at 322.
  EXPECT_EQ(e[1].left, 142);
  EXPECT_EQ(e[2].left, 322);
  EXPECT_EQ(e[2].width, 180);
  EXPECT_EQ(e[2].caption, "New project *");
  EXPECT_FALSE(e[1].active || e[2].active);

  f.app.show_start_page = false;
  // The active index counts documents while the entries begin with Start, so document 1 is entry
  // 2.
  f.app.active_index = 1;
  e = tab_strip_entries(f.app);
  EXPECT_FALSE(e[0].active);
  EXPECT_FALSE(e[1].active);
  EXPECT_TRUE(e[2].active);
}

TEST(TabStrip, TheScrollShowsTheTabToRevealAndStopsAtEitherEnd) {
  test::FakeApp f;
  // Eleven more join the document the app begins with, which makes twelve and, with Start,
  // thirteen entries.
  for (int i = 0; i < 11; ++i) f.app.documents.push_back(new_document());
  // Start at 32..142, then twelve documents of 180 each: the last ends at 2302.
  const std::vector<TabStripEntry> e = tab_strip_entries(f.app);
  ASSERT_EQ(e.size(), 13u);
  // The number to reveal counts entries, not documents: 0 is Start and 12 the last tab.
  struct Case {
    float width, offset;
    std::optional<std::size_t> reveal;
    float want;
  };
  // 1400 wide: the tabs have 32..1360 (the scroll buttons take 40), 1328 of the 2270 they need.
  for (const Case& c : {Case{2400, 500, 12, 0},     // all fit: never scrolled
                        Case{1400, 0, std::nullopt, 0},
                        Case{1400, 0, 12, 942},      // the last tab's right edge at 1360
                        Case{1400, 942, 0, 0},       // back to Start
                        Case{1400, 400, 3, 400},     // tab 2 (502..682 less 400) is in view: no move
                        Case{1400, 400, 1, 110},     // tab 0 starts at 142: its left edge at 32
                        Case{1400, 5000, std::nullopt, 942},  // no further than the last tab
                        Case{1400, -30, std::nullopt, 0},
                        Case{1400, std::nanf(""), std::nullopt, 0},
                        Case{150, 0, 5, 830},        // narrower than a tab: its left edge shows
                        Case{1400, 0, 99, 0}}) {     // no such entry: nothing to reveal
    // The floats can be compared exactly because the steps and results are whole numbers. The 99
    // printed on a failure also stands for a case with nothing to reveal.
    EXPECT_EQ(tab_strip_scroll(e, c.width, c.offset, c.reveal), c.want)
        << c.width << " " << c.offset << " " << c.reveal.value_or(99);
  }
  // 142 + 12 × 180 = 2302 is an exact fit and needs no buttons; one point less does.
  EXPECT_FALSE(tab_strip_overflows(e, 2302));
  EXPECT_TRUE(tab_strip_overflows(e, 2301));
  // Two buttons of 20 points leave 1360 of the 1400; without an overflow the whole width is kept.
  EXPECT_EQ(tab_strip_tabs_right(e, 1400), 1360);
  EXPECT_EQ(tab_strip_tabs_right(e, 2400), 2400);
}

TEST(TabStrip, ACloseWinsOverASwitchAndStartShowsThePage) {
  struct Case {
    TabStripClicks clicks;
    std::vector<Intent> want;
  };
  // Fields left out of a case stay false or empty, so each case holds just the clicks it names.
  const Case cases[] = {
      {{}, {}},
      {{.switch_to = 2}, {intent::SwitchTab{2}}},
      {{.switch_to = 2, .close = 2}, {intent::CloseTab{2}}},  // the close button lies on its tab
      {{.start = true}, {intent::ShowStartPage{}}},
  };
  for (const Case& c : cases) EXPECT_EQ(tab_strip_intents(c.clicks), c.want);
}

TEST(StatusBar, TheMessageThenTheTipThenTheHintForTheState) {
  test::FakeApp f;
  // The app is captured by reference, so each call answers for the state set just before it.
  const auto line = [&](std::optional<std::string> tip = std::nullopt) { return status_line(f.app, tip); };
  // The test climbs the order from its lowest step: first the hints, then a tip, at last the
  // message. A new project has no material yet, hence this hint.
  EXPECT_EQ(line(), (StatusLine{"Start with a material: “Project” panel → “Materials”.", StatusTone::Hint}));
  // With a material present and nothing selected or armed, the general hint is what remains.
  ASSERT_TRUE(run_document_command(f.app, "material.add", j(R"({"name":"Oak","thickness":18})")));
  EXPECT_EQ(line().text,
            "Pick a tool on the left or click a part. In 3D: left drag rotates, right drag pans, wheel zooms.");
  EXPECT_EQ(line("New project"), (StatusLine{"ℹ New project", StatusTone::Tip}));

  struct ToolCase {
    ArmedTools tools;
    std::string want;
  };
  // Gives a set of tools in which the opening tool alone is armed.
  const auto opening = [](std::string name) {
    ArmedTools t;
    t.opening = OpeningTool{.name = std::move(name)};
    return t;
  };
  ArmedTools move, mirror, fasten, guide, guide_over_all, fasten_over_opening;
  move.modify = ModifyTool::Move;
  mirror.modify = ModifyTool::MirrorCopy;
  fasten.fastener.on = true;
  guide.guide = GuideTool{};
  // All four tools are set here, so the guide hint has to win over three others.
  guide_over_all = opening("door");
  guide_over_all.guide = GuideTool{};
  guide_over_all.fastener.on = true;
  guide_over_all.modify = ModifyTool::Move;
  // The same without the guide, which leaves the fastener tool first, ahead of the opening and the
  // move.
  fasten_over_opening = opening("door");
  fasten_over_opening.fastener.on = true;
  fasten_over_opening.modify = ModifyTool::Move;
  const std::string guide_hint = "Guide lines: click in the front view — a vertical line, with Shift — a horizontal one; "
                                 "drag a line to move it. A Z line — by number on the left. Esc exits.";
  const std::string fasten_hint =
      "Fasteners: select a cabinet or panels (Ctrl for several) and press “Apply to selection”. Esc exits.";
  // "shelf-set" is no name the hint compares, so it falls to the last wording, drawers. Nothing is
  // selected, so the modify tools ask for parts and not for parameters.
  const ToolCase tools[] = {
      {opening("door"), "Click inside an opening in the front view to place a door. Esc exits the tool."},
      {opening("vertical"), "Click inside an opening in the front view to place a partition. Esc exits the tool."},
      {opening("drawers"), "Click inside an opening in the front view to place drawers. Esc exits the tool."},
      {opening("shelf-set"), "Click inside an opening in the front view to place drawers. Esc exits the tool."},
      {move, "Move: select parts by clicking (Ctrl for several). Esc exits."},
      {mirror, "Mirror copy: select parts by clicking (Ctrl for several). Esc exits."},
      {fasten, fasten_hint},
      {guide, guide_hint},
      // The order of the hints where more than one tool is set.
      {guide_over_all, guide_hint},
      {fasten_over_opening, fasten_hint},
  };
  for (const ToolCase& c : tools) {
    // The whole set is replaced, so no tool of an earlier case stays armed.
    f.app.tools = c.tools;
    EXPECT_EQ(line().text, c.want);
  }
  // The tools of the last case are still armed and a tip is given as well; the message has to win
  // over both.
  f.app.window_message = "no such part";
  EXPECT_EQ(line("New project"), (StatusLine{"no such part", StatusTone::Error}));

  f.app.window_message.reset();
  // Message and tools both rank above the read-only hint, so they are cleared to let it through.
  f.app.tools = ArmedTools{};
  open_file(f.app, pawn_model);
  EXPECT_EQ(line().text, "The Bazis model is read-only. The lock at the top makes it editable.");
}

TEST(StatusBar, TheSelectedPartHintGoesWithThePartAnUndoTookAway) {
  test::FakeApp f;
  ASSERT_TRUE(run_document_command(f.app, "material.add", j(R"({"name":"Oak","thickness":18})")));
  // The cabinet names its material, so Oak is added first; that also makes two undo steps.
  ASSERT_TRUE(run_document_command(f.app, "cabinet.add",
                                   j(R"({"width":600,"height":720,"depth":560,"material":"Oak"})")));
  const std::string selected_hint = "Drag the selected part with the mouse to move it along an axis. Properties are on "
                                    "the right. Del deletes, right click opens the menu, Esc clears the selection.";
  select_part(f.app, 0);
  EXPECT_EQ(status_line(f.app, std::nullopt).text, selected_hint);
  // One undo takes the cabinet and leaves Oak, so the hint below is the general one and not the
  // one asking for a material.
  ASSERT_TRUE(run_document_command(f.app, "undo", j("{}")));
  EXPECT_FALSE(active_document(f.app).selected_parts.empty());  // the key stays, naming nothing
  EXPECT_EQ(status_line(f.app, std::nullopt).text,
            "Pick a tool on the left or click a part. In 3D: left drag rotates, right drag pans, wheel zooms.");
}

TEST(StatusBar, TheRightEndWarnsWhileAutosaveFails) {
  test::FakeApp f;
  // With neither an error nor a status text there is no line at all, as opposed to an empty one.
  EXPECT_EQ(status_right_text(f.app), std::nullopt);
  f.app.status_text = "Saved";
  EXPECT_EQ(status_right_text(f.app)->text, "Saved");
  // The status text is still "Saved" at this point, so the warning has to win over it.
  f.app.autosave_error = "/recovery: disk full";
  EXPECT_EQ(status_right_text(f.app), (StatusLine{"Unsaved work is not backed up: /recovery: disk full", StatusTone::Error}));
}

TEST(StartPage, HowToUseMovesUpWithoutASample) {
  const auto labels = [](const std::vector<StartAction>& rows) {
    std::vector<std::string_view> out;
    for (const StartAction& r : rows) out.push_back(r.label);
    return out;
  };
  const std::vector<StartAction> three = start_page_actions(std::nullopt);
  EXPECT_EQ(labels(three), (std::vector<std::string_view>{"Open…", "New project", "How to use"}));
  // The third row stands at 140 + 2 × 44 = 228.
  EXPECT_EQ(three[2].rect, (PageRect{34, 228, 220, 34}));
  const std::vector<StartAction> four = start_page_actions("/x/example/a.b3d");
  EXPECT_EQ(labels(four), (std::vector<std::string_view>{"Open…", "New project", "Open a sample", "How to use"}));
  EXPECT_EQ(four[2].click, Intent(intent::OpenFile{"/x/example/a.b3d"}));
  // With the sample in between it is the fourth row, at 140 + 3 × 44 = 272.
  EXPECT_EQ(four[3].rect.y, 272);
}

TEST(StartPage, RecentRowsNarrowToNothingStopAt640AndEndAtTheBottom) {
  struct Case {
    std::size_t index;
    float width, height;
    std::optional<PageRect> want;
  };
  // The row takes the width less 336 on the left and 36 on the right: 700 gives 328, 1200 would
  // give 828 and stops at 640, and 300 would give −72 and becomes 0. Row 2 has its top at 84 + 2 ×
  // 46 = 176, which the last two cases straddle.
  const Case cases[] = {
      {0, 1200, 800, PageRect{336, 84, 640, 42}},
      {1, 700, 800, PageRect{336, 130, 328, 42}},
      {0, 300, 800, PageRect{336, 84, 0, 42}},
      {2, 1200, 176, PageRect{336, 176, 640, 42}},  // its top on the edge: cut, still shown
      {2, 1200, 175, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(recent_row_rect(c.index, c.width, c.height), c.want) << c.index;
  EXPECT_EQ(recent_row_text("/home/a/Kitchen.velk").name, "Kitchen.velk");
  EXPECT_EQ(recent_row_text("/home/a/Kitchen.velk").folder, "/home/a");
  // A path that ends in a separator has no file name, so the whole path becomes the name and the
  // folder stays empty.
  EXPECT_EQ(recent_row_text("/home/a/").name, "/home/a/");
  EXPECT_EQ(recent_row_text("/home/a/").folder, "");
}

TEST(StartPage, RecentFilesAreTheOnesThatExistAndADamagedListIsEmpty) {
  test::TestFolder folder;
  test::FakeApp f;
  EXPECT_TRUE(load_recent_files(*f.platform).empty());  // no configuration folder
  f.platform->folder = folder.path();
  const auto kept = folder / "a.velk";
  // The content is no project; being there is enough for the file to be listed.
  std::ofstream(kept) << "{}";
  // The stream is a temporary that closes with the statement, so the text is on disk before the
  // list is read. Each call replaces the earlier text.
  const auto write = [&](const std::string& text) { std::ofstream(folder / "recent.json") << text; };
  // The second path is never created, so it has to drop out of the list.
  write("[\"" + kept.string() + "\", \"" + (folder / "gone.velk").string() + "\"]");
  EXPECT_EQ(load_recent_files(*f.platform), std::vector<std::filesystem::path>{kept});
  // In turn: an object in place of a list, an element that is no string, a list cut short, and an
  // empty file.
  for (const char* damaged : {"{}", "[1]", "[", ""}) {
    write(damaged);
    EXPECT_TRUE(load_recent_files(*f.platform).empty()) << damaged;
  }
}

TEST(StartPage, TheSampleIsTheFirstLowerCaseB3dOfTheExampleFolder) {
  test::TestFolder folder;
  // Without an "example" folder there is no sample, and no error either.
  EXPECT_EQ(list_examples(folder.path()), std::nullopt);
  std::filesystem::create_directory(folder / "example");
  // "a.B3D" comes first by name but has the ending in upper case; "c.b3d" is a second match that
  // has to lose to "b.b3d".
  for (const char* name : {"b.b3d", "a.B3D", "c.b3d", "notes.txt"}) std::ofstream(folder / "example" / name) << "x";
  EXPECT_EQ(list_examples(folder.path()), folder / "example" / "b.b3d");
}

TEST(StartPage, NewProjectTakesAnUntouchedTabElseOpensOne) {
  test::FakeApp f;
  f.app.main_view = MainView::Parts;
  // The view was set to Parts, so the change to 3D is visible. The one document is untouched and
  // is used again.
  apply(f.app, intent::StartNewProject{});
  EXPECT_EQ(f.app.documents.size(), 1u);
  EXPECT_FALSE(f.app.show_start_page);
  EXPECT_EQ(f.app.main_view, MainView::ThreeD);

  f.app.show_start_page = true;
  // The added material means that the project no longer counts as untouched, so the next call has
  // to open a second tab.
  ASSERT_TRUE(run_document_command(f.app, "material.add", j(R"({"name":"Oak","thickness":18})")));
  apply(f.app, intent::StartNewProject{});
  EXPECT_EQ(f.app.documents.size(), 2u);
  EXPECT_EQ(f.app.active_index, 1u);
  EXPECT_FALSE(f.app.show_start_page);

  // Help opens as a window of its own, added to the set of open ones.
  apply(f.app, intent::OpenHelp{});
  EXPECT_TRUE(f.app.open_windows.contains(Window::Help));
}

}  // namespace
}  // namespace velk
