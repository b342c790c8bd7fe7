/*
 * Builds contour blobs byte by byte and checks which segments decode_contour_blob returns, or that
 * it returns none. Small helpers write the count and the records, and joining them with + gives a
 * whole blob. The cases in the table are independent of each other.
 */
#include "core/geometry/contour_blob.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace velk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, the order the decoder reads: 1 becomes 1, 0, 0, 0.
void put_u32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_f64(Bytes& b, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
// The left operand is taken by value, so chained sums never change the pieces they are built from.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes count(std::uint32_t n) {
  Bytes b;
  put_u32(b, n);
  return b;
}
// A type byte and 8 bytes for each value: four values give the 33 bytes of a line, three the 25 of
// a circle.
Bytes doubles(std::uint8_t type, std::initializer_list<double> values) {
  Bytes b{type};
  for (double v : values) put_f64(b, v);
  return b;
}
Bytes line_record() { return doubles(16, {0, 0, 100, 50}); }
Bytes circle_record(std::uint8_t type) { return doubles(type, {10, 20, 5}); }
// Centre, start, end, then the direction: 49 + 1 = 50 bytes. The decoded segment lists the centre
// after the two ends.
Bytes arc_record(std::uint8_t direction) { return doubles(18, {0, 0, 10, 0, 0, 10}) + Bytes{direction}; }
Bytes zeros(std::size_t n) { return Bytes(n, 0); }
// The argument must not be empty.
Bytes without_last(Bytes b) {
  b.pop_back();
  return b;
}

TEST(DecodeContourBlob, ReadsRecordsAndRefusesBadBlobs) {
  using Segs = std::optional<std::vector<Seg>>;
  const std::vector<Seg> line{SegLine{{0, 0}, {100, 50}}};
  const std::vector<Seg> circle{SegCircle{{10, 20}, 5}};
  struct Case {
    const char* what;
    Bytes blob;
    Segs want;
  };
  const Case cases[] = {
      {"shorter than the count", zeros(3), std::nullopt},
      {"no segments", zeros(4), std::vector<Seg>{}},
      {"no segments and a stray byte", zeros(5), std::nullopt},
      {"one line", count(1) + line_record(), line},
      {"one line and its trailer", count(1) + line_record() + zeros(4), line},
      {"one line and 3 bytes more", count(1) + line_record() + zeros(3), std::nullopt},
      {"one line and 5 bytes more", count(1) + line_record() + zeros(5), std::nullopt},
      {"a truncated line", count(1) + without_last(line_record()), std::nullopt},
      {"circle of type 17", count(1) + circle_record(17), circle},
      {"circle of type 20", count(1) + circle_record(20), circle},
      {"type 19 is no segment", count(1) + circle_record(19), std::nullopt},
      {"counter-clockwise arc", count(1) + arc_record(2), std::vector<Seg>{SegArc{{10, 0}, {0, 10}, {0, 0}, true}}},
      {"clockwise arc", count(1) + arc_record(0), std::vector<Seg>{SegArc{{10, 0}, {0, 10}, {0, 0}, false}}},
      {"an arc without its direction byte", count(1) + doubles(18, {0, 0, 10, 0, 0, 10}), std::nullopt},
      {"two records in order", count(2) + circle_record(17) + line_record(), std::vector<Seg>{circle[0], line[0]}},
      {"a count above the records", count(3) + line_record() + line_record() + zeros(40), std::nullopt},
      {"a huge count on a small blob", count(0xFFFFFFFF) + line_record(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_contour_blob(c.blob), c.want) << c.what;
}

}  // namespace
}  // namespace velk
