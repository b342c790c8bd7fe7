/*
 * Holds the tables of display modes and camera presets, and makes the views in their starting
 * state. The tables give angles in degrees, while a view's camera takes radians.
 */
#include "view/view_state.h"

#include "core/util/message.h"

namespace velk {

const std::array<DisplayModeInfo, 5> display_modes{{
    {DisplayMode::HiddenLinesRemoved, msg("Hidden lines removed"),
     msg("Hidden lines removed (Alt+1): solid parts, only near edges visible"), 37},
    {DisplayMode::HiddenLinesThin, msg("Hidden lines thin"),
     msg("Hidden thin (Alt+2): like solid plus hidden edges as light lines"), 38},
    {DisplayMode::Frame, msg("Frame"), msg("Wireframe (Alt+3): only part edges, see-through"), 39},
    {DisplayMode::XRay, msg("X-ray"), msg("Transparent, X-ray (Alt+4): parts semi-transparent, each part axes shown"), 40},
    {DisplayMode::Textured, msg("Textured"), msg("Textured (Alt+5): materials as images (Baltlaminat by article)"), 41},
}};

// Top is 89.9°, not 90°, so that the up axis stays defined.
const std::array<ViewPreset, 4> view_presets{{
    {msg("Front view (1)"), 0, 0, 30},
    {msg("Left view (2)"), 90, 0, 31},
    {msg("Top view (3)"), 0, 89.9f, 32},
    {msg("Axonometric, 3D view (4)"), -20, 20, 33},
}};

// All but the name and the angles keeps its default, so `fitted` is false and the first drawn
// frame fits the model. The name is a view of the caller's text, which must outlive the state.
ViewState new_view_state(std::optional<std::string_view> name, float yaw_degrees, float pitch_degrees) {
  ViewState view;
  view.name = name;
  view.camera.yaw = yaw_degrees * degrees_to_radians;
  view.camera.pitch = pitch_degrees * degrees_to_radians;
  return view;
}

// The same angles as the axonometric preset, which therefore shows selected in a new main view.
ViewState new_main_view_state() { return new_view_state(std::nullopt, -20, 20); }

// Repeats the angles of the first three presets; a change to one belongs in both.
std::array<ViewState, 3> new_fixed_view_states() {
  return {new_view_state("Front", 0, 0), new_view_state("Left", 90, 0), new_view_state("Top", 0, 89.9f)};
}

}  // namespace velk
