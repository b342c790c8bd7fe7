#pragma once
// The processor time of the calling thread, for the tests that hold a frame to its budget: the
// frame's own work, not the time a busy machine gave other programs (or the frame's workers).
#include <time.h>

#include <chrono>

namespace velk::test {

inline std::chrono::nanoseconds thread_time() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace velk::test
