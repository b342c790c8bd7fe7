#pragma once
// The window's start-up: the options after the command word's place, read into the App.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/app.h"

namespace velk {

// The entry right after the first occurrence of `option`; none when it is missing or last.
std::optional<std::string> window_option_value(std::span<const std::string> args, std::string_view option);

// The entries that do not begin with "--" and do not follow one that does: the files to open.
std::vector<std::string> file_arguments(std::span<const std::string> args);

// A whole number 0…4294967295 with an optional "+"; anything else gives `fallback`.
std::uint32_t parse_frame_number(const std::optional<std::string>& text, std::uint32_t fallback = 5);

// "yaw,pitch" in degrees: pieces split at commas, trimmed, unreadable ones skipped; exactly two
// numbers left give the pair in degrees.
std::optional<std::pair<float, float>> parse_view_angles(std::string_view text);

// The App on the platform for the arguments (the --lang options already taken out): its initial
// values, every file argument opened in a tab of its own (a file that cannot be opened leaves its
// error as the window message), the screenshot, the window options, the demo and recording.
App make_app(std::span<const std::string> args, std::shared_ptr<Platform> platform);

}  // namespace velk
