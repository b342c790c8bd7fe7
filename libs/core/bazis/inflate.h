#pragma once
// zlib streams (RFC 1950: header, deflate data, Adler-32 check) inflated with a cap on the output.
#include <cstdint>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

struct Inflated {
  std::string bytes;          // at most the cap
  std::size_t consumed = 0;   // the stream's exact length in the input; 0 when the cap cut it short
  bool complete = false;      // false when the cap was reached before the stream's end
};

// Inflates the stream at the start of `input`, feeding it 32 KiB at a time and stopping once
// `max_output` bytes came out. Fails with "corrupt deflate stream" for invalid data and
// "incomplete deflate stream" when the input ends before the stream does.
Result<Inflated> inflate_zlib(std::span<const std::uint8_t> input, std::uint64_t max_output);

}  // namespace velk
