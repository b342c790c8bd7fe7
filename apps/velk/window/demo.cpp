/*
 * Saves pictures of the window as PNG files and plays the scripted chat demo, advancing one step
 * per frame. Both step functions ask the window for a picture and poll for its arrival, in the
 * same call or a later one. The demo keeps its timers in app.demo, where demo_step starts the
 * pauses that demo_typing_step waits out. Recorded pictures leave as frame jobs;
 * start_frame_writer runs one on a detached thread and counts it in `running_writers`, which
 * wait_for_frame_writers watches.
 */
#include "velk/window/demo.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <system_error>
#include <thread>

#include "app/chat/chat_state.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "app/app.h"
#include "app/chat/chat_session.h"
#include "app/three_d_view.h"
#include "core/util/utf8.h"
#include "velk/window/window_commands.h"

namespace velk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string frame_file_name(std::uint32_t number) { return fmt::format("{:05}.png", number); }

// The pixel data must hold width × height × 4 bytes, as the loops index it by the stated size.
ui::Picture halve_picture(const ui::Picture& p) {
  if (p.width < 2000) return p;
  ui::Picture out;
  out.width = p.width / 2;
  out.height = p.height / 2;
  out.rgba.resize(std::size_t{out.width} * out.height * 4);
  const std::size_t row = std::size_t{p.width} * 4;
  for (std::uint32_t y = 0; y < out.height; ++y) {
    const std::uint8_t* top = &p.rgba[std::size_t{2 * y} * row];
    const std::uint8_t* bottom = top + row;
    std::uint8_t* dst = &out.rgba[std::size_t{y} * out.width * 4];
    for (std::uint32_t x = 0; x < out.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        // `a` and `b` are one channel of two neighbouring pixels. With a width of 2001, x ends at
        // 999, so the last column read is 1999.
        const std::size_t a = std::size_t{2 * x} * 4 + c, b = a + 4;
        // The sum is formed in int, where four times 255 fits, and the division drops the
        // remainder: 1 + 2 + 3 + 4 gives 2.
        dst[std::size_t{x} * 4 + c] = static_cast<std::uint8_t>((top[a] + top[b] + bottom[a] + bottom[b]) / 4);
      }
    }
  }
  return out;
}

namespace {
struct PngSink {
  std::FILE* file;
  bool failed = false;
};

// The encoder calls this for each chunk and takes no result back, so a failure is kept in the
// sink. Later chunks are then skipped, which also keeps them from replacing the errno of the
// failed write.
void write_to_sink(void* context, void* data, int size) {
  auto* sink = static_cast<PngSink*>(context);
  if (!sink->failed && std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != std::size_t(size)) {
    sink->failed = true;
  }
}

std::string system_error_text(int error) { return std::error_code(error, std::generic_category()).message(); }
}  // namespace

Status write_png_file(const fs::path& path, const ui::Picture& picture) {
  // The encoder gets only a pointer and a row length, so the size has to match exactly before it
  // reads.
  if (picture.width == 0 || picture.height == 0 ||
      picture.rgba.size() != std::size_t{picture.width} * picture.height * 4) {
    return std::unexpected(fmt::format("{}: {}", path.string(), translate(msg("the picture is empty"))));
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::unexpected(fmt::format("{}: {}", path.string(), system_error_text(errno)));
  char buffer[8192];
  // The buffer must be set before the first write and outlive the open file; the file is closed
  // before this function returns.
  std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
  PngSink sink{file};
  const int encoded = stbi_write_png_to_func(write_to_sink, &sink, int(picture.width), int(picture.height), 4,
                                             picture.rgba.data(), int(picture.width) * 4);
  // errno is taken before fclose can change it. Buffered bytes may reach the disk only in fclose,
  // so its result counts as a write error too, with EIO standing in where errno is 0.
  int error = sink.failed ? errno : 0;
  if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  if (!encoded) return std::unexpected(fmt::format("{}: {}", path.string(), translate(msg("the PNG encoder failed"))));
  if (sink.failed || error != 0) {
    return std::unexpected(fmt::format("{}: {}", path.string(), system_error_text(error ? error : EIO)));
  }
  return {};
}

void record_frame_thread(FrameJob job) {
  if (!job.picture) return;
  const ui::Picture picture = halve_picture(*job.picture);
  const fs::path first = job.folder / frame_file_name(job.first);
  // The links below need this file, so a failed write ends the job.
  if (Status written = write_png_file(first, picture); !written) {
    std::cerr << "record: " << written.error() << '\n';
    return;
  }
  // The second condition stops at the 32-bit wrap: from 4294967294 with a count of 4, only
  // 4294967295 is linked.
  for (std::uint32_t i = 1; i < job.count && job.first + i > job.first; ++i) {
    std::error_code ec;
    fs::create_hard_link(first, job.folder / frame_file_name(job.first + i), ec);
  }
}

namespace {
std::atomic<int> running_writers{0};
}

void start_frame_writer(FrameJob job) {
  // Raised before the thread exists, so a wait that begins right after this call already sees the
  // writer. It falls again only when the job is done.
  ++running_writers;
  std::thread([job = std::move(job)]() mutable {
    record_frame_thread(std::move(job));
    --running_writers;
  }).detach();
}

// Detached threads cannot be joined, so the count is polled every 10 ms. It is looked at before
// the clock, so with no writer left the answer is true even for a zero timeout.
bool wait_for_frame_writers(std::chrono::steady_clock::duration timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (running_writers > 0) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

void screenshot_step(App& app, WindowCommands& window) {
  if (!app.screenshot_path) return;
  // The frames are counted from the first that can show the views' scenes.
  if (view_builds_pending(app)) {
    // This frame is not counted, but another is asked for so that the wait goes on.
    window.request_repaint(std::chrono::milliseconds(50));
    return;
  }
  ++app.frame_counter;
  // Frame 0 would ask for nothing and keep the window open for ever.
  if (app.frame_counter == std::max<std::uint32_t>(app.screenshot_frame, 1)) {
    window.request_screenshot();
    app.screenshot_asked_at = app.frame_counter;
  }
  // A picture that has arrived wins over the timeout. Asked for in frame 5, it is given up in
  // frame 305.
  if (std::optional<ui::Picture> picture = window.take_screenshot_event()) {
    if (Status written = write_png_file(*app.screenshot_path, *picture); !written) {
      std::cerr << "screenshot: " << written.error() << '\n';
      app.exit_status = 1;
    }
    window.close();
  } else if (app.screenshot_asked_at && app.frame_counter - *app.screenshot_asked_at >= screenshot_patience_frames) {
    std::cerr << "screenshot: "
              << translate(fmt::format(msg("no picture of the window arrived in {} frames"), screenshot_patience_frames))
              << '\n';
    app.exit_status = 1;
    window.close();
  }
  // The counter moves only when a frame is drawn, so the next one is requested at once.
  window.request_repaint(0ms);
}

std::size_t demo_prefix_length(std::string_view text, std::uint32_t characters) {
  std::size_t at = 0;
  // Each round moves on by one decoded character, so the cut never falls inside a well-formed one:
  // "Шкаф" with 1 gives 2 bytes.
  for (std::uint32_t i = 0; i < characters && at < text.size(); ++i) at += decode_utf8(text, at).length;
  return std::min(at, text.size());
}

void demo_typing_step(App& app, std::chrono::steady_clock::time_point now) {
  DemoState& demo = app.demo;
  if (!chat_busy(app) && demo.next_step_time && now >= *demo.next_step_time) {
    if (!demo.texts.empty()) {
      const std::string& text = demo.texts.front();
      const std::size_t typed_bytes = demo_prefix_length(text, demo.typed);
      if (typed_bytes < text.size()) {
        ++demo.typed;
        set_chat_input(app.chat->session, text.substr(0, demo_prefix_length(text, demo.typed)));
        // Counted from now and not from the time that was due, so a slow frame delays the typing
        // instead of bunching characters.
        demo.next_step_time = now + 45ms;
      } else {
        // The input is set to the whole text once more, so that exactly this text is sent. `text`
        // refers to the front of the queue and must not be used after pop_front.
        set_chat_input(app.chat->session, text);
        send_chat_message(app);
        demo.texts.pop_front();
        demo.typed = 0;
        demo.next_step_time.reset();
      }
    } else if (!demo.end_time) {
      demo.end_time = now + 6s;
    }
  }
  // Every answer is followed by a fresh pause before the next text.
  if (chat_busy(app)) demo.next_step_time.reset();
}

void demo_step(App& app, WindowCommands& window, std::chrono::steady_clock::time_point now,
               const std::function<void(FrameJob)>& start_writer) {
  DemoState& demo = app.demo;
  if (!demo.active()) return;
  if (!demo.start_time) demo.start_time = now;
  // An empty time means a pause has to start. It is emptied after a send and on each frame of a
  // running turn, so the 2.5 s run from the first frame after the answer.
  if (!demo.next_step_time) demo.next_step_time = now + 2500ms;
  demo_typing_step(app, now);
  // A grown model is fitted into the 3D view again.
  const std::size_t parts = active_document(app).job.parts.size();
  // Any change of the count asks for a new fit, a fall included.
  if (parts != demo.last_part_count) {
    demo.last_part_count = static_cast<std::uint32_t>(parts);
    app.three_d_view.fitted = false;
  }

  if (demo.record_folder) {
    const double elapsed = std::chrono::duration<double>(now - *demo.start_time).count();
    // Frame n is due at n tenths of a second, and no second picture is asked for while one is on
    // its way.
    if (!demo.picture_requested && elapsed * 10 >= demo.next_frame) {
      window.request_screenshot();
      demo.picture_requested = true;
    }
    if (std::optional<ui::Picture> picture = window.take_screenshot_event()) {
      demo.picture_requested = false;
      // Clamped because converting a double beyond the 32-bit range is undefined. At 0.35 s with
      // frame 0 next, n is 3 and the picture covers frames 0 to 2; a picture covers at least one
      // frame, however early it comes.
      const double tenths = std::clamp(elapsed * 10, 0.0, 4294967295.0);
      const auto n = static_cast<std::uint32_t>(tenths);
      const std::uint32_t count = std::max<std::uint32_t>(n >= demo.next_frame ? n - demo.next_frame : 0, 1);
      start_writer(FrameJob{*demo.record_folder, std::make_shared<const ui::Picture>(std::move(*picture)),
                            demo.next_frame, count});
      demo.next_frame += count;
    }
  }

  // Only a recording closes the window. The fresh state is no longer active, so later calls return
  // at the top.
  if (demo.end_time && now >= *demo.end_time) {
    if (demo.record_folder) window.close();
    demo = DemoState{};
    return;
  }
  window.request_repaint(50ms);
}

}  // namespace velk
