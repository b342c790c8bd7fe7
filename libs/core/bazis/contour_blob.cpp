#include "core/bazis/contour_blob.h"

#include <algorithm>
#include <bit>

namespace velk {

namespace {

double f64_at(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= std::uint64_t(b[at + i]) << (8 * i);
  return std::bit_cast<double>(v);
}

// The record's size with its type byte, or 0 for a type that is no segment.
std::size_t record_size(std::uint8_t type) {
  switch (type) {
    case 16: return 33;
    case 17:
    case 20: return 25;
    case 18: return 50;
    default: return 0;
  }
}

}  // namespace

std::optional<std::vector<Seg>> decode_contour_blob(std::span<const std::uint8_t> b) {
  if (b.size() < 4) return std::nullopt;
  const std::uint64_t count = std::uint64_t(b[0]) | std::uint64_t(b[1]) << 8 | std::uint64_t(b[2]) << 16 |
                              std::uint64_t(b[3]) << 24;
  std::vector<Seg> segs;
  segs.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, b.size() / 25)));
  std::size_t pos = 4;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (pos >= b.size()) return std::nullopt;
    const std::uint8_t type = b[pos];
    const std::size_t size = record_size(type);
    if (size == 0 || size > b.size() - pos) return std::nullopt;
    const std::size_t f = pos + 1;
    auto d = [&](int k) { return f64_at(b, f + 8 * static_cast<std::size_t>(k)); };
    if (type == 16) segs.push_back(SegLine{{d(0), d(1)}, {d(2), d(3)}});
    else if (type == 18) segs.push_back(SegArc{{d(2), d(3)}, {d(4), d(5)}, {d(0), d(1)}, b[f + 48] != 0});
    else segs.push_back(SegCircle{{d(0), d(1)}, d(2)});
    pos += size;
  }
  const std::size_t rest = b.size() - pos;
  if (rest != 0 && rest != 4 * count) return std::nullopt;
  return segs;
}

}  // namespace velk
