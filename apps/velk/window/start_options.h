#pragma once
// The window's start-up: the options after the command word's place, read into the App.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

struct App;
class Platform;

// What an option takes of the entry after it.
enum class OptionValue : std::uint8_t {
  None,              // nothing: the next entry may be the file
  Next,              // the next entry, whatever it is
  NextUnlessOption,  // the next entry unless it begins with "--"
};

// When an option is applied, in make_app's order.
enum class OptionStep : std::uint8_t {
  BeforeFiles,    // before the files are opened
  Window,         // the window options, in the table's order (a later one overrides)
  AfterRecovery,  // after the recovery scan
  Demo,           // the demo and the recording, last
};

struct StartOption {
  std::string_view name;
  OptionValue value;
  OptionStep step;
  // Called with the option's value (none for an option that takes none, or whose optional value is
  // missing); an option that needs a value and has none is not called. A repeatable option is
  // called for each occurrence, the others for their first.
  void (*apply)(App& app, const std::optional<std::string>& value);
  bool repeats = false;
};

// Every start option of the window, in the order they apply.
std::span<const StartOption> start_options();

// The entries that do not begin with "--" and are no option's value: the files to open. An entry
// after an option the table does not know is taken as its value.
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
