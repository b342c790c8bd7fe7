#include "ui/dropped_files.h"

namespace velk::ui {

namespace {
// The interface thread's; a frame's drops are replaced by the next frame's.
thread_local std::vector<std::filesystem::path> frame_drops;
}  // namespace

void set_dropped_files(std::vector<std::filesystem::path> paths) { frame_drops = std::move(paths); }
const std::vector<std::filesystem::path>& dropped_files() { return frame_drops; }

}  // namespace velk::ui
