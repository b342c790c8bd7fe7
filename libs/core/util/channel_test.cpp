/*
 * Checks Channel with real threads: order and completeness with several senders, and how a timeout
 * or a close ends a wait.
 */
#include "core/util/channel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace velk {
namespace {

using namespace std::chrono_literals;

TEST(Channel, DeliversInOrderAcrossThreads) {
  Channel<int> ch;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&ch, w] {
      for (int i = 0; i < 1000; ++i) ch.send(w * 1000 + i);
    });
  std::vector<int> last(4, -1);
  for (int got = 0; got < 4000; ++got) {
    auto v = ch.receive(5s);
    ASSERT_TRUE(v);
    // A value tells its sender: 2005 is number 5 of worker 2. The four senders interleave freely,
    // so order is checked for each one separately.
    int w = *v / 1000;
    EXPECT_GT(*v % 1000, last[w]);  // each sender's values keep their order
    last[w] = *v % 1000;
  }
  for (auto& t : workers) t.join();
  // All 4 times 1000 values have been taken, so anything left would be a duplicate.
  EXPECT_FALSE(ch.try_receive());
}

TEST(Channel, TimeoutCloseAndDrain) {
  Channel<std::string> ch;
  EXPECT_FALSE(ch.try_receive());
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ch.receive(30ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);

  EXPECT_TRUE(ch.send("done"));
  ch.close();
  EXPECT_TRUE(ch.is_closed());
  EXPECT_FALSE(ch.send("late"));
  EXPECT_EQ(ch.receive(1s), "done");  // sent before the close: still delivered
  EXPECT_FALSE(ch.receive(10s));       // closed and empty: returns at once
}

TEST(Channel, CloseWakesAWaitingReceiver) {
  Channel<int> ch;
  std::thread closer([&] {
    std::this_thread::sleep_for(20ms);
    ch.close();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ch.receive(10s));
  // The closer's pause lets the receiver start waiting first; returning well under 10 seconds
  // shows that the close ended the wait, not the timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  closer.join();
}

}  // namespace
}  // namespace velk
