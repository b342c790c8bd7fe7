// What a viewer that keeps the defaults gives the dock.
#include "dock/tab_viewer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velk {

// The drawing half's area; the dock itself only passes it on.
class DockArea {};

namespace {

using T = std::uint8_t;

class DrawnTabs : public TabViewer<T> {
 public:
  void ui(DockArea&, T tab) override { drawn.push_back(tab); }
  std::vector<T> drawn;
};

TEST(TabViewer, TheDefaultsShowTheTextsTheyAreGiven) {
  DrawnTabs viewer;
  TabViewer<T>& dock_side = viewer;
  DockArea area;
  const DockStyle style;
  dock_side.ui(area, 3);
  EXPECT_EQ(viewer.drawn, std::vector<T>{3});
  EXPECT_EQ(dock_side.header_text(area, 3, "Tools", style, style.text_active), "Tools");
  EXPECT_EQ(dock_side.label_text(area, style.float_label, style, style.text_active), "Float panel");
  const std::vector<T> group = {1, 3};
  EXPECT_EQ(dock_side.trailing_width(group, 3, false), 0);
  dock_side.context_menu_extra(area, 3);
  dock_side.trailing_ui(area, group, 3, true);
  EXPECT_EQ(viewer.drawn.size(), 1u);
}

}  // namespace
}  // namespace velk
