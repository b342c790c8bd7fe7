/*
 * Decodes a little-endian blob into one flat list of triangles. read_tri_data goes through the
 * bytes once, front to back, with a BlobReader whose position only moves forward, so the fields
 * must be taken in their stored order even where their content is not used. Each mesh's corners
 * pass through that mesh's matrix before they are stored.
 */
#include "core/parts/joints/tri_data.h"

#include <array>
#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "core/i18n/message.h"

namespace velk {

namespace {

// Three corners of three floats fill the first 36 bytes; the other 76 are stepped over.
constexpr std::size_t triangle_record_size = 112;

// A little-endian reader whose every field goes through one bounds check.
class BlobReader {
 public:
  explicit BlobReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  Result<std::span<const std::uint8_t>> take(std::uint64_t size) {
    // Testing the size first keeps the subtraction from wrapping, and pos_ + size is not formed
    // because it could overflow.
    if (size > bytes_.size() || pos_ > bytes_.size() - size)
      return fail(fmt::format(msg("TriData: ends at {} (+{} of {})"), pos_, size, bytes_.size()));
    auto out = bytes_.subspan(pos_, size);
    pos_ += size;
    return out;
  }

  Result<std::uint32_t> u32() {
    const auto b = VELK_TRY(take(4));
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Does no bounds check: the span must already hold at + n bytes, with n at most 8.
std::uint64_t load_le(std::span<const std::uint8_t> b, std::size_t at, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(b[at + i]) << (8 * i);
  return v;
}

double f64_at(std::span<const std::uint8_t> b, std::size_t at) { return std::bit_cast<double>(load_le(b, at, 8)); }

float f32_at(std::span<const std::uint8_t> b, std::size_t at) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(load_le(b, at, 4)));
}

}  // namespace

Result<std::vector<MeshTriangle>> read_tri_data(std::span<const std::uint8_t> bytes) {
  BlobReader in(bytes);
  std::vector<MeshTriangle> out;
  const std::uint32_t meshes = VELK_TRY(in.u32());
  for (std::uint32_t mesh = 0; mesh < meshes; ++mesh) {
    const std::uint32_t name_units = VELK_TRY(in.u32());
    // Widened before doubling, since a large name length would wrap in 32 bits and pass the bounds
    // check.
    VELK_TRY(in.take(2 * std::uint64_t(name_units)));
    const auto matrix_bytes = VELK_TRY(in.take(16 * 8));
    std::array<double, 16> m;
    for (std::size_t k = 0; k < 16; ++k) m[k] = f64_at(matrix_bytes, 8 * k);
    VELK_TRY(in.take(1));
    const std::uint32_t triangles = VELK_TRY(in.u32());
    // The count is not used to reserve memory, so a huge one simply fails at the first record that
    // is not there.
    for (std::uint32_t t = 0; t < triangles; ++t) {
      const auto record = VELK_TRY(in.take(triangle_record_size));
      MeshTriangle tri;
      for (std::size_t c = 0; c < 3; ++c) {
        const double x = f32_at(record, 12 * c), y = f32_at(record, 12 * c + 4), z = f32_at(record, 12 * c + 8);
        // The matrix is stored by columns, with the shift in m[12] to m[14]. The sums are done in
        // double and narrowed once at the end.
        tri[c] = {float(m[0] * x + m[4] * y + m[8] * z + m[12]), float(m[1] * x + m[5] * y + m[9] * z + m[13]),
                  float(m[2] * x + m[6] * y + m[10] * z + m[14])};
      }
      out.push_back(tri);
    }
  }
  return out;
}

}  // namespace velk
