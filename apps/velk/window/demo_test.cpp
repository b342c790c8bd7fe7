#include "velk/window/demo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>

#include "app/app.h"
#include "app/chat/chat_session.h"
#include "app/chat/chat_state.h"
#include "core/util/testing/test_folder.h"
#include "velk/window/window_commands.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::TestFolder;

// All four channels get the value, alpha included.
ui::Picture filled(std::uint32_t w, std::uint32_t h, std::uint8_t value) {
  return {w, h, std::vector<std::uint8_t>(std::size_t{w} * h * 4, value)};
}

// Counts what the steps ask of the window; pictures arrive when the test hands them in.
struct FakeWindow final : WindowCommands {
  int screenshots_asked = 0, closes = 0;
  std::deque<ui::Picture> arriving;
  void request_screenshot() override { ++screenshots_asked; }
  // Hands out one picture per call, oldest first; an empty queue plays a frame in which none has
  // arrived.
  std::optional<ui::Picture> take_screenshot_event() override {
    if (arriving.empty()) return std::nullopt;
    ui::Picture p = std::move(arriving.front());
    arriving.pop_front();
    return p;
  }
  void close() override { ++closes; }
  bool close_requested() const override { return false; }
  void cancel_close() override {}
  // Ignored, because the tests decide themselves when the next step runs.
  void request_repaint(std::chrono::steady_clock::duration) override {}
};

TEST(HalvePicture, HalvesOnlyWidePictures) {
  // 1999 is the widest picture left as it is; 2000 is halved, and its 1001 rows become 500.
  EXPECT_EQ(halve_picture(filled(1999, 3, 7)), filled(1999, 3, 7));
  const ui::Picture half = halve_picture(filled(2000, 1001, 9));
  EXPECT_EQ(half.width, 1000u);
  EXPECT_EQ(half.height, 500u);

  // Each channel is the four pixels' sum divided by 4, the rest dropped; the odd row is dropped.
  ui::Picture p = filled(2001, 3, 0);
  // Each row is one pixel of the top-left block, each column a channel. The sums 10, 42, 806 and
  // 510 divided by 4 give 2, 10, 201 and 127.
  const std::uint8_t corners[4][4] = {{1, 10, 200, 255}, {2, 10, 201, 255}, {3, 11, 202, 0}, {4, 11, 203, 0}};
  // Byte offsets of the block: two neighbours in the first row, then the same two one row of 2001
  // pixels further on.
  const std::size_t at[4] = {0, 4, 2001 * 4, 2001 * 4 + 4};
  for (int i = 0; i < 4; ++i) std::copy(corners[i], corners[i] + 4, p.rgba.begin() + at[i]);
  const ui::Picture h = halve_picture(p);
  EXPECT_EQ(h.height, 1u);
  EXPECT_EQ(std::vector<std::uint8_t>(h.rgba.begin(), h.rgba.begin() + 4), (std::vector<std::uint8_t>{2, 10, 201, 127}));
}

TEST(WritePngFile, WritesRgbaAndReportsThePath) {
  TestFolder dir;
  ui::Picture p = filled(3, 2, 0);
  // The first pixel's red and the second one's alpha differ from the rest, so swapped channels or
  // a lost alpha would show after decoding.
  p.rgba[0] = 250;
  p.rgba[7] = 128;
  ASSERT_TRUE(write_png_file(dir / "a.png", p));
  EXPECT_EQ(ui::decode_picture(test::read_file(dir / "a.png")), p);

  // The folder "no" does not exist, so opening the file fails and the system's reason follows the
  // path.
  const Status missing = write_png_file(dir / "no/a.png", p);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), (dir / "no/a.png").string() + ": No such file or directory");
  EXPECT_FALSE(write_png_file(dir / "empty.png", ui::Picture{}));
}

TEST(RecordFrameThread, WritesTheFirstFrameAndLinksTheRest) {
  TestFolder dir;
  auto picture = std::make_shared<const ui::Picture>(filled(4, 4, 100));
  // First 3 and count 4 cover the numbers 3 to 6. The file then has four names, which is what the
  // link count shows.
  record_frame_thread({dir.path(), picture, 3, 4});
  struct stat first {};
  ASSERT_EQ(::stat((dir / "00003.png").c_str(), &first), 0);
  EXPECT_EQ(first.st_nlink, 4u);
  for (const char* name : {"00004.png", "00005.png", "00006.png"}) {
    struct stat s {};
    ASSERT_EQ(::stat((dir / name).c_str(), &s), 0) << name;
    // The same inode means a hard link and not a copy.
    EXPECT_EQ(s.st_ino, first.st_ino) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "00007.png"));

  record_frame_thread({dir / "missing", picture, 0, 3});  // cannot write: no links either
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // The width of 5 is a minimum, so a sixth digit is kept.
  EXPECT_EQ(frame_file_name(100000), "100000.png");
}

TEST(ScreenshotStep, AsksAtItsFrameWritesAndCloses) {
  TestFolder dir;
  struct Case {
    std::uint32_t frame;
    std::uint32_t asked_in;
  };
  // The cases cover the first frame, 0 counting as 1, and a later frame.
  for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{5, 5}}) {
    App app;
    app.screenshot_path = dir / "shot.png";
    app.screenshot_frame = c.frame;
    FakeWindow window;
    std::uint32_t asked_in = 0;
    for (std::uint32_t f = 1; f <= 8 && window.closes == 0; ++f) {
      // The picture comes two frames after the request: asked for in frame 5, it arrives in frame
      // 7, within the loop's 8. Testing `asked_in` for zero keeps one from arriving in frame 2
      // before any request.
      if (f == asked_in + 2 && asked_in) window.arriving.push_back(filled(2, 2, 50));
      screenshot_step(app, window);
      if (window.screenshots_asked == 1 && !asked_in) asked_in = f;
    }
    EXPECT_EQ(asked_in, c.asked_in) << c.frame;
    // The frames between request and picture must not ask again.
    EXPECT_EQ(window.screenshots_asked, 1);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(app.exit_status, 0);
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    // Removed so that the next case cannot pass on this file.
    fs::remove(dir / "shot.png");
  }
}

TEST(ScreenshotStep, NoPictureOrNoFileIsAFailure) {
  TestFolder dir;
  {
    App app;
    app.screenshot_path = dir / "shot.png";
    FakeWindow window;
    std::uint32_t frames = 0;
    // The limit ends the test even if the step never closes the window.
    while (window.closes == 0 && frames < 1000) {
      screenshot_step(app, window);
      ++frames;
    }
    // The frame number is left at its default here; the request falls in frame 5 and the patience
    // runs out 300 frames later.
    EXPECT_EQ(frames, 5 + screenshot_patience_frames);
    EXPECT_EQ(app.exit_status, 1);
  }
  {
    App app;
    app.screenshot_path = dir / "no/shot.png";
    app.screenshot_frame = 1;
    FakeWindow window;
    // Queued before the request, so a single call asks, takes the picture and fails to write it.
    // The window closes all the same, with status 1.
    window.arriving.push_back(filled(2, 2, 1));
    screenshot_step(app, window);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(app.exit_status, 1);
  }
}

TEST(DemoStep, RecordsTenPicturesASecondAndEndsItself) {
  TestFolder dir;
  App app;
  app.demo = new_demo_state({}, dir / "take/a");
  EXPECT_TRUE(fs::is_directory(dir / "take/a"));
  FakeWindow window;
  std::vector<FrameJob> jobs;
  // Keeps the jobs for inspection where the window would start a thread.
  auto keep = [&](FrameJob job) { jobs.push_back(std::move(job)); };
  const auto t0 = std::chrono::steady_clock::time_point(100s);

  demo_step(app, window, t0, keep);
  EXPECT_EQ(window.screenshots_asked, 1);  // frame 0 is due at once
  demo_step(app, window, t0 + 100ms, keep);
  EXPECT_EQ(window.screenshots_asked, 1);  // one request at a time

  // A picture arriving 0.35 s in stands for frames 0, 1 and 2.
  window.arriving.push_back(filled(2, 2, 1));
  // The step decides on a request before it takes the arrived picture, so the next request has to
  // wait for the following call, at 0.36 s.
  demo_step(app, window, t0 + 350ms, keep);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].first, 0u);
  EXPECT_EQ(jobs[0].count, 3u);
  EXPECT_EQ(jobs[0].folder, dir / "take/a");
  demo_step(app, window, t0 + 360ms, keep);
  EXPECT_EQ(window.screenshots_asked, 2);  // frame 3 is due at 0.3 s

  // With no texts the end is set at the first step 2.5 s in, for 6 s later.
  demo_step(app, window, t0 + 2500ms, keep);
  // One millisecond before the end at 2.5 s + 6 s, so the window must still be open.
  demo_step(app, window, t0 + 8499ms, keep);
  EXPECT_EQ(window.closes, 0);
  demo_step(app, window, t0 + 8500ms, keep);
  EXPECT_EQ(window.closes, 1);
  // The finished demo has put a fresh state in place of its own.
  EXPECT_FALSE(app.demo.active());
}

TEST(DemoStep, TypesEachCharacterAfterThePauseThenSends) {
  TestFolder dir;
  App app;
  app.demo = new_demo_state({"Add a wardrobe, now!"}, dir.path());  // 20 characters
  FakeWindow window;
  auto none = [](FrameJob) {};
  const auto t0 = std::chrono::steady_clock::time_point(100s);
  std::optional<std::chrono::milliseconds> sent_at;
  std::vector<std::string> inputs;
  // Frames 50 ms apart outlast the 45 ms between characters, so each frame from 2.5 s on types
  // one. The last comes at 3450 ms and the send at 3500 ms.
  for (auto t = 0ms; t <= 6000ms && !sent_at; t += 50ms) {
    demo_step(app, window, t0 + t, none);
    // Only changes are kept, so the list shows each state of the input once.
    if (inputs.empty() || inputs.back() != app.chat->session.input) inputs.push_back(app.chat->session.input);
    // A text leaves the queue when it is sent, which makes the empty queue the sign of the send.
    if (app.demo.texts.empty()) sent_at = t;
  }
  ASSERT_TRUE(sent_at);
  // One character a frame at most, frames every 50 ms: the 20th at 2.5 s + 19 × 50 ms, sent in the next.
  EXPECT_GE(*sent_at, 2500ms + 20 * 45ms);
  EXPECT_EQ(*sent_at, 2500ms + 20 * 50ms);
  ASSERT_EQ(inputs.size(), 21u);  // empty, then one more character each step
  EXPECT_EQ(inputs[1], "A");
  EXPECT_EQ(inputs[20], "Add a wardrobe, now!");
  // Without a key nothing runs: the notice says why and the end follows after the pause.
  EXPECT_FALSE(chat_busy(app));
  EXPECT_TRUE(app.chat->settings_shown);
  std::optional<std::chrono::milliseconds> end_set_at;
  auto t = *sent_at;
  // The send at 3500 ms starts the pause at 3550 ms, which sets the end at 6050 ms for 12050 ms.
  // The limit of 20 s only guards against a demo that never ends.
  for (t += 50ms; app.demo.active() && t <= *sent_at + 20s; t += 50ms) {
    demo_step(app, window, t0 + t, none);
    if (!end_set_at && app.demo.end_time) {
      end_set_at = t;
      EXPECT_EQ(*app.demo.end_time, t0 + t + 6s);
    }
  }
  // The pause starts at the first frame after the send.
  EXPECT_EQ(end_set_at, *sent_at + 50ms + 2500ms);
  // The loop adds 50 ms once more after the last step, hence the subtraction.
  EXPECT_EQ(t - 50ms, *end_set_at + 6s);
  EXPECT_FALSE(app.demo.active());
  EXPECT_EQ(window.closes, 1);
}

TEST(DemoStep, TypesWholeCharactersAndRefitsAGrownModel) {
  // Each of these four letters takes two bytes in UTF-8, so asking for 9 characters stops at all 8
  // bytes.
  EXPECT_EQ(demo_prefix_length("Шкаф", 0), 0u);
  EXPECT_EQ(demo_prefix_length("Шкаф", 1), 2u);
  EXPECT_EQ(demo_prefix_length("Шкаф", 9), 8u);
  EXPECT_EQ(demo_prefix_length("a\xff", 2), 2u);  // an ill-formed byte is one character

  App app;
  // Without a folder nothing is recorded; only typing and fitting take part.
  app.demo = new_demo_state({"x"}, std::nullopt);
  app.three_d_view.fitted = true;
  FakeWindow window;
  auto none = [](FrameJob) {};
  const auto t0 = std::chrono::steady_clock::time_point(100s);
  demo_step(app, window, t0, none);
  EXPECT_TRUE(app.three_d_view.fitted);  // no parts, as before
  // The parts are added directly, as if a command had built them, and the count goes from 0 to 3.
  active_document(app).job.parts.resize(3);
  demo_step(app, window, t0 + 50ms, none);
  EXPECT_FALSE(app.three_d_view.fitted);
  EXPECT_EQ(app.demo.last_part_count, 3u);
  // Set by hand as if the view had been fitted; with the count still at 3 the next step must leave
  // it alone.
  app.three_d_view.fitted = true;
  demo_step(app, window, t0 + 100ms, none);
  EXPECT_TRUE(app.three_d_view.fitted);
}

}  // namespace
}  // namespace velk
