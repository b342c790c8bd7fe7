#pragma once
// The command line's files taken as the frames take them, for tests of the start-up: waits for the
// worker that reads them (at most 20 s).
#include <chrono>
#include <thread>

#include "app/start_files.h"

namespace velk::test {

inline void take_all_start_files(App& app) {
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       start_files_pending(app) && std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(5)))
    take_start_files(app);
}

}  // namespace velk::test
