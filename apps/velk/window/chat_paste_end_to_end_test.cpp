// A picture pasted into the chat from the X clipboard, in the real window under an X server of its
// own: xclip owns the clipboard, xdotool holds Ctrl+V down and types, a stand-in provider on
// 127.0.0.1 receives the message.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image_write.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assistant/testing/mock_server.h"
#include "core/util/testing/own_x_server.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/wait_until.h"
#include "core/util/testing/x_session.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using assistant::testing::MockServer;

TEST(ChatPasteEndToEnd, CtrlVHeldDownAttachesTheClipboardsPictureOnce) {
  test::OwnXServer display("1600x1000x24");
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb";
  test::TestFolder dir;
  const fs::path log = dir / "log";
  if (test::run_program({"sh", "-c", "command -v xclip && command -v xdotool && command -v xwd"}, {}, log) != 0)
    GTEST_SKIP() << "no xclip, xdotool or xwd";
  MockServer server{[](std::size_t, const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"choices":[{"finish_reason":"stop","message":{"role":"assistant","content":"A wall."}}],)"
                    R"("usage":{"prompt_tokens":9,"completion_tokens":2}})",
                    "application/json");
  }};
  std::vector<std::uint8_t> rgba(64 * 48 * 4, 180);
  ASSERT_TRUE(stbi_write_png((dir / "picture.png").c_str(), 64, 48, 4, rgba.data(), 64 * 4));
  test::make_file(dir / "config/velk/ai.json",
                  fmt::format(R"({{"provider":"openai","base_url":"{}"}})", server.url("/v1")));
  // A runtime folder of its own: the window's link socket is not another test window's.
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  const std::vector<std::string> env{"DISPLAY=" + display.name(), "XDG_RUNTIME_DIR=" + (dir / "run").string(),
                                     "XDG_CONFIG_HOME=" + (dir / "config").string(), "OPENAI_API_KEY=sk-paste"};
  const auto xdotool = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return test::run_program(args, env, log);
  };

  ASSERT_EQ(test::run_program({"xclip", "-selection", "clipboard", "-t", "image/png", "-i", (dir / "picture.png").string()},
                              env, log),
            0)
      << test::read_file(log);
  const pid_t velk = test::start_program({VELK_BINARY}, env, log);
  ASSERT_NE(velk, 0);
  // Up when the first frame is drawn: the menu bar's panel is no longer the empty screen's black.
  // (Mesa's software drawing may put the frame narrower on the screen than the window is; the
  // window's own coordinates, which xdotool uses, are not changed by that.)
  const bool drawn = test::wait_until(
      [&] {
        const std::optional<test::ScreenPicture> p = test::take_screen_picture(env, dir.path(), log);
        return p && p->width >= 1400 && p->at(300, 45)[0] + p->at(300, 45)[1] > 20;
      },
      60s);
  std::this_thread::sleep_for(1s);  // the start-up's late frames
  if (drawn) {
    // The start page's chat input box, bottom right of the 1400 × 900 window.
    xdotool({"mousemove", "1180", "815", "click", "1"});
    std::this_thread::sleep_for(500ms);
    xdotool({"keydown", "ctrl+v"});
    std::this_thread::sleep_for(1500ms);
    xdotool({"keyup", "ctrl+v"});
    std::this_thread::sleep_for(500ms);
    xdotool({"type", "--delay", "40", "Look"});
    // On a loaded machine a key may be lost; Enter again sends what waits in the box, and an
    // empty box sends nothing.
    for (int tries = 0; tries < 4 && server.count() == 0; ++tries) {
      xdotool({"key", "Return"});
      test::wait_until([&] { return server.count() > 0; }, 15s);
    }
  }
  ::kill(velk, SIGTERM);
  ::waitpid(velk, nullptr, 0);
  ASSERT_TRUE(drawn) << test::read_file(log);

  const std::vector<assistant::testing::Recorded> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u) << test::read_file(log);
  const std::string& body = requests[0].body;
  std::size_t pictures = 0;
  for (std::size_t at = body.find("data:image/jpeg;base64,"); at != std::string::npos;
       at = body.find("data:image/jpeg;base64,", at + 1)) {
    ++pictures;
  }
  EXPECT_EQ(pictures, 1u);  // once, however long Ctrl+V was held
  // The typed word went with it (a key xdotool typed may be lost on a loaded machine).
  EXPECT_NE(body.find(R"(,"type":"text"}],"role":"user")"), std::string::npos);
}

}  // namespace
}  // namespace velk
