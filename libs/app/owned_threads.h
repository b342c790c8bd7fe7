#pragma once
// Threads the App starts for work it may stop waiting for (a check whose tab went away, a cutting
// map made stale by an edit): each runs to its end, but none outlives the App, so no worker is still
// reading the program's tables while the program ends.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace velk {

class OwnedThreads {
 public:
  OwnedThreads() = default;
  OwnedThreads(OwnedThreads&&) noexcept = default;
  OwnedThreads& operator=(OwnedThreads&&) noexcept;
  OwnedThreads(const OwnedThreads&) = delete;
  OwnedThreads& operator=(const OwnedThreads&) = delete;
  // Waits for every thread still running.
  ~OwnedThreads();

  // Runs `work` on a new thread; the threads already done are joined first. Throws what
  // std::thread throws when no thread can be made.
  void start(std::function<void()> work);
  // Threads started and not yet joined, done or not.
  std::size_t held() const { return threads_.size(); }

 private:
  struct Held {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void join_all();
  std::vector<Held> threads_;
};

}  // namespace velk
