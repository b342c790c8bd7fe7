#include "core/bazis/adler32.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velk {

namespace {

constexpr std::uint32_t modulus = 65521;
// The most bytes after which the 32-bit sums of the plain loop cannot yet overflow.
constexpr std::size_t longest_run = 5552;

#if defined(__SSE2__)
std::uint32_t sum_lanes(__m128i v) {
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0x4E));
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0xB1));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
}

// Whole 16-byte steps of one run: the bytes' sum, the running sums before each step (each step
// adds 16 times the sum so far to s2) and each step's sum weighted 16 … 1.
void add_steps(std::uint32_t& s1, std::uint32_t& s2, const std::uint8_t* data, std::size_t steps) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i first_weights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i last_weights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  __m128i sum = zero, sums_before = zero, weighted = zero;
  for (std::size_t i = 0; i < steps; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i));
    sums_before = _mm_add_epi32(sums_before, sum);
    sum = _mm_add_epi32(sum, _mm_sad_epu8(bytes, zero));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), first_weights));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), last_weights));
  }
  const std::uint64_t b = s2 + 16 * (std::uint64_t{s1} * steps + sum_lanes(sums_before)) + sum_lanes(weighted);
  s1 = static_cast<std::uint32_t>((s1 + std::uint64_t{sum_lanes(sum)}) % modulus);
  s2 = static_cast<std::uint32_t>(b % modulus);
}
#endif

}  // namespace

std::uint32_t adler32_update(std::uint32_t adler, const std::uint8_t* data, std::size_t size) {
  std::uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
  while (size > 0) {
    std::size_t run = std::min(size, longest_run);
    size -= run;
#if defined(__SSE2__)
    const std::size_t steps = run / 16;
    add_steps(s1, s2, data, steps);
    data += 16 * steps;
    run -= 16 * steps;
#endif
    for (; run > 0; --run) {
      s1 += *data++;
      s2 += s1;
    }
    s1 %= modulus;
    s2 %= modulus;
  }
  return s2 << 16 | s1;
}

}  // namespace velk
