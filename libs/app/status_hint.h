#pragma once
// The left end of the status bar: the window message, else the hovered icon's tooltip, else a
// hint for what the user is doing; and the right end's autosave warning or status text.
#include <cstdint>
#include <optional>
#include <string>

namespace velk {

struct App;

enum class StatusTone : std::uint8_t { Error, Tip, Hint };

struct StatusLine {
  std::string text;  // translated
  StatusTone tone = StatusTone::Hint;
  bool operator==(const StatusLine&) const = default;
};

// `hover_tip` is the tooltip an icon button left in this frame (already translated).
StatusLine status_line(const App& app, const std::optional<std::string>& hover_tip);

// The right end: "Unsaved work is not backed up: {}" while the last autosave failed, else the
// status text; none when both are empty.
std::optional<StatusLine> status_right_text(const App& app);

}  // namespace velk
