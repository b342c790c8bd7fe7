#pragma once
// What can be done with the whole selection: delete, group into a block, explode, clear, select
// the same material, and a guide line at one face of the selection's box. Each edit is a design
// command run at once through `run_document_command`, so each is one undo step; a refused one
// leaves the project as it was with its error as the window message.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/parts/built_part.h"

namespace velk {

struct App;

namespace selection_action {
struct Delete {
  bool operator==(const Delete&) const = default;
};
struct Group {
  bool operator==(const Group&) const = default;
};
struct Explode {
  bool operator==(const Explode&) const = default;
};
struct Clear {
  bool operator==(const Clear&) const = default;
};
struct SameMaterial {
  bool operator==(const SameMaterial&) const = default;
};
struct GuideAtEdge {
  bool upper = false;      // the upper face, else the lower one
  std::uint8_t axis = 0;  // 0 = X, 1 = Y, 2 = Z
  bool operator==(const GuideAtEdge&) const = default;
};
}  // namespace selection_action

using SelectionAction = std::variant<selection_action::Delete, selection_action::Group, selection_action::Explode,
                                     selection_action::Clear, selection_action::SameMaterial, selection_action::GuideAtEdge>;

// Runs the action on the active document. A read-only Bazis model allows only Clear.
void apply_selection_action(App& app, const SelectionAction& action);

// The command that takes the object apart: a cabinet, corner unit or countertop into panels, a
// top-level block into its contents; none for anything else (a panel, a hardware model, an id
// inside a block).
std::optional<std::string_view> explode_command(const Project& project, std::uint32_t id);

// The `guide.add` parameters for the face of the parts' common box on that axis, at a tenth of a
// millimetre; none without parts.
std::optional<json::Value> guide_at_edge_params(std::span<const BuiltPart> parts, std::span<const std::size_t> indices,
                                                selection_action::GuideAtEdge edge);

}  // namespace velk
