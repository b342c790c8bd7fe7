/*
 * Builds a whole PNG file in memory: the signature, then an IHDR, one IDAT and an IEND chunk. The
 * rows are copied with a filter byte before each and compressed by zlib in one call. Errors return
 * before the output is put together, so a caller gets a complete file or a failure.
 */
#include "mcp/png_encode.h"

#include <zlib.h>

#include <array>
#include <limits>
#include <vector>

#include <fmt/format.h>

namespace velk {

namespace {

constexpr int png_zlib_level = 3;

// Most significant byte first, as PNG stores numbers: 800 becomes 00 00 03 20.
void put_u32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone, but the checksum covers the type too, so `start` is taken
// between them.
void put_chunk(std::string& out, const char (&type)[5], std::string_view data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put_u32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

Result<std::string> encode_png_rgba(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height) {
  const std::size_t row = std::size_t{width} * 4;
  if (width == 0 || height == 0 || rgba.size() != row * height) return fail("png: the pixel buffer does not match its size");
  // Each row with filter byte 0, so that encoding costs one pass of zlib.
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
               rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
  }
  if (raw.size() > std::numeric_limits<uLong>::max()) return fail("png: the picture is too large");
  // Goes in as the worst-case room and comes back as the size used.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  const int z = compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                          png_zlib_level);
  if (z != Z_OK) return fail(fmt::format("png: zlib error {}", z));
  packed.resize(packed_size);

  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put_u32(header, width);
  put_u32(header, height);
  // The explicit length keeps the zero bytes, which would otherwise end the string after two.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  put_chunk(out, "IHDR", header);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", "");
  return out;
}

}  // namespace velk
