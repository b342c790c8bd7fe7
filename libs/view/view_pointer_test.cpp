/*
 * Checks the press, click and drag rules by playing short pointer sequences through one track and
 * comparing a compact text of the responses. A second test compares the track itself before and
 * after a hover.
 */
#include "view/view_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

// One frame of the pointer: where it is (none outside), whether the primary button is down, and
// the seconds since the start.
struct Step {
  std::optional<ScreenPoint> at;
  bool down = false;
  // Left at 0 by most cases, so that the hold time can't turn their presses into drags.
  double time = 0;
};

// What each frame's response reported, in short: c click, s drag start, d dragging, e drag end.
std::string responses(const std::vector<Step>& steps) {
  // One track serves the whole sequence, and a new one each call, so no case inherits a press from
  // another.
  PointerTrack track;
  std::string out;
  for (const Step& s : steps) {
    const ViewResponse r = view_response(track, {0, 0, 100, 100}, {.position = s.at, .primary_down = s.down, .time = s.time});
    std::string f;
    if (r.clicked) f += 'c';
    if (r.drag_started) f += 's';
    if (r.dragged) f += 'd';
    if (r.drag_stopped) f += 'e';
    // A frame with nothing to report still writes "-", which keeps the text at one group per
    // frame.
    out += (f.empty() ? "-" : f) + " ";
  }
  return out;
}

TEST(ViewResponse, ClicksDragsAndWhereTheyBegin) {
  // From `p`, `near` is 2 points away and `far` is 4, on either side of the 3 point limit;
  // `outside` lies beyond the 100 by 100 area.
  const ScreenPoint p{50, 50}, near{52, 50}, far{54, 50}, outside{150, 50};
  struct Case { const char* name; std::vector<Step> steps; const char* want; };
  for (const Case& c : {
           Case{"click", {{p}, {p, true}, {p}}, "- - c "},
           Case{"a jitter under 3 points is still a click", {{p}, {p, true}, {near, true}, {near}}, "- - - c "},
           Case{"3 points or more is a drag", {{p}, {p, true}, {far, true}, {far}}, "- - sd e "},
           Case{"held 0.8 s is a drag", {{p}, {p, true, 0}, {p, true, 0.9}, {p, false, 1}}, "- - sd e "},
           Case{"a drag may end outside", {{p}, {p, true}, {outside, true}, {outside}}, "- - sd e "},
           Case{"a release outside is no click", {{p}, {p, true}, {near, true}, {outside}}, "- - - - "},
           Case{"a press begun outside is nothing", {{outside}, {outside, true}, {p, true}, {p}}, "- - - - "},
       })
    EXPECT_EQ(responses(c.steps), c.want) << c.name;
}

// Hovering must leave the track equal, so that an owner comparing states sees no change from a
// pointer passing over.
TEST(ViewResponse, PassingOverKeepsTheTrackAsItWas) {
  PointerTrack track;
  (void)view_response(track, {0, 0, 100, 100}, {.position = ScreenPoint{10, 10}});
  const PointerTrack before = track;
  // The position differs from the first call's, so a track that remembered hover positions would
  // fail the comparison.
  const ViewResponse r = view_response(track, {0, 0, 100, 100}, {.position = ScreenPoint{60, 70}});
  EXPECT_TRUE(r.hovered);
  EXPECT_EQ(track, before);
  EXPECT_TRUE(view_response(track, {0, 0, 100, 100}, {.position = ScreenPoint{60, 70}, .secondary_released = true})
                  .secondary_clicked);
}

}  // namespace
}  // namespace velk
