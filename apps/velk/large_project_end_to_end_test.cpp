// A project of 20,000 cabinets opened from the command line, as a user meets it: the window keeps
// answering while its 3D view is built, and then shows the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "core/util/testing/test_folder.h"
#include "core/util/testing/wait_until.h"
#include "core/util/testing/x_session.h"
#include "velk/testing/many_cabinets.h"
#include "velk/testing/window_desk.h"

namespace velk {
namespace large_project {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(LargeProjectEndToEnd, TheWindowAnswersWhileTheSceneOfTwentyThousandCabinetsIsBuilt) {
  test::Desk desk;
  if (!desk.can_drive()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  test::make_file(desk.dir() / "big.velk", test::many_cabinets(20'000));
  ASSERT_TRUE(desk.start_window(desk.dir(), "big.velk", false)) << desk.log();
  ASSERT_TRUE(desk.drawn(120s)) << desk.log();
  const std::string info = test::window_request("window.info");
  ASSERT_TRUE(test::wait_until([&] { return desk.ask(info).find(R"("name":"big")") != std::string::npos; }, 600s))
      << desk.log();
  // The project is there and its scene not yet: the view is still empty.
  const std::optional<test::ScreenPicture> building = desk.screen();
  ASSERT_TRUE(building);

  // Until the view shows the cabinets (the middle of the 3D area changes), every request is
  // answered within a few frames, not after the build.
  Clock::duration slowest{};
  bool shown = false;
  const Clock::time_point until = Clock::now() + 600s;
  while (!shown && Clock::now() < until) {
    const Clock::time_point asked = Clock::now();
    const std::string answer = desk.ask(info);
    slowest = std::max(slowest, Clock::now() - asked);
    EXPECT_NE(answer.find(R"("name":"big")"), std::string::npos) << answer;
    const std::optional<test::ScreenPicture> now = desk.screen();
    shown = now && test::differing_in(*building, *now, 600, 350, 1000, 650) > 20'000;
    std::this_thread::sleep_for(500ms);
  }
  EXPECT_TRUE(shown) << "the view never showed the project";
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count(), 5'000)
      << "the window answered only after its scene was built";
}

}  // namespace large_project
}  // namespace velk
