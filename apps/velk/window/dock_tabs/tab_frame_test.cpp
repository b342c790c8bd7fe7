// What each dock tab is drawn in, and the central view's failure line.
#include "velk/window/dock_tabs/tab_frame.h"

#include <gtest/gtest.h>

#include "app/testing/fake_platform.h"

namespace velk::tab_frame_cases {
namespace {

// The ModelStructure row uses the Parts view to show that a side tab's frame ignores the view,
// while the View3D rows change from Direct to Margins when the view becomes Parts.
TEST(TabFrame, EachTabsFrame) {
  const TabFrame side{TabFrameKind::Scroll, {}, {10, 10, 6, 8}};
  const auto scrolled = [&](std::string_view id) {
    TabFrame f = side;
    f.scroll_id = id;
    return f;
  };
  const TabFrame production{TabFrameKind::Margins, {}, {12, 12, 8, 8}};
  struct Case {
    AppTab tab;
    MainView view;
    TabFrame want;
  };
  for (const Case& c : {
           Case{AppTab::Tools, MainView::ThreeD, scrolled("tools")},
           Case{AppTab::ModelStructure, MainView::Parts, scrolled("structure")},
           Case{AppTab::Project, MainView::ThreeD, scrolled("project")},
           Case{AppTab::Properties, MainView::ThreeD, scrolled("props")},
           Case{AppTab::Hardware, MainView::ThreeD, TabFrame{TabFrameKind::Margins, {}, {8, 8, 8, 8}}},
           Case{AppTab::Assistant, MainView::ThreeD, TabFrame{}},
           Case{AppTab::View3D, MainView::ThreeD, TabFrame{}},
           Case{AppTab::View3D, MainView::Front, TabFrame{}},
           Case{AppTab::View3D, MainView::Parts, production},
           Case{AppTab::Cutting, MainView::Cutting, production},
           Case{AppTab::FrontView, MainView::Cutting, production},  // whatever the central tab
       })
    EXPECT_EQ(tab_frame(tab_id(c.tab), c.view), c.want) << app_tab_title(tab_id(c.tab));
  // 200 is neither a table entry nor Hardware, and with the 3D view even a central tab has no
  // margins, so the default Direct frame comes back.
  EXPECT_EQ(tab_frame(200, MainView::ThreeD), TabFrame{});
}

TEST(TabFrame, AFailedBuildShowsOnlyWhereThePartsOrMapsWouldBe) {
  test::FakeApp f;
  EXPECT_FALSE(central_build_failure(f.app));
  f.app.built_parts.error = "the cabinet is 0 mm wide";
  // The error is the same on each pass and only the view changes, so the view alone decides
  // whether the message shows.
  for (const auto& [view, shown] :
       {std::pair{MainView::ThreeD, false}, {MainView::Front, false}, {MainView::Parts, true}, {MainView::Cutting, true}}) {
    f.app.main_view = view;
    EXPECT_EQ(central_build_failure(f.app).has_value(), shown);
  }
  // The loop ends on Cutting, so the message is still due here and its text can be compared.
  EXPECT_EQ(central_build_failure(f.app), "the cabinet is 0 mm wide");
}

}  // namespace
}  // namespace velk::tab_frame_cases
