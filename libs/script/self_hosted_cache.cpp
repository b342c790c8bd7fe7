#include "script/self_hosted_cache.h"

#include <string>

#include "script/engine_build_id.h"

namespace velk {

std::span<const std::uint8_t> self_hosted_cache() {
  static const std::span<const std::uint8_t> fitting = [] {
    const EmbeddedSelfHostedCode code = embedded_self_hosted_code();
    // A library updated since the build would misread another build's code.
    if (code.engine_build_id.empty() || code.engine_build_id != engine_build_id()) return std::span<const std::uint8_t>();
    return code.bytes;
  }();
  return fitting;
}

}  // namespace velk
