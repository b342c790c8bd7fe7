#pragma once
// What numbered lists and cutting lists show of one part of a job.
#include <array>
#include <cstddef>
#include <string>

#include "core/production/job.h"

namespace velk {

// One row of a cutting list: the blank to cut along the grain, and which of its sides carry a band.
struct CutPiece {
  std::string label;
  std::string name;
  double length = 0;
  double width = 0;
  std::array<bool, 4> banded{};  // L1, L2 (along the length), W1, W2
  bool operator==(const CutPiece&) const = default;
};

// The part's position text without white space at its ends, else its 1-based number. `n` must be
// below the number of parts.
std::string part_label(const Job& job, std::size_t n);

// The cutting-list row of part `n` (below the number of parts): band trims taken off, the length
// along the grain; a band of no thickness marks no side.
CutPiece cut_piece(const Job& job, std::size_t n);

}  // namespace velk
