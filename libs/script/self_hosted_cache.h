#pragma once
// The engine's own built-in code and the prelude as the build compiled them: a new engine decodes
// these bytes instead of compiling that code again, which is most of the cost of its start.
#include <cstdint>
#include <span>
#include <string_view>

namespace velk {

struct EmbeddedSelfHostedCode {
  std::string_view engine_build_id;  // of the engine's library that compiled it; empty for none
  std::span<const std::uint8_t> bytes;
};

// Written by the build (self_hosted/write_self_hosted_cache.cpp).
EmbeddedSelfHostedCode embedded_self_hosted_code();

// The code's bytes when `loaded_build_id` is the build id of the library that compiled it; empty
// otherwise.
std::span<const std::uint8_t> fitting_code(const EmbeddedSelfHostedCode& code, std::string_view loaded_build_id);

// The embedded code when the library loaded now is the one that compiled it; empty otherwise.
std::span<const std::uint8_t> self_hosted_cache();

// The prelude as the build compiled it, written by the same program, and the same when it fits
// the library loaded now (else empty): a run's engine decodes it instead of compiling the prelude.
EmbeddedSelfHostedCode embedded_compiled_prelude();
std::span<const std::uint8_t> compiled_prelude();

}  // namespace velk
