#pragma once
// zlib streams (RFC 1950: header, deflate data, Adler-32 check) inflated with a cap on the output.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "core/util/result.h"

namespace velk {

// Bytes in one block of mapped pages: a big block grows by moving its pages to a larger mapping,
// neither copied nor zero-filled as a std::string's (or a heap block's) would be.
class InflatedBytes {
 public:
  InflatedBytes() = default;
  InflatedBytes(InflatedBytes&& o) noexcept
      : block_(std::exchange(o.block_, nullptr)), size_(std::exchange(o.size_, 0)),
        capacity_(std::exchange(o.capacity_, 0)), mapped_(std::exchange(o.mapped_, 0)) {}
  InflatedBytes& operator=(InflatedBytes&& o) noexcept {
    if (this != &o) {
      release();
      block_ = std::exchange(o.block_, nullptr);
      size_ = std::exchange(o.size_, 0);
      capacity_ = std::exchange(o.capacity_, 0);
      mapped_ = std::exchange(o.mapped_, 0);
    }
    return *this;
  }
  InflatedBytes(const InflatedBytes&) = delete;
  InflatedBytes& operator=(const InflatedBytes&) = delete;
  ~InflatedBytes() { release(); }

  const char* data() const { return block_; }
  char* data() { return block_; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  // Room for `capacity` bytes in all, the first `size()` kept; false when memory runs out.
  bool reserve(std::size_t capacity);
  void resize(std::size_t size) { size_ = size; }  // within the capacity

 private:
  void release();
  char* block_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
  std::size_t mapped_ = 0;  // capacity_ rounded up to whole pages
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
