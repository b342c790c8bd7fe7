#pragma once
// The Adler-32 check of zlib streams (RFC 1950), sixteen bytes at a step where the processor has
// vector registers: zlib's own sums a byte at a time and cost as much as a tenth of reading a model.
#include <cstddef>
#include <cstdint>

namespace velk {

// The check of the bytes that follow those whose check is `adler` (1 before the first byte).
std::uint32_t adler32_update(std::uint32_t adler, const std::uint8_t* data, std::size_t size);

}  // namespace velk
