#pragma once
// Waiting in a test for what another process or thread brings about.
#include <chrono>
#include <thread>

namespace velk::test {

// Looks every 100 ms until `done` holds or `limit` has passed; whether it held at the end.
template <typename Done>
bool wait_until(Done done, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  for (const auto until = Clock::now() + limit; Clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(100)))
    if (done()) return true;
  return done();
}

}  // namespace velk::test
