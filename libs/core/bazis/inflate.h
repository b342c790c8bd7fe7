#pragma once
// zlib streams (RFC 1950: header, deflate data, Adler-32 check) inflated piece by piece, so that a
// reader holds only what it has not read yet.
#include <cstdint>
#include <span>
#include <string>

#include "core/util/result.h"

struct z_stream_s;

namespace velk {

class ZlibReader {
 public:
  // The stream at the start of `input`, fed to zlib 32 KiB at a time.
  explicit ZlibReader(std::span<const std::uint8_t> input);
  ~ZlibReader();
  ZlibReader(const ZlibReader&) = delete;
  ZlibReader& operator=(const ZlibReader&) = delete;

  // Fills `out` with the bytes that come next: fewer than its size only at the stream's end. Fails
  // with "corrupt deflate stream" for invalid data (a wrong check included), "incomplete deflate
  // stream" when the input ends before the stream does, and "out of memory"; after a failure
  // every read fails the same way.
  Result<std::size_t> read(std::span<std::uint8_t> out);
  // True once the stream's end was read and its check matched.
  bool ended() const { return ended_; }
  // The stream's exact length in the input, once ended.
  std::size_t consumed() const { return consumed_; }

 private:
  Result<std::size_t> fail_with(std::string message);
  std::span<const std::uint8_t> input_;
  z_stream_s* stream_ = nullptr;
  std::size_t fed_ = 0;  // deflate bytes handed to zlib so far
  std::uint32_t check_ = 1;
  bool ended_ = false;
  std::size_t consumed_ = 0;
  std::string error_;
};

struct Inflated {
  std::string bytes;          // at most the cap
  std::size_t consumed = 0;   // the stream's exact length in the input; 0 when the cap cut it short
  bool complete = false;      // false when the cap was reached before the stream's end
};

// The whole stream at the start of `input`, stopping once `max_output` bytes came out.
Result<Inflated> inflate_zlib(std::span<const std::uint8_t> input, std::uint64_t max_output);

}  // namespace velk
