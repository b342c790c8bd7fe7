#pragma once
// The tool calls of one MCP session run on a thread of their own, in the order they came, so that
// the loop reading the input goes on answering `ping`, `initialize` and `tools/list` while a long
// cut, quote or script runs. Replies are written whole, one line at a time.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <iosfwd>
#include <string>

#include <pthread.h>

namespace velk {

// The reply lines of a session: written whole, one at a time, from any thread.
class ReplyLines {
 public:
  explicit ReplyLines(std::ostream& out) : out_(out) {}
  // False once a write failed (the reader is gone): nothing more is written then.
  bool write(const std::string& line);
  bool ok();

 private:
  std::mutex mutex_;
  std::ostream& out_;
  bool ok_ = true;
};

class CallWorker {
 public:
  // A job runs one call and writes its reply.
  using Job = std::function<void()>;

  // At most this many calls wait; the input is not read further meanwhile.
  static constexpr std::size_t max_waiting = 64;

  CallWorker();
  CallWorker(const CallWorker&) = delete;
  CallWorker& operator=(const CallWorker&) = delete;
  // Runs what is queued to its end, then stops the thread.
  ~CallWorker();

  // False when the thread could not start: the caller runs its calls itself then.
  bool running() const { return started_; }
  void push(Job job);
  // Returns once every call pushed before has ended, or once the call running has taken longer
  // than `grace`: a quick call keeps its reply before the next line's, a long one is overtaken.
  void wait_for_calls(std::chrono::milliseconds grace);

 private:
  static void* thread_main(void* self);
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point busy_since_;
  pthread_t thread_{};
  bool started_ = false;
};

}  // namespace velk
