#pragma once
// "Draw a new frame within N ms", asked from any thread. ImGui redraws only when the loop runs a
// frame; the loop sleeps on input until the earliest asked-for moment.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace velk::ui {

class RepaintScheduler {
 public:
  using Clock = std::chrono::steady_clock;

  // `wake` interrupts the loop's wait (glfwPostEmptyEvent in the window); it may be called from
  // any thread.
  explicit RepaintScheduler(std::function<void()> wake = {}) : wake_(std::move(wake)) {}

  // A frame no later than `after` from now. Wakes the loop when this is earlier than what it
  // waits for.
  void request_repaint(Clock::duration after = Clock::duration::zero());

  // How long the loop may wait for input before it must draw: none when nothing is asked for
  // (wait for input), zero when a frame is due.
  std::optional<Clock::duration> wait_time(Clock::time_point now) const;

  // A frame begins: requests that have come due are answered by it.
  void frame_started(Clock::time_point now);

  // The loop waits for input (true) or draws a frame (false). Requests wake it only while it
  // waits: a wake-up posted during a frame would stay queued and cut the next wait short, so that
  // a window asking for its next frame within a minute would never rest.
  void set_waiting(bool waiting) { waiting_.store(waiting); }

 private:
  static constexpr std::int64_t none = INT64_MAX;
  std::atomic<std::int64_t> deadline_{none};  // steady-clock ticks
  std::function<void()> wake_;
  std::atomic<bool> waiting_{true};
};

}  // namespace velk::ui
