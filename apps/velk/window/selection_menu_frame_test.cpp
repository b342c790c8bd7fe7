// The selection menu of the 3D view inside the window's real frame: a secondary click opens it on
// what is selected or focused, and its rows run the selection actions through the command path.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/intent.h"
#include "app/parts.h"
#include "app/testing/selection_project.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

// Draws nothing, but lets the views take input as with a GPU.
class StandInRenderer final : public SceneRenderer {
 public:
  bool available() const override { return true; }
  std::uint64_t render(const SceneFrame&) override { return 1; }
};

struct SelectionMenuFrames {
  StandInRenderer renderer;
  test::AppHarness h;
  SelectionMenuFrames() {
    h.renderer = &renderer;
    active_document(h.app()).history->project = test::selection_project();
    refresh_parts(h.app());
    h.app().show_start_page = false;
    h.frames(3);
  }
  // The path of the first widget of the last frame whose path ends so.
  std::string path_ending(std::string_view tail) const {
    for (const ui::WidgetRecord& w : h.ui.widgets())
      if (w.path.ends_with(tail)) return w.path;
    return {};
  }
  // A secondary click in the view's top left corner, where no part lies.
  void open_menu() {
    const ui::WidgetRecord& view = h.ui.widget(path_ending("3D view"));
    h.ui.move(view.rect.x + 4, view.rect.y + 4);
    h.frame();
    h.ui.press(1);
    h.frame();
    h.ui.release(1);
    h.frames(3);
  }
};

TEST(SelectionMenuFrame, AFocusedHardwareModelAloneCanBeDeletedButNotGrouped) {
  SelectionMenuFrames x;
  active_document(x.h.app()).selected_object = test::hardware_id;
  x.open_menu();
  const std::string remove = x.path_ending("/Menu/Delete (1)");
  ASSERT_FALSE(remove.empty()) << "the menu did not open";
  const std::string menu = remove.substr(0, remove.size() - std::string_view("Delete (1)").size());
  // Delete comes first, then Group and Explode.
  const auto& widgets = x.h.ui.widgets();
  const auto first = std::ranges::find_if(widgets, [&](const ui::WidgetRecord& w) { return w.path.starts_with(menu); });
  ASSERT_NE(first, widgets.end());
  EXPECT_EQ(first->path, remove);
  EXPECT_TRUE(x.h.ui.widget(remove).enabled);
  EXPECT_FALSE(x.h.ui.widget(menu + "Group into block").enabled);
  EXPECT_FALSE(x.h.ui.widget(menu + "Explode").enabled);  // a hardware model does not explode

  // Its Delete is one command through the command path, and one undo brings the model back.
  const FrameReport r = x.h.click(remove);
  ASSERT_EQ(r.applied.size(), 1u);
  EXPECT_EQ(r.applied[0], Intent(intent::RunSelectionAction{selection_action::Delete{}}));
  x.h.frames(2);
  const auto has_hinge = [&] {
    const Project& p = *active_project(x.h.app());
    return std::ranges::any_of(p.objects, [](const Object& o) { return std::holds_alternative<Furniture>(o.v); });
  };
  EXPECT_FALSE(has_hinge());
  EXPECT_FALSE(x.h.ui.find(remove));  // the menu closed
  Document& d = active_document(x.h.app());
  ASSERT_EQ(d.history->undo.size(), 1u);
  apply(x.h.app(), intent::RunCommand{"undo", json::Value(json::Object{})});
  EXPECT_TRUE(has_hinge());
}

}  // namespace
}  // namespace velk
