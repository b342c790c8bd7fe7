#pragma once
// A new, editable project made from a Bazis model's parts: every placed part becomes a free
// panel, every group a block that holds its parts and sub-groups, and every material text (with
// the thickness it is used at) a project material.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/bazis/bazis_model.h"
#include "core/model/project.h"

namespace velk {

// Parts without a frame get no panel but keep their place in the numbering: panel ids are the
// parts' 1-based positions, block ids follow the last part. A placement that is nearly orthonormal
// (a quaternion stored with rounding) is made orthonormal; a part that still would not build (its
// axes far from a frame, its contour box not at the origin, sizes that are not finite) is left
// out and counted, so that the project always opens. Never fails.
struct ModelProject {
  Project project;
  std::uint64_t unsound_parts = 0;
};
ModelProject model_to_project(std::string name, std::span<const PartBody> parts, std::span<const ModelGroup> groups,
                              std::span<const std::optional<std::size_t>> part_groups);
// The same, without the count.
Project project_from_model(std::string name, std::span<const PartBody> parts, std::span<const ModelGroup> groups,
                           std::span<const std::optional<std::size_t>> part_groups);

// Door when the lower-cased name holds a façade stem of the Bazis terms; back when it holds every
// back stem and the part is at most 6 mm thick; body otherwise.
Kind guess_part_kind(const PartBody& part);

}  // namespace velk
