// The JSON reader on any bytes: a value, buffered content, or an error; never a crash. The tree is
// built in a quick pass and content the careful way: both give the same document or the same error.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/json/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = velk::json::parse(text);
  const auto content = velk::json::parse_content(text);
  if (value.has_value() != content.has_value()) std::abort();
  if (value ? *value != velk::json::to_value(*content) : value.error() != content.error()) std::abort();
  return 0;
}
