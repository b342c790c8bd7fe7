// The window's start options as a user types them: the built window under the test's X server,
// asked over its socket what it opened.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "core/util/testing/test_folder.h"
#include "core/util/testing/x_session.h"
#include "velk/testing/window_desk.h"

namespace velk {
namespace window_start_options {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An option that takes no value leaves the file name after it to be opened, wherever it stands.
TEST(WindowStartOptionsEndToEnd, AFileAfterAFlagIsOpened) {
  test::Desk desk;
  if (!desk.has_display()) GTEST_SKIP() << "no Xvfb";
  const fs::path folder = desk.dir() / "work";
  test::make_file(folder / "model.velk", R"({"format":"velk/2","name":"model"})");
  for (const std::string args : {"--quad model.velk", "--open model.velk", "model.velk --quad"}) {
    SCOPED_TRACE(args);
    ASSERT_TRUE(desk.start_window(folder, args)) << desk.log();
    EXPECT_EQ(desk.ask(test::window_request("window.info")),
              fmt::format(R"({{"ok":{{"dirty":false,"editable":true,"name":"model","path":"{}"}}}})",
                          (folder / "model.velk").string()));
    desk.end_window();
  }
}

// A file named with a tab opens in that tab: the file read meanwhile does not turn the view back to
// 3D. The tab's button in the toolbar shows as it does once the user chose that tab by its key.
TEST(WindowStartOptionsEndToEnd, AFileNamedWithATabOpensInThatTab) {
  test::Desk desk;
  if (!desk.can_drive()) GTEST_SKIP() << "no Xvfb with xdotool";
  const fs::path folder = desk.dir() / "work";
  test::make_file(folder / "model.velk",
                  R"({"format":"velk/2","name":"model","materials":[{"name":"Chipboard 16","thickness":16}],)"
                  R"("cabinets":[{"id":3,"name":"W","width":600,"height":720,"depth":560,"material":"Chipboard 16"}]})");
  // The toolbar's row, where the shown tab's button is lit.
  const auto toolbar = [&] {
    EXPECT_TRUE(desk.drawn(30s)) << desk.log();
    std::this_thread::sleep_for(1s);
    return desk.screen();
  };
  ASSERT_TRUE(desk.start_window(folder, "model.velk --tab front")) << desk.log();
  const std::optional<test::ScreenPicture> asked = toolbar();
  ASSERT_TRUE(desk.start_window(folder, "model.velk")) << desk.log();
  const std::optional<test::ScreenPicture> plain = toolbar();
  desk.press("ctrl+2");
  const std::optional<test::ScreenPicture> chosen = toolbar();
  desk.end_window();
  ASSERT_TRUE(asked && plain && chosen);
  EXPECT_GT(test::differing_in(*asked, *plain, 0, 0, 1000, 32), 100) << "the window opened in the 3D tab";
  EXPECT_LT(test::differing_in(*asked, *chosen, 0, 0, 1000, 32), 10);
}

}  // namespace window_start_options
}  // namespace velk
