/*
 * Turns one part of a job into the label and cut sizes that a list prints.
 */
#include "core/production/job_rows.h"

#include <fmt/format.h>

#include "core/parts/panel_measures.h"
#include "core/util/utf8.h"

namespace velk {

std::string part_label(const Job& job, std::size_t n) {
  std::string_view pos = trim_white_space(job.parts[n].pos);
  return pos.empty() ? fmt::format("{}", n + 1) : std::string(pos);
}

CutPiece cut_piece(const Job& job, std::size_t n) {
  const PartBody& part = job.parts[n];
  const Pair size = cut_size(part);
  CutPiece piece{part_label(job, n), part.name, size[0], size[1], {}};
  for (const Edge& band : part.edges) {
    // A side number of 4 or more is skipped, since `banded` has only four flags.
    const std::uint8_t side = edge_side(part, band);
    if (side < piece.banded.size() && band.thickness > 0) piece.banded[side] = true;
  }
  return piece;
}

}  // namespace velk
