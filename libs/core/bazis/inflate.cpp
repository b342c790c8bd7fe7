#include "core/bazis/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

#include "core/bazis/adler32.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

constexpr std::size_t input_chunk = 32 * 1024;

}  // namespace

ZlibReader::ZlibReader(std::span<const std::uint8_t> input) : input_(input) {
  // The two header bytes are read here and the deflate data inflated raw, so that the check is
  // summed by our own loop; zlib would refuse the same headers and checks.
  if (input.size() < 2) {
    error_ = std::string(msg("incomplete deflate stream"));
    return;
  }
  const unsigned method = input[0] & 0x0F, window = input[0] >> 4;
  const bool preset_dictionary = (input[1] & 0x20) != 0;
  if (method != 8 || window > 7 || (input[0] << 8 | input[1]) % 31 != 0 || preset_dictionary) {
    error_ = std::string(msg("corrupt deflate stream"));
    return;
  }
  auto stream = std::make_unique<z_stream>();
  if (inflateInit2(stream.get(), -15) != Z_OK) {
    error_ = std::string(msg("out of memory"));
    return;
  }
  stream_ = stream.release();
}

ZlibReader::~ZlibReader() {
  if (stream_ == nullptr) return;
  inflateEnd(stream_);
  delete stream_;
}

Result<std::size_t> ZlibReader::fail_with(std::string message) {
  error_ = std::move(message);
  return fail(error_);
}

Result<std::size_t> ZlibReader::read(std::span<std::uint8_t> out) {
  if (!error_.empty()) return fail(error_);
  if (ended_) return std::size_t{0};
  z_stream& s = *stream_;
  const std::span<const std::uint8_t> body = input_.subspan(2);
  std::size_t produced = 0;
  while (produced < out.size()) {
    if (s.avail_in == 0 && fed_ < body.size()) {
      const std::size_t n = std::min(input_chunk, body.size() - fed_);
      s.next_in = const_cast<Bytef*>(body.data() + fed_);
      s.avail_in = static_cast<uInt>(n);
      fed_ += n;
    }
    const std::size_t room = std::min<std::size_t>(out.size() - produced, 1u << 30);
    s.next_out = out.data() + produced;
    s.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&s, Z_NO_FLUSH);
    const std::size_t made = room - s.avail_out;
    check_ = adler32_update(check_, out.data() + produced, made);
    produced += made;
    if (rc == Z_STREAM_END) {
      const std::size_t end = 2 + static_cast<std::size_t>(s.total_in);
      if (input_.size() - end < 4) return fail_with(std::string(msg("incomplete deflate stream")));
      const std::uint32_t stored = std::uint32_t(input_[end]) << 24 | std::uint32_t(input_[end + 1]) << 16 |
                                   std::uint32_t(input_[end + 2]) << 8 | input_[end + 3];
      if (stored != check_) return fail_with(std::string(msg("corrupt deflate stream")));
      consumed_ = end + 4;
      ended_ = true;
      return produced;
    }
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) return fail_with(std::string(msg("corrupt deflate stream")));
    if (rc == Z_MEM_ERROR) return fail_with(std::string(msg("out of memory")));
    // No progress is possible only when the input has run out before the stream's end.
    if (rc == Z_BUF_ERROR && s.avail_in == 0 && fed_ == body.size())
      return fail_with(std::string(msg("incomplete deflate stream")));
    if (rc != Z_OK && rc != Z_BUF_ERROR) return fail_with(std::string(msg("corrupt deflate stream")));
  }
  return produced;
}

Result<Inflated> inflate_zlib(std::span<const std::uint8_t> input, std::uint64_t max_output) {
  ZlibReader reader(input);
  Inflated out;
  while (!reader.ended() && out.bytes.size() < max_output) {
    const std::size_t at = out.bytes.size();
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(max_output - at, 64 * 1024));
    out.bytes.resize(at + piece);
    const std::size_t got = VELK_TRY(reader.read({reinterpret_cast<std::uint8_t*>(out.bytes.data()) + at, piece}));
    out.bytes.resize(at + got);
  }
  out.complete = reader.ended();
  out.consumed = reader.ended() ? reader.consumed() : 0;
  return out;
}

}  // namespace velk
