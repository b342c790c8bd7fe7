// Escape, the command modifier and the front view's toolbar inside the window's real frame.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "app/editors/part_inspector_rows.h"
#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/selection_project.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

// The real frame on the selection project, its dock shown with the front view in the middle,
// the first part selected.
struct EscapeFrames {
  test::AppHarness h;
  bool ctrl = false;  // held through the next frames, as the window's back end reports it
  // The order matters: the parts are refreshed from the new project before part 0 is selected.
  // Widgets are looked up among those a frame recorded, so frames have to run before a test can
  // click.
  EscapeFrames() {
    active_document(h.app()).history->project = test::selection_project();
    refresh_parts(h.app());
    h.app().show_start_page = false;
    h.app().main_view = MainView::Front;
    select_part(h.app(), 0);
    frame();
    frame();
  }
  App& app() { return h.app(); }
  // The IO belongs to the current ImGui context, so the harness's context is set first. The
  // modifier is written anew before each frame and stays held until the test clears `ctrl`.
  void frame() {
    ImGui::SetCurrentContext(h.ui.context());
    ImGui::GetIO().KeyCtrl = ctrl;
    h.frame();
  }
  // `run_frame` draws the menu panel before it handles Escape, so the first frame can still record
  // a menu that is just closing. The second one records the outcome.
  void escape() {
    h.ui.key(ui::Key::Escape);
    frame();
    frame();
  }
  // Moving, pressing and releasing each get a frame of their own, so the widget is hovered before
  // the press and sees the press before the release.
  void click(const std::string& path) {
    h.ui.move_to(h.ui.widget(path));
    frame();
    h.ui.press();
    frame();
    h.ui.release();
    frame();
  }
  std::size_t selected() { return resolve_selection(app()).size(); }
};

// Four presses, one step each. After every press the test also checks that the next thing in line
// is untouched: the tool survives the first, the selection the second and third.
TEST(EscapeFrames, EscapeClosesAMenuThenDisarmsTheToolThenTheRulerThenClearsTheSelection) {
  EscapeFrames x;
  x.app().tools.fastener.on = true;
  x.click("menu/Edit");
  ASSERT_NE(x.h.ui.find("menu/Edit/Undo"), nullptr);
  x.h.ui.move(700, 880);  // off the menu, over the status bar

  x.escape();
  EXPECT_EQ(x.h.ui.find("menu/Edit/Undo"), nullptr);
  EXPECT_TRUE(x.app().tools.fastener.on);
  x.escape();
  EXPECT_FALSE(x.app().tools.fastener.on);
  EXPECT_EQ(x.selected(), 1u);

  x.h.ui.key(ui::Key::M);  // the ruler's key
  x.frame();
  ASSERT_TRUE(x.app().ruler);
  x.escape();
  EXPECT_FALSE(x.app().ruler);
  EXPECT_EQ(x.selected(), 1u);
  EXPECT_EQ(x.h.ui.widget("status").tooltip,
            "Drag the selected part with the mouse to move it along an axis. Properties are on the right. Del deletes, "
            "right click opens the menu, Esc clears the selection.");
  x.escape();
  EXPECT_EQ(x.selected(), 0u);
  EXPECT_EQ(x.h.ui.widget("status").tooltip,
            "Pick a tool on the left or click a part. In 3D: left drag rotates, right drag pans, wheel zooms.");
}

TEST(EscapeFrames, EscapeDisarmsEachKindOfToolAndKeepsTheSelection) {
  struct Tool {
    const char* what;
    void (*arm)(ArmedTools&);
  };
  const Tool tools[] = {
      {"an opening tool", [](ArmedTools& t) { t.opening = OpeningTool{.name = "horizontal"}; }},
      {"the guide lines", [](ArmedTools& t) { t.guide = GuideTool{}; }},
      {"a Modify tool", [](ArmedTools& t) { t.modify = ModifyTool::Mirror; }},
      {"the fastener tool", [](ArmedTools& t) { t.fastener.on = true; }},
  };
  for (const Tool& tool : tools) {
    // A new harness for each tool, so nothing armed in one round reaches the next and one part is
    // selected again.
    EscapeFrames x;
    tool.arm(x.app().tools);
    x.frame();
    // Checked before Escape, to show that the tool really was armed; otherwise the comparison
    // below would pass without testing anything.
    EXPECT_NE(x.h.ui.widget("status").tooltip.find("Esc exits"), std::string::npos) << tool.what;
    x.escape();
    // Compared with a default `ArmedTools` as a whole, so a leftover of any tool fails, not just
    // of the one armed.
    EXPECT_EQ(x.app().tools, (ArmedTools{})) << tool.what;
    EXPECT_EQ(x.selected(), 1u) << tool.what;
  }
}

TEST(EscapeFrames, EscapeInATextFieldIsTheFieldsAndADragOfTheFrontViewEndsFirst) {
  EscapeFrames x;
  // A press held on the front view: Escape lets it go and keeps the selection.
  x.h.ui.move_to(x.h.ui.widget("dock/Front view/area"));
  x.frame();
  x.h.ui.press();
  x.frame();
  ASSERT_TRUE(x.app().front_view.pointer.pressed);
  // The mouse button is still down here. This Escape is used up by ending the drag, which is why
  // the selection takes another one further down.
  x.escape();
  EXPECT_FALSE(x.app().front_view.pointer.pressed);
  EXPECT_EQ(x.selected(), 1u);
  x.h.ui.release();
  x.frame();
  EXPECT_EQ(x.selected(), 1u);  // the release after Escape picks nothing
  x.escape();
  EXPECT_EQ(x.selected(), 0u);
}

TEST(EscapeFrames, TheCommandModifierMakesEachPickAdditiveForTheFrame) {
  EscapeFrames x;
  x.ctrl = true;
  x.frame();
  // `run_frame` sets the flag from the modifier at every frame, so it falls back by itself on the
  // first frame after the key is let go.
  EXPECT_TRUE(x.app().additive_selection);
  x.ctrl = false;
  x.frame();
  EXPECT_FALSE(x.app().additive_selection);
}

TEST(EscapeFrames, CtrlClickOnATreeRowAddsOrRemovesItsPartAndAPlainClickReplaces) {
  EscapeFrames x;  // the cabinet's left side selected
  const std::string right_side = "dock/structure/Cabinet: Base (4)/Right side";
  x.ctrl = true;
  x.click(right_side);
  // Starting from one selected part, the first Ctrl+click makes two and the second, on the same
  // row, goes back to one.
  EXPECT_EQ(x.selected(), 2u);
  EXPECT_EQ(properties_title(x.app()), "Parts selected: 2");
  x.click(right_side);
  EXPECT_EQ(x.selected(), 1u);
  x.ctrl = false;
  x.click("dock/structure/Panel");
  ASSERT_EQ(x.selected(), 1u);
  // The count was one before the click as well, so the panel id is what proves the replacement.
  // The ASSERT above keeps index 0 valid.
  EXPECT_EQ((*x.app().built_parts.parts)[resolve_selection(x.app())[0]].panel, test::panel_id);
}

TEST(EscapeFrames, TheFrontViewsTogglesAreIconsWhoseTipsGoToTheStatusBar) {
  EscapeFrames x;
  const std::string fronts = "dock/Front view/Doors and fronts: show or hide (hide to look inside)";
  x.h.ui.move_to(x.h.ui.widget(fronts));
  x.frame();
  // The status bar is drawn before the dock, so a tip from the front view can reach it only in the
  // frame after the hover.
  x.frame();
  EXPECT_EQ(x.h.ui.widget("status").tooltip, "ℹ Doors and fronts: show or hide (hide to look inside)");
  EXPECT_EQ(x.h.ui.widget(fronts).rect.w, 26);
}

}  // namespace
}  // namespace velk
