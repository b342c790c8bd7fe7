#include "app/owned_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace velk {
namespace {

using namespace std::chrono_literals;

TEST(OwnedThreads, TheirEndWaitsForWorkNoLongerWantedAndAStartJoinsWhatIsDone) {
  std::atomic<int> finished = 0;
  {
    OwnedThreads threads;
    threads.start([&] { ++finished; });
    // Each start joins the threads that are done: only the newest stays held once the rest end.
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    do {
      std::this_thread::sleep_for(5ms);
      threads.start([] {});
    } while (threads.held() > 1 && std::chrono::steady_clock::now() < give_up);
    EXPECT_EQ(threads.held(), 1u);
    threads.start([&] {
      std::this_thread::sleep_for(200ms);
      ++finished;
    });
    OwnedThreads moved = std::move(threads);
    EXPECT_GE(moved.held(), 1u);
  }
  EXPECT_EQ(finished, 2);  // nothing runs past the owner's end
}

}  // namespace
}  // namespace velk
