#pragma once
// The view options of the main view's toolbar row as rows of data: the camera presets, zoom to
// fit and the display modes, each an icon toggle with its hover text and whether it shows
// selected. The drawing of the row draws these; a click hands the row's choice back.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "view/view_state.h"

namespace velk {

namespace view_choice {
struct Preset {
  std::size_t index = 0;  // into view_presets
  bool operator==(const Preset&) const = default;
};
struct ZoomToFit {
  bool operator==(const ZoomToFit&) const = default;
};
struct Mode {
  DisplayMode mode = DisplayMode::HiddenLinesRemoved;
  bool operator==(const Mode&) const = default;
};
}  // namespace view_choice
using ViewChoice = std::variant<view_choice::Preset, view_choice::ZoomToFit, view_choice::Mode>;

enum class ViewOptionKind : std::uint8_t { Label, Toggle, Separator };

struct ViewOptionRow {
  ViewOptionKind kind = ViewOptionKind::Toggle;
  std::string_view text;  // a label's text or a toggle's hover text, English
  std::uint8_t icon = 0;
  bool selected = false;
  ViewChoice choice;
  bool operator==(const ViewOptionRow&) const = default;
};

// Toggle buttons are this many points square.
constexpr float view_option_size = 26;

std::vector<ViewOptionRow> view_option_rows(const ViewState& view);
// A click on a toggle: presets set yaw and pitch, zoom to fit asks for a fit, a mode is taken.
// Target and scale stay.
void apply_view_choice(ViewState& view, const ViewChoice& choice);

}  // namespace velk
