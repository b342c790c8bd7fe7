#pragma once
// A queue through which a worker answers the interface thread: any number of senders, one or more
// receivers, a close that wakes everyone.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace velk {

template <class T>
class Channel {
 public:
  // Queues the value; false (and the value dropped) once the channel is closed.
  bool send(T value) {
    {
      std::lock_guard lock(mutex_);
      if (closed_) return false;
      queue_.push_back(std::move(value));
    }
    ready_.notify_one();
    return true;
  }

  // The oldest value, if one is waiting; never blocks. What was sent before a close is still delivered.
  std::optional<T> try_receive() {
    std::lock_guard lock(mutex_);
    return pop();
  }

  // Waits up to the timeout for a value; nothing when the time runs out or the channel is closed and empty.
  template <class Rep, class Period>
  std::optional<T> receive(std::chrono::duration<Rep, Period> timeout) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, timeout, [&] { return closed_ || !queue_.empty(); });
    return pop();
  }

  // No more values are accepted; waiting receivers wake up.
  void close() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    ready_.notify_all();
  }

  bool is_closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  std::optional<T> pop() {
    if (queue_.empty()) return std::nullopt;
    std::optional<T> value(std::move(queue_.front()));
    queue_.pop_front();
    return value;
  }

  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<T> queue_;
  bool closed_ = false;
};

}  // namespace velk
