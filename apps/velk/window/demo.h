#pragma once
// Screenshots, the scripted demo and frame recording: the state they keep in the App, the steps
// the frame runs, and the PNG writing they share.
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo_state.h"
#include "core/util/result.h"
#include "ui/picture.h"

namespace velk {

struct App;
class WindowCommands;

// One recorded picture standing for `count` consecutive frame numbers from `first`.
struct FrameJob {
  std::filesystem::path folder;
  std::shared_ptr<const ui::Picture> picture;
  std::uint32_t first = 0;
  std::uint32_t count = 1;
};

// "{:05}.png".
std::string frame_file_name(std::uint32_t number);

// Halved (2 × 2 pixels averaged, an odd last column or row dropped) when 2000 pixels wide or more.
ui::Picture halve_picture(const ui::Picture& picture);

// The picture as an 8-bit RGBA PNG; the error as "path: reason".
Status write_png_file(const std::filesystem::path& path, const ui::Picture& picture);

// Writes the job's first frame and links the rest to it; errors go to standard error as
// "record: …".
void record_frame_thread(FrameJob job);

// A picture asked for this many frames ago that has not arrived ends the window with status 1.
inline constexpr std::uint32_t screenshot_patience_frames = 300;

// The screenshot step of each frame while a screenshot is pending: asks for the picture at its
// frame number (0 counts as 1), writes it when it arrives and closes the window.
void screenshot_step(App& app, WindowCommands& window);

// The bytes of the text's first `characters` characters (UTF-8), at most the whole text.
std::size_t demo_prefix_length(std::string_view text, std::uint32_t characters);

// Types the front demo text into the chat input, a character per step once the pause is over, and
// sends it when it stands whole; with no text left, sets the end 6 s on. Nothing is typed while a
// turn runs, and each answer is followed by a fresh pause.
void demo_typing_step(App& app, std::chrono::steady_clock::time_point now);

// The demo and recording drive of each frame: typing, fitting a grown model, the recorded pictures
// and the end. `start_writer` runs a frame job (on a detached thread in the window).
void demo_step(App& app, WindowCommands& window, std::chrono::steady_clock::time_point now,
               const std::function<void(FrameJob)>& start_writer);

// Runs a frame job on a thread of its own, not waited for.
void start_frame_writer(FrameJob job);

// Waits up to the timeout for the frame writers still running, so that closing the window does not
// cut the last pictures off half written; true when none is left.
bool wait_for_frame_writers(std::chrono::steady_clock::duration timeout);

}  // namespace velk
