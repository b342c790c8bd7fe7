#pragma once
// What the front view is given of the App each frame (the parts, the selection, the hidden parts,
// the guides, the cabinets, the tools, the ruler) and how its one change of a frame is applied:
// a pick into the selection, a ruler point into the ruler and the status message.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/project.h"
#include "view/front_view.h"

namespace velk {

struct App;

// The lists the input points into; they live as long as the frame's input.
struct FrontViewData {
  std::vector<std::size_t> hidden, selected, object_parts;
  std::vector<std::uint32_t> object_ids;
  std::vector<ViewGuide> guides;
  std::vector<CabinetOutline> cabinets;
  std::optional<OpeningTool> opening_tool;
  double opening_thickness = 16;
};

// The opening tool the front view serves; none when no opening tool is armed.
std::optional<OpeningTool> armed_opening_tool(const App& app);

FrontViewData front_view_data(const App& app);
FrontViewInput front_view_input(const App& app, const FrontViewData& data, const ViewRect& area,
                                const PointerFacts& pointer);

// The front view's state for the next frame and its pick of this one.
void apply_front_view_step(App& app, const FrontViewState& state, const FrontPick& pick);

// The ruler's point of a view: a completed measurement's label becomes the status message.
void add_ruler_point(App& app, const ModelPoint& point, RulerView view);

// The project's guide lines as the views draw them (axis 0 = x, 1 = y, 2 = z).
std::vector<ViewGuide> view_guides(const Project& project);

}  // namespace velk
