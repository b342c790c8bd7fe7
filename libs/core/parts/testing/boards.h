#pragma once
// Test helpers: carcass boards laid into world boxes as the unit builders lay them, and the
// built-in fastener definitions.
#include <ostream>
#include <string_view>

#include <gtest/gtest.h>

#include "core/parts/part_makers.h"
#include "core/model/queries.h"
#include "core/util/number_text.h"

namespace velk {

inline void PrintTo(const Hole& h, std::ostream* os) {
  *os << "{" << coords_text(h.pos) << " dir " << coords_text(h.dir) << " ⌀" << message_number_text(h.diameter) << "×"
      << message_number_text(h.depth) << "}";
}

}  // namespace velk

namespace velk::testing_boards {

inline const Material chipboard{.name = "Chipboard 16", .thickness = 16};

// A 16 mm board filling the box at `origin` with `size`; the extent of 16 is its thickness.
inline BuiltPart board(std::string_view name, Id unit, const Point& origin, const Point& size) {
  Pair body{size[0], size[1]};
  if (size[0] == chipboard.thickness) body = {size[2], size[1]};
  else if (size[1] == chipboard.thickness) body = {size[0], size[2]};
  PartBody b = make_cabinet_panel(name, chipboard, body[0], body[1], Texture::Default, {}, std::nullopt);
  auto part = place_part(unit, Kind::Body, std::move(b), origin, size);
  EXPECT_TRUE(part) << part.error();
  return part ? *part : BuiltPart{};
}

// Two sides, a bottom and a top between them: width w, height h, depth d, 16 mm boards.
inline std::vector<BuiltPart> carcass(Id unit, double w, double h, double d) {
  return {board("Side", unit, {0, 0, 0}, {16, h, d}), board("Side", unit, {w - 16, 0, 0}, {16, h, d}),
          board("Bottom", unit, {16, 0, 0}, {w - 32, 16, d}), board("Top", unit, {16, h - 16, 0}, {w - 32, 16, d})};
}

// A built-in fastener definition, found without any of the project's own.
inline Def builtin(std::string_view name) {
  Project empty;
  return *find_fastener_def(empty, name);
}

}  // namespace velk::testing_boards
