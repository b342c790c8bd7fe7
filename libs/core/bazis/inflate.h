#pragma once
// zlib streams (RFC 1950: header, deflate data, Adler-32 check) inflated with a cap on the output.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

// Bytes in one block from malloc: a big block grows by remapping its pages, neither copied nor
// zero-filled as a std::string's would be.
class InflatedBytes {
 public:
  const char* data() const { return block_.get(); }
  char* data() { return block_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  // Room for `capacity` bytes in all, the first `size()` kept; false when memory runs out.
  bool reserve(std::size_t capacity);
  void resize(std::size_t size) { size_ = size; }  // within the capacity

 private:
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  std::unique_ptr<char, Free> block_;
  std::size_t size_ = 0, capacity_ = 0;
};

struct Inflated {
  InflatedBytes bytes;        // at most the cap
  std::size_t consumed = 0;   // the stream's exact length in the input; 0 when the cap cut it short
  bool complete = false;      // false when the cap was reached before the stream's end
};

// Inflates the stream at the start of `input`, feeding it 32 KiB at a time and stopping once
// `max_output` bytes came out. Fails with "corrupt deflate stream" for invalid data and
// "incomplete deflate stream" when the input ends before the stream does.
Result<Inflated> inflate_zlib(std::span<const std::uint8_t> input, std::uint64_t max_output);

}  // namespace velk
