#include "core/bazis/inflate.h"

#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>

#include "core/bazis/adler32.h"
#include "core/bazis/large_pages.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

constexpr std::size_t input_chunk = 32 * 1024;
constexpr std::size_t first_output_chunk = 64 * 1024;

// Ends the stream whatever way the function is left.
struct StreamGuard {
  z_stream* s;
  ~StreamGuard() { inflateEnd(s); }
};

}  // namespace

bool InflatedBytes::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return true;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t mapped = (capacity + page - 1) / page * page;
  void* grown = block_ ? mremap(block_, mapped_, mapped, MREMAP_MAYMOVE)
                       : mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (grown == MAP_FAILED) return false;
  block_ = static_cast<char*>(grown);
  capacity_ = capacity;
  mapped_ = mapped;
  advise_large_pages(block_, mapped_);
  return true;
}

void InflatedBytes::release() {
  if (block_) munmap(block_, mapped_);
  block_ = nullptr;
  size_ = capacity_ = mapped_ = 0;
}

Result<Inflated> inflate_zlib(std::span<const std::uint8_t> input, std::uint64_t max_output) {
  // The two header bytes are read here and the deflate data inflated raw, so that the check is
  // summed by our own loop; zlib would refuse the same headers and checks.
  if (input.size() < 2) return fail(std::string(msg("incomplete deflate stream")));
  const unsigned method = input[0] & 0x0F, window = input[0] >> 4;
  const bool preset_dictionary = (input[1] & 0x20) != 0;
  if (method != 8 || window > 7 || (input[0] << 8 | input[1]) % 31 != 0 || preset_dictionary)
    return fail(std::string(msg("corrupt deflate stream")));
  const std::span<const std::uint8_t> body = input.subspan(2);
  z_stream s{};
  if (inflateInit2(&s, -15) != Z_OK) return fail(std::string(msg("out of memory")));
  StreamGuard guard{&s};
  Inflated out;
  std::uint32_t check = 1;
  std::size_t fed = 0;  // input bytes handed to zlib so far
  std::size_t produced = 0;
  while (true) {
    if (s.avail_in == 0 && fed < body.size()) {
      const std::size_t n = std::min(input_chunk, body.size() - fed);
      s.next_in = const_cast<Bytef*>(body.data() + fed);
      s.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    if (produced == max_output) break;  // the cap is reached: what follows is not wanted
    if (produced == out.bytes.capacity()) {
      const std::uint64_t grown = std::max<std::uint64_t>(first_output_chunk, out.bytes.capacity() * 2);
      if (!out.bytes.reserve(static_cast<std::size_t>(std::min(grown, max_output))))
        return fail(std::string(msg("out of memory")));
    }
    const std::size_t room = std::min<std::size_t>(out.bytes.capacity() - produced, 1u << 30);
    s.next_out = reinterpret_cast<Bytef*>(out.bytes.data() + produced);
    s.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&s, Z_NO_FLUSH);
    const std::size_t made = room - s.avail_out;
    check = adler32_update(check, reinterpret_cast<const std::uint8_t*>(out.bytes.data() + produced), made);
    produced += made;
    if (rc == Z_STREAM_END) {
      const std::size_t end = 2 + static_cast<std::size_t>(s.total_in);
      if (input.size() - end < 4) return fail(std::string(msg("incomplete deflate stream")));
      const std::uint32_t stored = std::uint32_t(input[end]) << 24 | std::uint32_t(input[end + 1]) << 16 |
                                   std::uint32_t(input[end + 2]) << 8 | input[end + 3];
      if (stored != check) return fail(std::string(msg("corrupt deflate stream")));
      out.consumed = end + 4;
      out.complete = true;
      break;
    }
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) return fail(std::string(msg("corrupt deflate stream")));
    if (rc == Z_MEM_ERROR) return fail(std::string(msg("out of memory")));
    // No progress is possible only when the input has run out before the stream's end.
    if (rc == Z_BUF_ERROR && s.avail_in == 0 && fed == body.size())
      return fail(std::string(msg("incomplete deflate stream")));
    if (rc != Z_OK && rc != Z_BUF_ERROR) return fail(std::string(msg("corrupt deflate stream")));
  }
  out.bytes.resize(produced);
  return out;
}

}  // namespace velk
