/*
 * Clicks through the Tools tab in a headless harness and checks three things: the widgets drawn,
 * the state of the app and the commands sent. ToolsFrames draws one frame at a time, notes the
 * commands in the outbox as text and then applies the outbox to the app, so what a click changes
 * there shows in the next frame. Tests that set the tools directly have to draw a frame before
 * they read the rows.
 */
#include "velk/window/palette/tools_tab.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/parts.h"
#include "app/part_refs.h"
#include "app/testing/fake_platform.h"
#include "app/window_intents.h"
#include "core/json/json.h"
#include "core/i18n/language.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/icon_buttons.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

// The expected numbers below come from this project: the cabinet starts at 0 and is 601 wide,
// which gives the place of a second cabinet and the centre of a rotation. Its materials keep the
// notice away.
Project palette_project() {
  Project p;
  p.name = "Palette";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "MDF 19", .thickness = 19}};
  p.edges = {EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4}};
  p.cabinets.push_back(Cabinet{.id = 1, .name = "Base", .position = {0, 0, 0}, .width = 601, .height = 720, .depth = 560,
                               .material = "Chipboard 16"});
  return p;
}

// The Tools tab over a real App: each frame's outbox is applied as the window applies it, and
// the commands it held are kept as the interpreter's lines show them.
class ToolsFrames {
 public:
  explicit ToolsFrames(Project project = palette_project()) : h_({.width = 400, .height = 1600}) {
    // The project is swapped behind the app's back, so the parts are rebuilt at once;
    // select_cabinet reads them.
    active_document(f_.app).history->project = std::move(project);
    refresh_parts(f_.app);
  }
  void select_cabinet() {
    const auto& parts = *f_.app.built_parts.parts;
    std::vector<std::size_t> all(parts.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    // Selecting the first part alone is enough to pick the cabinet, as the ids [1] in the rotate
    // command show. The project needs at least one built part.
    active_document(f_.app).selected_parts = part_refs_of_indices(parts, std::span(all).first(1));
  }
  void frame() {
    Outbox out;
    const ui::WidgetProbe& probe = h_.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({400, 1600});
      ImGui::Begin("Tools");
      draw_tools_tab(f_.app, out);
      ImGui::End();
    });
    // Kept as a copy, so rows() and last_widgets() can read the frame after it has ended.
    widgets_ = probe.widgets();
    // The commands are written down before apply_all gets the outbox. Other intents are applied
    // but leave no line here.
    for (const Intent& i : out)
      if (const auto* c = i.get_if<intent::RunCommand>()) sent_.push_back(c->name + " " + json::compact_text(c->params));
    apply_all(f_.app, out);
  }
  void click(std::string_view path) {
    // Draws first, so the path is looked up among the widgets of the current state and not those
    // from before a direct change. Commands from all the frames of a click add up in sent_.
    frame();
    h_.click(path, [&] { frame(); });
  }
  // Hands over the lines and empties the list, so each call returns what came since the one
  // before.
  std::vector<std::string> sent() { return std::exchange(sent_, {}); }
  bool shown(std::string_view path) const { return h_.find(path) != nullptr; }
  // The labels of a grid's rows in the last frame.
  std::vector<std::string> rows(std::string_view grid) const {
    std::vector<std::string> out;
    // A row label lies directly under the grid and has exactly the label width.
    // "fill_params/Material" passes, while "fill_params/mount/half overlay" has a further slash
    // and is left out.
    const std::string prefix = std::string(grid) + "/";
    for (const ui::WidgetRecord& w : last_widgets())
      if (w.path.starts_with(prefix) && w.path.find('/', prefix.size()) == std::string::npos && w.rect.w == ui::field_label_width)
        out.push_back(w.path.substr(prefix.size()));
    return out;
  }
  const std::vector<ui::WidgetRecord>& last_widgets() const { return widgets_; }
  App& app() { return f_.app; }
  ui::test::Harness& ui() { return h_; }

 private:
  test::FakeApp f_;
  ui::test::Harness h_;
  std::vector<std::string> sent_;
  std::vector<ui::WidgetRecord> widgets_;
};


TEST(ToolsTab, TheCabinetButtonAddsACabinetAndTheNoticeExplainsDisabledButtons) {
  ToolsFrames x;
  x.frame();
  EXPECT_FALSE(x.shown("notice"));
  x.click("Modules/Floor cabinet — placed to the right of the modules");
  ASSERT_EQ(x.sent().size(), 0u);  // run by the action, not queued as a command
  ASSERT_EQ(active_project(x.app())->cabinets.size(), 2u);
  // The first cabinet ends at 0 + 601, and the new one stands 50 further on, at 651.
  EXPECT_EQ(active_project(x.app())->cabinets[1].position[0], 651);

  // A project without materials brings up the notice and disables the buttons that need one. The
  // script button needs none and stays enabled.
  ToolsFrames empty{Project{}};
  empty.frame();
  EXPECT_EQ(empty.ui().widget("notice").value, "First add a material in the “Project” panel — modules need it.");
  EXPECT_FALSE(empty.ui().widget("Modules/Floor cabinet — placed to the right of the modules").enabled);
  EXPECT_FALSE(empty.ui().widget("Panels and fronts into an opening/Door into an opening, with hinges and drilling").enabled);
  EXPECT_TRUE(empty.ui().widget("Checks and scripts/Run a Bazis script (.js)").enabled);
}

TEST(ToolsTab, ThePressedOpeningToolShowsItsPanelInTheSameFrame) {
  ToolsFrames x;
  x.frame();
  // Press and release are done by hand here, because the check is about the very frame in which
  // the click is reported.
  x.ui().move_to(x.ui().widget("Panels and fronts into an opening/Door into an opening, with hinges and drilling"));
  x.ui().press();
  x.frame();  // the press
  x.ui().release();
  x.frame();  // the click: the panel shows at once
  // The tab applies the action to its own copy of the tools before it picks the panel. Without
  // that order the panel would come a frame late.
  ASSERT_TRUE(x.shown("Door into an opening"));
  EXPECT_EQ(x.rows("fill_params"), (std::vector<std::string>{"Material", "Mounting", "Leaves"}));
  EXPECT_TRUE(x.ui().widget("Panels and fronts into an opening/Door into an opening, with hinges and drilling").enabled);
  x.click("fill_params/mount/half overlay");
  EXPECT_EQ(x.app().tools.opening->mount, "half");
  // The mount is a tool setting and leaves as the changed tools, so no command is sent.
  EXPECT_TRUE(x.sent().empty());

  // Changing the name alone swaps the title and the rows. A shelf has left and right gaps where a
  // partition has bottom and top ones.
  x.app().tools.opening->name = "horizontal";
  x.frame();
  EXPECT_TRUE(x.shown("Shelf into an opening"));
  EXPECT_EQ(x.rows("fill_params"), (std::vector<std::string>{"Material", "Gap left", "Gap right", "Gap back", "Gap front"}));
  x.app().tools.opening->name = "vertical";
  x.frame();
  EXPECT_EQ(x.rows("fill_params"), (std::vector<std::string>{"Material", "Gap back", "Gap front", "Gap bottom", "Gap top"}));
  x.app().tools.opening->name = "drawers";
  x.frame();
  EXPECT_EQ(x.rows("fill_params"), (std::vector<std::string>{"Material", "Mounting", "Fronts, mm"}));
}

TEST(ToolsTab, TransformPanelsRowsAndApply) {
  ToolsFrames x;
  x.app().tools.modify = ModifyTool::Move;
  x.frame();
  EXPECT_TRUE(x.shown("Move"));
  EXPECT_TRUE(x.shown("Select parts by clicking, then “Apply”."));
  EXPECT_FALSE(x.shown("Apply (Enter)"));
  // With nothing selected the panel stops at its hint, so Enter must not send a move.
  x.ui().key(ui::Key::Enter);
  x.frame();
  EXPECT_TRUE(x.sent().empty());

  x.select_cabinet();
  struct Case {
    ModifyTool tool;
    std::vector<std::string> rows;
  };
  // Copy adds a count to the rows of Move, and both mirror tools share a single row.
  for (const Case& c : {Case{ModifyTool::Move, {"dX", "dY", "dZ"}}, Case{ModifyTool::Copy, {"dX", "dY", "dZ", "Copies"}},
                        Case{ModifyTool::Rotate, {"Axis", "Angle"}}, Case{ModifyTool::Mirror, {"Across axis"}},
                        Case{ModifyTool::MirrorCopy, {"Across axis"}}}) {
    x.app().tools.modify = c.tool;
    x.frame();
    EXPECT_EQ(x.rows("modify_params"), c.rows) << static_cast<int>(c.tool);
  }
  x.app().tools.modify = ModifyTool::Rotate;
  x.click("Apply (Enter)");
  // The centre is the middle of the 601 by 720 by 560 cabinet. Half of 601 is 300.5, which arrives
  // as 301; the other two halves are 360 and 280.
  EXPECT_EQ(x.sent(), std::vector<std::string>{R"(object.rotate {"angle":90.0,"axis":"x","center":[301.0,360.0,280.0],"ids":[1]})"});
  x.ui().key(ui::Key::Enter);  // the tool stays armed: Enter applies it again
  x.frame();
  EXPECT_EQ(x.sent().size(), 1u);
  EXPECT_EQ(x.app().tools.modify, ModifyTool::Rotate);
}

TEST(ToolsTab, TheFastenerPanelHandsBackAnEditedDefinition) {
  ToolsFrames x;
  x.app().tools.fastener.on = true;
  x.app().tools.fastener.kind = "Shelf support 5";
  x.frame();
  EXPECT_TRUE(x.shown("Fasteners"));
  // "Spare holes" is listed here and gone after the click on the 32 mm system below, so the rows
  // depend on the definition.
  EXPECT_EQ(x.rows("fastener_params"), (std::vector<std::string>{"Type", "Cam cup", "32 mm system", "Spare holes", "Price per piece"}));
  EXPECT_FALSE(x.ui().widget("Apply to selection").enabled);
  x.click("fastener_params/system32");
  const std::vector<std::string> sent = x.sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].starts_with("fastener.def {")) << sent[0];
  EXPECT_NE(sent[0].find(R"("name":"Shelf support 5")"), std::string::npos) << sent[0];
  // The definition reached the project when the last outbox was applied; this frame draws the rows
  // from the stored result.
  x.frame();
  EXPECT_EQ(x.rows("fastener_params"), (std::vector<std::string>{"Type", "Cam cup", "32 mm system", "Price per piece"}));
  x.click("fastener_params/cam_cup/outside");
  EXPECT_TRUE(x.app().tools.fastener.outside);

  x.app().tools.fastener.kind = "Minifix 15 + dowel 8x30";  // priced by its parts
  x.frame();
  EXPECT_EQ(x.rows("fastener_params"), (std::vector<std::string>{"Type", "Cam cup", "32 mm system", "Price per piece"}));
  EXPECT_FALSE(x.shown("fastener_params/price"));
  // A kind the project does not define leaves just the two rows that need no definition. It can
  // still be applied, as the status text at the end shows.
  x.app().tools.fastener.kind = "Unknown";
  x.frame();
  EXPECT_EQ(x.rows("fastener_params"), (std::vector<std::string>{"Type", "Cam cup"}));

  x.select_cabinet();
  x.click("Apply to selection");
  EXPECT_EQ(x.app().status_text, "“Unknown” fasteners: cabinets 1, panel joints 0");
}

TEST(ToolsTab, TheGuidePanelListsAddsAndRemoves) {
  Project p = palette_project();
  p.guides = {Guide{.axis = "x", .at = 1234.56}, Guide{.axis = "y", .at = 500}};
  ToolsFrames x{p};
  x.app().tools.guide = GuideTool{};
  x.frame();
  EXPECT_TRUE(x.shown("Guide lines"));
  // Positions are listed with at most one decimal: 1234.56 reads 1234.6, and 500 has none.
  EXPECT_EQ(x.ui().widget("guide_list_row0/line").value, "X 1234.6");
  EXPECT_EQ(x.ui().widget("guide_list_row1/line").value, "Y 500");
  x.click("guide_add_row/Z");
  EXPECT_EQ(x.app().tools.guide->axis, 2);
  x.click("guide_add_row/Add");
  // The Z click set axis 2, which is sent as "z". The position is still that of a new tool, 0.
  EXPECT_EQ(x.sent(), std::vector<std::string>{R"(guide.add {"at":0.0,"axis":"z"})"});
  x.click("guide_list_row0/✕");
  EXPECT_EQ(x.sent(), std::vector<std::string>{R"(guide.remove {"index":0})"});
  ASSERT_EQ(active_project(x.app())->guides.size(), 2u);  // the added one and the y line
  x.click("Remove all guide lines");
  EXPECT_EQ(x.sent(), std::vector<std::string>{"guide.clear {}"});
  // The clear command was applied after the last drawing, so one more frame is needed to see the
  // button gone.
  x.frame();
  EXPECT_FALSE(x.shown("Remove all guide lines"));
}

TEST(ToolsTab, TheRulerShowsNoPanel) {
  ToolsFrames x;
  x.click("Checks and scripts/Ruler (M): click two points for each measurement — part corners and contour points snap; they "
          "stay until you leave (Esc or M)");
  EXPECT_TRUE(x.app().ruler);
  // The sum is 0 only if none of the three grids has a row.
  EXPECT_EQ(x.rows("fill_params").size() + x.rows("modify_params").size() + x.rows("fastener_params").size(), 0u);
}

// Each tile shows its translated caption in lines broken between words: joined again they are the
// caption itself, so no word is split ("Направляющи" / "е"), and a caption that had to be cut ends
// in "…" and is read whole in the hover text.
TEST(ToolsTab, TileCaptionsBreakBetweenWordsInEveryLanguage) {
  for (const char* language : {"en", "ru", "uz"}) {
    SCOPED_TRACE(language);
    // The language is global and outlives the loop, so it is set back to English at the end for
    // the tests that follow.
    set_language(language);
    ToolsFrames x;
    x.frame();
    std::vector<std::string> captions;
    // Icon kinds without a caption are skipped; the rest form the list of captions a tile may
    // show, in the current language.
    for (ui::IconKind icon = 0; icon <= ui::last_icon_kind; ++icon)
      if (const std::string_view key = ui::tile_caption(icon); !key.empty()) captions.push_back(translate(key));
    int tiles = 0;
    for (const ui::WidgetRecord& w : x.last_widgets()) {
      // Tiles are picked out by their size, 74 by 54, and by having a value. The count of 24 below
      // fails if this filter stops matching, which would otherwise leave the loop with nothing to
      // check.
      if (!w.value || w.rect.w != 74 || w.rect.h != 54) continue;
      ++tiles;
      std::string joined = *w.value;
      // A line break stands where a space was, so "Guide\nlines" becomes "Guide lines" again. A
      // break inside a word would leave a stray space and match no caption.
      std::ranges::replace(joined, '\n', ' ');
      if (joined.ends_with("…")) {
        // The first line of the hover text holds the whole caption. What is left of the cut one,
        // without the bytes of "…", has to be its beginning.
        const std::string whole = w.tooltip.substr(0, w.tooltip.find('\n'));
        EXPECT_TRUE(std::ranges::count(captions, whole)) << w.path << ": " << w.tooltip;
        EXPECT_TRUE(whole.starts_with(joined.substr(0, joined.size() - std::string_view("…").size()))) << joined;
      } else {
        EXPECT_TRUE(std::ranges::count(captions, joined)) << w.path << ": " << *w.value;
      }
    }
    EXPECT_EQ(tiles, 24);
    if (std::string_view(language) == "ru") {
      // A caption of one long word has to come out in one piece, with no line break in it.
      EXPECT_EQ(x.ui().widget("Checks and scripts/Guide lines (G): click in the front view — a vertical one, with Shift — a "
                              "horizontal one; drag a line to move it. Parts snap to them")
                    .value,
                "Направляющие");
    }
  }
  set_language("en");
}

}  // namespace
}  // namespace velk
