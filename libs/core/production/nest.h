#pragma once
// Guillotine nesting of rectangular parts of one board onto stock sheets. Every placement cuts the
// free rectangle it uses into at most two; 24 runs (four part orders, three fit rules, two split
// rules) are made and the best layout is kept.
#include <cstdint>
#include <vector>

namespace velk {

struct NestItem {
  std::uint64_t index = 0;  // the caller's name for the part; copied into the layout
  double length = 0;        // along the sheet's length when not turned
  double width = 0;
  bool fixed = false;  // the grain is set: never turned
  bool operator==(const NestItem&) const = default;
};

struct SheetSpec {
  double length = 0;
  double width = 0;
  double kerf = 0;  // saw cut between a part and the next free rectangle
  double trim = 0;  // strip cut off every edge
  bool operator==(const SheetSpec&) const = default;
};

struct FreeRect {
  double x = 0, y = 0;
  double length = 0;  // along x
  double width = 0;   // along y
  bool operator==(const FreeRect&) const = default;
};

struct PlacedPart {
  std::uint64_t index = 0;
  double x = 0, y = 0;
  double length = 0;  // extents as placed
  double width = 0;
  bool rotated = false;
  bool operator==(const PlacedPart&) const = default;
};

struct SheetLayout {
  std::vector<PlacedPart> placed;   // in order of placement
  std::vector<FreeRect> leftovers;  // the free list after merging
  bool operator==(const SheetLayout&) const = default;
};

struct NestResult {
  std::vector<SheetLayout> sheets;      // in the order they were opened
  std::vector<std::uint64_t> unplaced;  // in the order the chosen run met them
  bool operator==(const NestResult&) const = default;
};

// A candidate fits a rectangle up to this much; leftovers merge within the other.
inline constexpr double nest_fit_tolerance = 1e-9;
inline constexpr double nest_merge_tolerance = 1e-6;

// Joins free rectangles that continue one another along x or y (across a gap of at most the kerf)
// until no pair does; after every join the search starts again from the first pair.
std::vector<FreeRect> merge_leftovers(std::vector<FreeRect> list, double kerf);

// Never fails. Parts that fit the usable sheet in no allowed orientation, and parts whose sizes are
// not finite positive numbers, are unplaced; a negative (or not a number) kerf or trim counts as 0.
NestResult nest_sheets(const std::vector<NestItem>& items, const SheetSpec& sheet);

}  // namespace velk
