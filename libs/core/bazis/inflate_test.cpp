// zlib streams inflated with their header and Adler-32 check read by our own code: the same
// results and refusals as zlib's own reading, the check the same as zlib's sums.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/bazis/adler32.h"
#include "core/bazis/inflate.h"

namespace velk {
namespace {

std::vector<std::uint8_t> random_bytes(std::size_t n, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> out(n);
  for (std::uint8_t& b : out) b = static_cast<std::uint8_t>(random());
  return out;
}

TEST(Adler32, SumsAsZlibDoesInOnePieceAndInMany) {
  for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 5551u, 5552u, 5553u, 11104u, 100003u}) {
    for (const std::vector<std::uint8_t>& bytes : {random_bytes(n, std::uint32_t(n)), std::vector<std::uint8_t>(n, 0xFF)}) {
      const auto zlib = static_cast<std::uint32_t>(::adler32(1, bytes.data(), static_cast<uInt>(bytes.size())));
      EXPECT_EQ(adler32_update(1, bytes.data(), bytes.size()), zlib) << n << " bytes";
      std::uint32_t pieces = 1;
      for (std::size_t at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 + 1)
        pieces = adler32_update(pieces, bytes.data() + at, std::min(step, bytes.size() - at));
      EXPECT_EQ(pieces, zlib) << n << " bytes in pieces";
    }
  }
}

std::vector<std::uint8_t> zlib_stream(const std::vector<std::uint8_t>& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6), Z_OK);
  out.resize(size);
  return out;
}

std::string outcome(const std::vector<std::uint8_t>& input) {
  auto r = inflate_zlib(input, 1 << 24);
  if (!r) return r.error();
  return std::to_string(r->bytes.size()) + " bytes, " + std::to_string(r->consumed) + " read";
}

TEST(InflateZlib, ReadsTheStreamAndRefusesBrokenHeadersAndChecks) {
  const std::vector<std::uint8_t> data = random_bytes(70000, 7);
  const std::vector<std::uint8_t> good = zlib_stream(data);
  const std::string whole = "70000 bytes, " + std::to_string(good.size()) + " read";
  auto changed = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> s = good;
    s[at] = value;
    return s;
  };
  auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + size); };
  std::vector<std::uint8_t> followed = good;
  followed.insert(followed.end(), {1, 2, 3});
  // A preset dictionary, with header check bits that hold for it.
  std::vector<std::uint8_t> dictionary = good;
  dictionary[1] = 0x20;
  dictionary[1] += 31 - (dictionary[0] << 8 | dictionary[1]) % 31;
  const std::size_t end = good.size();
  const struct {
    const char* what;
    std::vector<std::uint8_t> input;
    std::string expected;
  } cases[] = {
      {"whole", good, whole},
      {"bytes after the stream", followed, whole},
      {"not deflate", changed(0, 0x79), "corrupt deflate stream"},
      {"a window past 32 KiB", changed(0, 0x88), "corrupt deflate stream"},
      {"header check bits wrong", changed(1, good[1] ^ 1), "corrupt deflate stream"},
      {"a preset dictionary", dictionary, "corrupt deflate stream"},
      {"a wrong check", changed(end - 1, good[end - 1] ^ 0x40), "corrupt deflate stream"},
      {"no header", cut(1), "incomplete deflate stream"},
      {"the check cut short", cut(end - 2), "incomplete deflate stream"},
      {"the data cut short", cut(end / 2), "incomplete deflate stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.input), c.expected) << c.what;
  auto again = inflate_zlib(good, 1 << 24);
  ASSERT_TRUE(again);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), reinterpret_cast<const std::uint8_t*>(again->bytes.data())));
}

}  // namespace
}  // namespace velk
