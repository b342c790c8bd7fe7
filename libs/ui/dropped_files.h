#pragma once
// The files dropped on the window in this frame: the native window hands them in before the
// frame, the panels that take files read them while they draw.
#include <filesystem>
#include <vector>

namespace velk::ui {

void set_dropped_files(std::vector<std::filesystem::path> paths);
const std::vector<std::filesystem::path>& dropped_files();

}  // namespace velk::ui
