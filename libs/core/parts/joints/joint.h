#pragma once
// Where the edge of one built panel rests on the face of another, with the axes that fastener
// holes are laid out in.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

struct Joint {
  std::size_t a = 0;  // face panel, index in the parts list
  std::size_t b = 0;  // edge panel
  Point origin{0, 0, 0};  // on the contact plane, mid-thickness of b, at the start of the overlap
  Point x{0, 0, 0};       // contact-plane normal from a into b
  Point y{0, 0, 0};       // along b's normal
  Point z{0, 0, 0};       // along the joint line, positive
  double length = 0;      // overlap along z
  int side = 1;           // -1 for a flat b above a's centre (a top on a side)
  bool operator==(const Joint&) const = default;
};

// Part i as the face panel, part j as the edge panel; none when they do not meet so.
std::optional<Joint> find_joint(std::span<const BuiltPart> parts, std::size_t i, std::size_t j);

// Every ordered pair of distinct listed indices, in list order, that makes a joint.
std::vector<Joint> find_joints(std::span<const BuiltPart> parts, std::span<const std::size_t> indices);

}  // namespace velk
