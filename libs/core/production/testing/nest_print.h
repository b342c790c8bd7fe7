/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they live in the namespace of
 * the records they print; a result prints its sheets, and a sheet its parts and free rectangles.
 */
#pragma once
// Readable failure output for nesting records in the tests.
#include <ostream>

#include <fmt/format.h>

#include "core/production/nest.h"

namespace velk {

inline void PrintTo(const FreeRect& r, std::ostream* os) { *os << fmt::format("({}, {}, {}, {})", r.x, r.y, r.length, r.width); }
inline void PrintTo(const PlacedPart& p, std::ostream* os) {
  *os << fmt::format("#{} at ({}, {}) {}×{}{}", p.index, p.x, p.y, p.length, p.width, p.rotated ? " turned" : "");
}
inline void PrintTo(const SheetLayout& s, std::ostream* os) {
  *os << "{";
  // The comma keeps the separator inside the loop body, so it follows each part.
  for (const PlacedPart& p : s.placed) PrintTo(p, os), *os << "; ";
  *os << "free";
  for (const FreeRect& r : s.leftovers) *os << " ", PrintTo(r, os);
  *os << "}";
}
inline void PrintTo(const NestResult& r, std::ostream* os) {
  for (const SheetLayout& s : r.sheets) PrintTo(s, os), *os << "\n";
  *os << "unplaced";
  for (auto u : r.unplaced) *os << " " << u;
}

}  // namespace velk
