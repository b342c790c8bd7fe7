#pragma once
// A carcass to hang doors and drawers in, and the built parts of one new block, for the tests of
// door.add and drawers.add.
#include <string_view>
#include <vector>

#include "core/design/testing/doors.h"
#include "core/parts/expand/expand_parts.h"

namespace velk::test {

// One 600 × 720 × 560 cabinet of 16 mm chipboard (sides, bottom, top), optionally of another
// height or depth, and with a back.
inline ProjectHistory carcass_history(double height = 720, double depth = 560, bool with_back = false) {
  Project p = sample_project();
  Cabinet c = sample_cabinet(1);
  c.height = height;
  c.depth = depth;
  if (with_back) c.back = "Chipboard 16";
  p.cabinets.push_back(c);
  return ProjectHistory{p};
}

// The parts built from the top-level object with that id, in order.
inline std::vector<BuiltPart> parts_of(const Project& p, Id object) {
  std::vector<BuiltPart> all = expand_parts(p).value();
  std::vector<BuiltPart> out;
  for (BuiltPart& part : all)
    if (part.object == object) out.push_back(std::move(part));
  return out;
}

// The block a front command added last.
inline const Block& last_block(const ProjectHistory& h) { return std::get<Block>(h.project.objects.back().v); }

}  // namespace velk::test
