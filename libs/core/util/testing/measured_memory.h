#pragma once
// For the tests that measure a program's peak memory from outside. Under the address sanitizer
// the program's freed memory is held back in a quarantine (up to 256 MB) to catch a later use of
// it, and a program that frees as it goes would be measured with what it gave back: the measured
// program runs with no quarantine, so its peak is what it holds. The run's other sanitizer options
// stay; where the program is built without the sanitizer nothing reads the variable.
#include <cstdlib>
#include <string>

namespace velk::test {

// The "NAME=value" entry to run the measured program with.
inline std::string measured_memory_env() {
  const char* set = std::getenv("ASAN_OPTIONS");
  const std::string options = set && *set ? std::string(set) + ":" : "";
  return "ASAN_OPTIONS=" + options + "quarantine_size_mb=0";
}

}  // namespace velk::test
