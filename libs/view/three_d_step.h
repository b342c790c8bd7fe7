#pragma once
// One frame of a 3D view decided without the toolkit or a GPU: from the pointer's facts it picks,
// drags faces and objects, spans the rubber band, takes ruler points and moves the camera; it
// returns the view's state for the next frame, at most one event and the overlays to paint over
// the rendered picture. The owner brings the mesh and scene up to date before.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "view/front_projection.h"
#include "view/paint_list.h"
#include "view/ruler.h"
#include "view/view_event.h"
#include "view/view_pointer.h"
#include "view/view_state.h"

namespace velk {

// What one frame changes in a view's state.
struct ViewInteraction {
  Camera camera;
  bool fitted = false;
  PointerTrack pointer;
  PickCycle pick;
  std::optional<FaceDrag> face_drag;
  ObjectDrag object_drag;
  RubberBand band;
  bool operator==(const ViewInteraction&) const = default;
};
ViewInteraction view_interaction(const ViewState& view);
void store_view_interaction(ViewState& view, const ViewInteraction& interaction);

struct ThreeDViewInput {
  ViewRect area;
  std::span<const BuiltPart> parts;        // the list the view's mesh was built from
  std::span<const std::size_t> selected;   // part indices
  const std::vector<bool>* hidden = nullptr;
  bool fronts_shown = true;
  const RulerState* ruler = nullptr;  // none while the ruler is off
  PointerFacts pointer;
  ScreenPoint pan_travel;  // this frame's drag with the secondary or middle button
  float layer_scale = 1;
  float zoom = 1;  // what the frame's wheel and keys multiply the scale by
};

struct ThreeDViewFrame {
  ViewInteraction state;
  ViewEvent event;
  PaintList overlays;  // clipped to the view's area
  std::optional<ModelPoint> ruler_hover;
  bool open_menu = false;  // the selection's context menu opens
};

ThreeDViewFrame three_d_view_frame(const ViewState& view, const ThreeDViewInput& in);

// "offset along X: 120 mm", or "offset: 0", in the window's language.
std::string drag_offset_text(const std::array<double, 3>& offset);
// "Part contours not built (2): «a» — why; «b» — why", or empty without failures.
std::string contour_failure_text(std::span<const MeshFailureText> failures);

}  // namespace velk
