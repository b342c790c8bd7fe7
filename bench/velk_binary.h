#pragma once
// The program the process benchmarks run: the one built beside them, or the one VELK_BENCH_BINARY
// names (an older build, to measure it beside this one on the same machine).
#include <cstdlib>
#include <string>

namespace velk::bench {

inline std::string velk_binary() {
  const char* other = std::getenv("VELK_BENCH_BINARY");
  return other != nullptr && *other != '\0' ? std::string(other) : std::string(VELK_BINARY);
}

}  // namespace velk::bench
