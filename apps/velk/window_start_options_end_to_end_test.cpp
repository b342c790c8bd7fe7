// The window's start options as a user types them: the built window under the test's X server,
// asked over its socket what it opened.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/util/testing/test_folder.h"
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

}  // namespace window_start_options
}  // namespace velk
