/*
 * Derives the option rows from a view's state and writes a clicked row's choice back into that
 * state. No selection is stored: it is worked out from the camera and mode on each call, so rows
 * built before a choice was applied are stale.
 */
#include "view/view_options.h"

#include <cmath>

#include "core/util/message.h"

namespace velk {

namespace {
// In radians, about 0.057°.
constexpr float preset_tolerance = 0.001f;

// Target and scale are not compared, so panning or zooming leaves a preset selected.
bool preset_shown(const Camera& camera, const ViewPreset& preset) {
  return std::abs(camera.yaw - preset.yaw * degrees_to_radians) < preset_tolerance &&
         std::abs(camera.pitch - preset.pitch * degrees_to_radians) < preset_tolerance;
}
}  // namespace

std::vector<ViewOptionRow> view_option_rows(const ViewState& view) {
  std::vector<ViewOptionRow> rows;
  rows.push_back({.kind = ViewOptionKind::Label, .text = msg("View")});
  for (std::size_t i = 0; i < view_presets.size(); ++i) {
    const ViewPreset& preset = view_presets[i];
    rows.push_back({.text = preset.text, .icon = preset.icon, .selected = preset_shown(view.camera, preset),
                    .choice = view_choice::Preset{i}});
  }
  // Never selected, since a fit is a request and not a lasting state.
  rows.push_back({.text = msg("Zoom to fit (5): fit the model in the window"), .icon = 34, .choice = view_choice::ZoomToFit{}});
  rows.push_back({.kind = ViewOptionKind::Separator});
  rows.push_back({.kind = ViewOptionKind::Label, .text = msg("Display")});
  for (const DisplayModeInfo& mode : display_modes)
    rows.push_back({.text = mode.hover, .icon = mode.icon, .selected = view.mode == mode.mode, .choice = view_choice::Mode{mode.mode}});
  return rows;
}

void apply_view_choice(ViewState& view, const ViewChoice& choice) {
  if (const auto* preset = std::get_if<view_choice::Preset>(&choice)) {
    // An index past the table leaves the view unchanged.
    if (preset->index >= view_presets.size()) return;
    view.camera.yaw = view_presets[preset->index].yaw * degrees_to_radians;
    view.camera.pitch = view_presets[preset->index].pitch * degrees_to_radians;
  } else if (std::holds_alternative<view_choice::ZoomToFit>(choice)) {
    // The camera is not moved here; the cleared flag makes the next planned frame fit it.
    view.fitted = false;
  } else if (const auto* mode = std::get_if<view_choice::Mode>(&choice)) {
    view.mode = mode->mode;
  }
}

}  // namespace velk
