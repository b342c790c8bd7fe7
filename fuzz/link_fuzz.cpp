// The window link's request reader on any bytes: lines split across reads of every size, an
// overlong line refused, each line read as a request and as an answer; never a crash.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/link/line_reader.h"
#include "core/link/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the size of each read and the line limit, so that both edges are met.
  const std::size_t chunk = 1 + data[0] % 17;
  const std::size_t limit = 1 + (data[0] >> 4) * 64;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const std::size_t length = size - 1;
  std::size_t at = 0;
  velk::LineReader reader(
      [&](char* out, std::size_t room) -> long {
        const std::size_t n = std::min({room, chunk, length - at});
        std::memcpy(out, bytes + at, n);
        at += n;
        return static_cast<long>(n);
      },
      limit);
  std::string line;
  while (reader.next(line) == velk::LineReader::Got::Line) {
    (void)velk::parse_link_request(line);
    (void)velk::read_link_answer(line);
  }
  return 0;
}
