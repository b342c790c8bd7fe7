#include "script/self_hosted_cache.h"

#include <string>

#include "script/engine_build_id.h"

namespace velk {

std::span<const std::uint8_t> fitting_code(const EmbeddedSelfHostedCode& code, std::string_view loaded_build_id) {
  // A library updated since the build would misread another build's code, and crash on it.
  if (code.engine_build_id.empty() || code.engine_build_id != loaded_build_id) return {};
  return code.bytes;
}

std::span<const std::uint8_t> self_hosted_cache() {
  static const std::span<const std::uint8_t> fitting = fitting_code(embedded_self_hosted_code(), engine_build_id());
  return fitting;
}

std::span<const std::uint8_t> compiled_prelude() {
  static const std::span<const std::uint8_t> fitting = fitting_code(embedded_compiled_prelude(), engine_build_id());
  return fitting;
}

}  // namespace velk
