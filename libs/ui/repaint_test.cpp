#include "ui/repaint.h"

#include <gtest/gtest.h>

#include <thread>

namespace velk::ui {
namespace {

using namespace std::chrono_literals;
using Clock = RepaintScheduler::Clock;

TEST(RepaintScheduler, WaitsUntilTheEarliestRequest) {
  int wakes = 0;
  RepaintScheduler s([&] { ++wakes; });
  EXPECT_FALSE(s.wait_time(Clock::now()));  // nothing asked: wait for input
  s.request_repaint(60s);
  s.request_repaint(200ms);
  s.request_repaint(50s);  // later than what is waited for: changes nothing
  EXPECT_EQ(wakes, 2);
  const auto left = s.wait_time(Clock::now());
  ASSERT_TRUE(left);
  EXPECT_GT(*left, 100ms);
  EXPECT_LE(*left, 200ms);
  EXPECT_EQ(s.wait_time(Clock::now() + 1s), Clock::duration::zero());

  // A frame answers what has come due; later requests are forgotten with it.
  s.frame_started(Clock::now() + 1s);
  EXPECT_FALSE(s.wait_time(Clock::now()));
  s.request_repaint(10s);
  s.frame_started(Clock::now());
  EXPECT_TRUE(s.wait_time(Clock::now()));
}

TEST(RepaintScheduler, RequestsDuringAFrameDoNotWakeTheNextWait) {
  int wakes = 0;
  RepaintScheduler s([&] { ++wakes; });
  s.set_waiting(false);  // drawing
  s.request_repaint(0ms);
  s.request_repaint(60s);
  EXPECT_EQ(wakes, 0);
  EXPECT_EQ(s.wait_time(Clock::now() + 1ms), Clock::duration::zero());  // the frame is still due
  s.frame_started(Clock::now() + 1ms);
  s.request_repaint(60s);
  s.set_waiting(true);
  s.request_repaint(1s);  // from another thread while the loop waits
  EXPECT_EQ(wakes, 1);
}

TEST(RepaintScheduler, TakesRequestsFromManyThreads) {
  std::atomic<int> wakes = 0;
  RepaintScheduler s([&] { ++wakes; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 1000; ++i) s.request_repaint(std::chrono::milliseconds(1000 + t * 1000 + i));
    });
  }
  for (std::thread& t : threads) t.join();
  const auto left = s.wait_time(Clock::now());
  ASSERT_TRUE(left);
  EXPECT_LE(*left, 1001ms);
  EXPECT_GE(wakes.load(), 1);
}

}  // namespace
}  // namespace velk::ui
