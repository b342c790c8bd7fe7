#include "core/geometry/contour_blob.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace velk {

namespace {

// Record sizes, the type byte included; 0 for a type byte that is not a segment.
std::size_t record_size(std::uint8_t type) {
  switch (type) {
    case 16: return 33;  // line: start, end
    case 17:
    case 20: return 25;  // circle: centre, radius
    case 18: return 50;  // arc: centre, start, end, direction byte
    default: return 0;
  }
}

// Smallest record: one segment per 25 bytes at most.
constexpr std::size_t smallest_record = 25;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  double f64(std::size_t at) const {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes_[at + static_cast<std::size_t>(i)];
    return std::bit_cast<double>(bits);
  }
  Pair pair(std::size_t at) const { return {f64(at), f64(at + 8)}; }
  std::uint32_t u32(std::size_t at) const {
    return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[at + 2]) << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace

std::optional<std::vector<Seg>> decode_contour_blob(std::span<const std::uint8_t> blob) {
  if (blob.size() < 4) return std::nullopt;
  const Reader in(blob);
  const std::uint32_t count = in.u32(0);
  std::vector<Seg> segs;
  segs.reserve(std::min<std::size_t>(count, blob.size() / smallest_record));
  std::size_t at = 4;
  for (std::uint32_t n = 0; n < count; ++n) {
    if (at >= blob.size()) return std::nullopt;
    const std::size_t size = record_size(blob[at]);
    if (size == 0 || size > blob.size() - at) return std::nullopt;
    const std::size_t f = at + 1;  // the fields after the type byte
    switch (blob[at]) {
      case 16: segs.push_back(SegLine{in.pair(f), in.pair(f + 16)}); break;
      case 18: segs.push_back(SegArc{in.pair(f + 16), in.pair(f + 32), in.pair(f), blob[f + 48] != 0}); break;
      default: segs.push_back(SegCircle{in.pair(f), in.f64(f + 16)}); break;
    }
    at += size;
  }
  const std::size_t left = blob.size() - at;
  if (left != 0 && left != 4 * static_cast<std::size_t>(count)) return std::nullopt;
  return segs;
}

}  // namespace velk
