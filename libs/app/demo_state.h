#pragma once
// The scripted demo and the frame recording: what the App keeps of them between frames.
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velk {

struct DemoState {
  using Instant = std::chrono::steady_clock::time_point;
  std::deque<std::string> texts;  // chat texts still to type, front first
  std::optional<std::filesystem::path> record_folder;
  std::optional<Instant> next_step_time, end_time, start_time;
  std::uint32_t typed = 0;
  std::uint32_t last_part_count = 0;
  std::uint32_t next_frame = 0;
  bool picture_requested = false;

  bool active() const { return !texts.empty() || record_folder.has_value(); }
};

// Creates the record folder with its parents (a failure is left to the frame writer to report).
DemoState new_demo_state(std::vector<std::string> texts, std::optional<std::filesystem::path> record_folder);

}  // namespace velk
