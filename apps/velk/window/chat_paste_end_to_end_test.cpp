// A picture pasted into the chat from the X clipboard, in the real window under an X server of its
// own: xclip owns the clipboard, xdotool holds Ctrl+V down and types, a stand-in provider on
// 127.0.0.1 receives the message.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "assistant/testing/mock_server.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using assistant::testing::MockServer;

// The X session: the clipboard's owner, the window, a click into the chat's input box (the start
// page's chat panel, bottom right of the 1400 × 900 window), Ctrl+V held for 1.5 s, a word and
// Enter; then it waits for the test's "done" file and ends the window.
constexpr const char* paste_session = R"(
command -v xclip >/dev/null && command -v xdotool >/dev/null || exit 77
xclip -selection clipboard -t image/png -i picture.png
"$VELK" &
window=$!
xdotool search --sync --name '^VELK$' >/dev/null
sleep 2
xdotool mousemove 1180 815 click 1
sleep 0.5
xdotool keydown ctrl+v
sleep 1.5
xdotool keyup ctrl+v
sleep 0.5
xdotool type --delay 40 Look
xdotool key Return
for i in $(seq 300); do [ -e done ] && break; sleep 0.1; done
kill $window
wait $window
exit 0
)";

TEST(ChatPasteEndToEnd, CtrlVHeldDownAttachesTheClipboardsPictureOnce) {
#ifndef VELK_XVFB_RUN
  GTEST_SKIP() << "no xvfb-run";
#else
  MockServer server{[](std::size_t, const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"choices":[{"finish_reason":"stop","message":{"role":"assistant","content":"A wall."}}],)"
                    R"("usage":{"prompt_tokens":9,"completion_tokens":2}})",
                    "application/json");
  }};
  test::TestFolder dir;
  std::vector<std::uint8_t> rgba(64 * 48 * 4, 180);
  ASSERT_TRUE(stbi_write_png((dir / "picture.png").c_str(), 64, 48, 4, rgba.data(), 64 * 4));
  test::make_file(dir / "config/velk/ai.json",
                  fmt::format(R"({{"provider":"openai","base_url":"{}"}})", server.url("/v1")));

  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("OPENAI_API_KEY", "sk-paste", 1);
    ::setenv("VELK", VELK_BINARY, 1);
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    if (err < 0 || null < 0 || ::dup2(null, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    const std::string display = std::to_string(100 + (::getpid() + 211) % 800);
    ::execl(VELK_XVFB_RUN, VELK_XVFB_RUN, "-a", "-n", display.c_str(), "-s", "-screen 0 1600x1000x24", "sh", "-c",
            paste_session, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The message arrives after the session typed it; then the session may end.
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (server.count() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(50ms);
  test::make_file(dir / "done");
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  const int status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  if (status == 77) GTEST_SKIP() << "no xclip or xdotool";
  ASSERT_EQ(status, 0) << test::read_file(dir / ".stderr");

  const std::vector<assistant::testing::Recorded> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u) << test::read_file(dir / ".stderr");
  const std::string& body = requests[0].body;
  std::size_t pictures = 0;
  for (std::size_t at = body.find("data:image/jpeg;base64,"); at != std::string::npos;
       at = body.find("data:image/jpeg;base64,", at + 1)) {
    ++pictures;
  }
  EXPECT_EQ(pictures, 1u);  // once, however long Ctrl+V was held
  // The typed word went with it (a key xdotool typed may be lost on a loaded machine).
  EXPECT_NE(body.find(R"(,"type":"text"}],"role":"user")"), std::string::npos);
#endif
}

}  // namespace
}  // namespace velk
