#pragma once
// The state of one model view drawn by the renderer: the main 3D view or a fixed window of the
// four-view layout ("Front", "Left", "Top"). Its camera, grid, display mode and the interaction
// in progress; the owner fills the input lists before each frame and the view never edits them.
// It keeps no GPU objects: the renderer holds those per view.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/molding.h"
#include "core/model/room.h"
#include "view/camera.h"
#include "view/pick_cycle.h"
#include "view/scene_mesh.h"
#include "view/scene_patch.h"
#include "view/view_mesh.h"
#include "view/view_pointer.h"

namespace velk {

enum class DisplayMode : std::uint8_t { HiddenLinesRemoved = 0, HiddenLinesThin = 1, Frame = 2, XRay = 3, Textured = 4 };

struct DisplayModeInfo {
  DisplayMode mode;
  std::string_view name;   // the View menu's entry, English
  std::string_view hover;  // the button's hover text, English
  std::uint8_t icon;
};
extern const std::array<DisplayModeInfo, 5> display_modes;

// The camera presets, in the order of their buttons; angles in degrees.
struct ViewPreset {
  std::string_view text;  // hover text, English
  float yaw, pitch;
  std::uint8_t icon;
};
extern const std::array<ViewPreset, 4> view_presets;

// Degrees to radians as the views store their angles.
constexpr float degrees_to_radians = 3.14159265358979323846f / 180.0f;

struct ViewGuide {
  std::uint64_t axis = 0;  // 0 = X, 1 = Y, 2 = Z
  double at = 0;           // mm
  bool operator==(const ViewGuide&) const = default;
};

struct FaceDrag {
  std::array<std::int8_t, 2> sides{};  // per screen axis: −1 the minimum face, +1 the maximum, 0 not dragged
  std::array<float, 2> travel{};       // points
  bool operator==(const FaceDrag&) const = default;
};

struct ObjectDrag {
  bool active = false;
  std::array<float, 2> travel{};  // points
  bool operator==(const ObjectDrag&) const = default;
};

struct ViewGrid {
  float step = 10;                // mm
  std::uint32_t major_every = 10;  // steps
  bool shown = true;
  bool operator==(const ViewGrid&) const = default;
};

struct RubberBand {
  static constexpr std::uint8_t inactive = 2;
  std::array<float, 2> press{};
  std::uint8_t state = inactive;  // otherwise the additive flag
  bool operator==(const RubberBand&) const = default;
};

struct ViewState {
  std::optional<std::uint64_t> mesh_revision;  // of the parts list the mesh was last built from
  // The parts, hidden flags and fronts setting the mesh was built from, when the owner shares the
  // parts list: the next revision then meshes again only the parts that changed.
  std::shared_ptr<const std::vector<BuiltPart>> mesh_parts;
  std::vector<bool> mesh_hidden;
  bool mesh_fronts_shown = false;
  // The owner's name for the project the mesh shows (the window's document serial), so that it
  // can tell a first sight of a project from an edit of the one shown.
  std::uint64_t mesh_document = 0;
  // Drawing inputs filled by the owner before each frame, each with the copy the scene was last
  // built from.
  std::vector<SceneFurniture> furniture, furniture_built;
  ViewMesh mesh;
  std::vector<MaterialTexture> textures, textures_built;
  std::vector<ViewGuide> guides;                // filled by the owner
  std::vector<Molding> moldings, moldings_built;
  std::vector<std::size_t> moved_parts;         // the parts an object drag carries, filled by the owner
  std::optional<SceneMesh> scene;
  std::uint64_t scene_revision = 0;  // grows with every scene built, so that it is uploaded once
  // The parts meshed again since the scene was built; the scene is patched when none moved
  // another's share.
  std::optional<MeshUpdate> mesh_changes;
  // The stretches patched since the GPU last held the scene, for the renderer to lay over its copy.
  std::optional<SceneUploads> scene_uploads;
  std::optional<std::vector<std::size_t>> selection_built;
  std::optional<Room> room, room_built;
  std::optional<FaceDrag> face_drag;
  Camera camera;
  // None for the main 3D view; a named window pans instead of orbiting and offers face drags.
  std::optional<std::string_view> name;
  std::optional<OpeningState> opening, opening_built;
  std::uint64_t grid_plane_axis = 1;  // the floor
  ObjectDrag object_drag;
  ViewGrid grid;  // set by the owner every frame from the window's grid settings
  RubberBand band;
  std::array<float, 3> drag_offset_built{};
  bool fitted = false;  // false asks the next drawn frame to fit the model
  DisplayMode mode = DisplayMode::HiddenLinesRemoved;
  std::uint8_t mode_built = 255;  // none
  // The pointer's press and drag in progress, and the click-again cycle through stacked parts.
  PointerTrack pointer;
  PickCycle pick;
};

// A view with that name looking from yaw and pitch in degrees, at scale 2 mm per point.
ViewState new_view_state(std::optional<std::string_view> name, float yaw_degrees, float pitch_degrees);
// The main 3D view: unnamed, yaw −20°, pitch 20°.
ViewState new_main_view_state();
// The fixed windows of the four-view layout: "Front" (0°, 0°), "Left" (90°, 0°), "Top" (0°, 89.9°).
std::array<ViewState, 3> new_fixed_view_states();

}  // namespace velk
