#pragma once
// Runs the built `velk` (VELK_BINARY) as a user would, for the end-to-end tests.
#include <filesystem>
#include <string>
#include <vector>

#include "core/util/testing/run_program.h"

namespace velk::test {

// In `folder`, without VELK_LANG, its streams caught in files there and removed after.
inline Outcome run_velk(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  return run_program(VELK_BINARY, folder, args);
}

}  // namespace velk::test
