// The JSON reader on any bytes: a value, buffered content, or an error; never a crash.
#include <cstdint>
#include <string_view>

#include "core/json/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)velk::json::parse(text);
  (void)velk::json::parse_content(text);
  return 0;
}
