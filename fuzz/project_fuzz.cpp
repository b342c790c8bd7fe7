// A project file of any bytes: opened (read, upgraded and built) or refused with a message.
#include <cstdint>
#include <string_view>

#include "core/parts/expand/load_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)velk::load_project(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
