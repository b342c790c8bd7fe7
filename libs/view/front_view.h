#pragma once
// One frame of the front view, decided without the toolkit: from the parts, the selection, the
// tools and the pointer's facts it makes the paint list and at most one change (a selection
// change, a ruler point, or a design command), with the state the view keeps to the next frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/parts/built_part.h"
#include "view/front_projection.h"
#include "view/front_snap.h"
#include "view/front_tools.h"
#include "view/paint_list.h"
#include "view/pick_cycle.h"
#include "view/ruler.h"
#include "view/view_pointer.h"
#include "view/view_state.h"

namespace velk {

struct FrontMoveDrag {
  bool active = false;
  double dx = 0, dy = 0;  // mm, before snapping
  bool operator==(const FrontMoveDrag&) const = default;
};

struct FrontEdgeDrag {
  bool active = false;
  std::int8_t x_side = 0, y_side = 0;  // +1 upper side, −1 lower side, 0 not dragged
  double dx = 0, dy = 0;               // mm, accumulated
  bool operator==(const FrontEdgeDrag&) const = default;
};

struct FrontBand {
  ScreenPoint start;
  bool additive = false;
  bool operator==(const FrontBand&) const = default;
};

struct FrontGuideDrag {
  bool active = false;
  std::size_t index = 0;
  double at = 0;  // the live position
  bool operator==(const FrontGuideDrag&) const = default;
};

// What the front view keeps between frames.
struct FrontViewState {
  PointerTrack pointer;
  PickCycle pick;
  FrontMoveDrag move;
  FrontEdgeDrag edge;
  std::optional<FrontBand> band;
  FrontGuideDrag guide;
  bool operator==(const FrontViewState&) const = default;
};

// A cabinet's own position and size, for its size labels.
struct CabinetOutline {
  double x = 0, y = 0, width = 0, height = 0;
};

struct FrontViewInput {
  ViewRect area;
  std::span<const BuiltPart> parts;
  std::optional<std::string> build_error;
  bool fronts_shown = true;
  std::span<const std::size_t> hidden;           // part indices
  std::span<const std::size_t> selected;         // part indices
  std::span<const std::size_t> object_parts;     // every part of the selected objects
  std::span<const std::uint32_t> object_ids;     // the selected objects
  bool own_project = true;                       // false for a read-only model: no moves, handles, guides
  std::span<const ViewGuide> guides;
  std::span<const CabinetOutline> cabinets;
  ViewGrid grid;
  bool guide_tool = false;
  const OpeningTool* opening_tool = nullptr;
  double opening_thickness = 16;
  const RulerState* ruler = nullptr;  // none while the ruler is off
  PointerFacts pointer;
};

namespace front_pick {
struct Click {  // select_part
  std::optional<std::size_t> part;
  bool additive = false;
  bool operator==(const Click&) const = default;
};
struct Secondary {  // ensure_part_selected, then the context menu
  std::optional<std::size_t> part;
  bool operator==(const Secondary&) const = default;
};
struct Band {
  std::vector<std::size_t> parts;
  bool additive = false;
  bool operator==(const Band&) const = default;
};
struct RulerPoint {
  ModelPoint at{};
  bool operator==(const RulerPoint&) const = default;
};
}  // namespace front_pick
using FrontPick = std::variant<std::monostate, front_pick::Click, front_pick::Secondary, front_pick::Band,
                               front_pick::RulerPoint>;

// A drawn part and its screen rectangle, in drawing order.
struct FrontHit {
  std::size_t part = 0;
  ScreenPoint min, max;
  bool operator==(const FrontHit&) const = default;
};

struct FrontNotice {
  std::string text;  // English; the window translates it
  bool error = false;
};

struct FrontViewFrame {
  FrontViewState state;  // for the next frame
  std::optional<FrontNotice> notice;  // drawn instead of the view
  std::optional<FrontProjection> projection;
  PaintList paint;
  std::vector<FrontHit> hits;
  std::vector<std::size_t> hover;  // topmost first
  FrontPick pick;
  std::optional<ViewCommand> command;
  std::optional<std::string> tooltip;
  bool open_menu = false;  // the selection's context menu opens
};

FrontViewFrame front_view_frame(const FrontViewInput& input, const FrontViewState& state);

// The rectangles the front view shows: the fronts only when shown, the hidden parts left out.
std::vector<FrontRect> shown_front_rects(std::span<const BuiltPart> parts, bool fronts_shown,
                                         std::span<const std::size_t> hidden);

}  // namespace velk
