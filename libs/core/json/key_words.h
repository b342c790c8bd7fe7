#pragma once
// A key's bytes as two numbers, read in whole words of the key's own bytes and put together in
// registers (a copy of a short key into a word in memory would be read back before its bytes
// arrive there): most comparisons of keys become comparisons of numbers.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velk::json {

// The first eight bytes of a key as one number whose order is the keys' byte order (shorter keys
// padded with zeros).
inline std::uint64_t key_prefix(std::string_view key) {
  const char* p = key.data();
  const std::size_t n = key.size();
  if constexpr (std::endian::native != std::endian::little) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, std::min<std::size_t>(n, 8));
    return w;
  }
  auto load = [](const char* at, auto word) {
    std::memcpy(&word, at, sizeof word);
    return std::uint64_t{word};
  };
  std::uint64_t w;
  if (n >= 8) w = load(p, std::uint64_t{});
  else if (n >= 4) w = load(p, std::uint32_t{}) | load(p + n - 4, std::uint32_t{}) << (8 * (n - 4));
  else if (n > 0)
    w = load(p, std::uint8_t{}) | load(p + n / 2, std::uint8_t{}) << (8 * (n / 2)) |
        load(p + n - 1, std::uint8_t{}) << (8 * (n - 1));
  else w = 0;
  return std::byteswap(w);
}

// A key's length and its first and last eight bytes: two keys of at most sixteen bytes are equal
// when these are.
struct KeyWords {
  std::size_t size = 0;
  std::uint64_t first = 0, last = 0;

  explicit KeyWords(std::string_view key) : size(key.size()), first(key_prefix(key)) {
    if (size > 8) std::memcpy(&last, key.data() + size - 8, 8);
  }
  // Whether `key`, whose words these are, equals `other` with the words `o`.
  bool same(std::string_view key, const KeyWords& o, std::string_view other) const {
    if (size != o.size || first != o.first || last != o.last) return false;
    return size <= 16 || key == other;
  }
};

}  // namespace velk::json
