/*
 * Feeds jobs from a bounded queue to one thread and serialises the reply lines. One mutex guards
 * the queue and the busy and stopping flags; one condition variable serves the pushers, the
 * waiters and the worker.
 */
#include "mcp/call_worker.h"

#include <ostream>

namespace velk {

bool ReplyLines::write(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (!ok_) return false;
  out_ << line << '\n';
  out_.flush();
  ok_ = static_cast<bool>(out_);
  return ok_;
}

bool ReplyLines::ok() {
  std::lock_guard lock(mutex_);
  return ok_;
}

namespace {
// Tools build parts, nest sheets and run scripts whose recursion limit is this thread's stack:
// give it as much as a main thread usually has, and more.
constexpr std::size_t worker_stack_bytes = std::size_t{64} << 20;
}  // namespace

CallWorker::CallWorker() {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return;
  pthread_attr_setstacksize(&attr, worker_stack_bytes);
  started_ = pthread_create(&thread_, &attr, &CallWorker::thread_main, this) == 0;
  pthread_attr_destroy(&attr);
}

CallWorker::~CallWorker() {
  if (!started_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  pthread_join(thread_, nullptr);
}

void* CallWorker::thread_main(void* self) {
  static_cast<CallWorker*>(self)->run();
  return nullptr;
}

void CallWorker::push(Job job) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return jobs_.size() < max_waiting; });
  jobs_.push_back(std::move(job));
  // Must wake everyone: a single wake-up could reach another pusher instead of the worker.
  changed_.notify_all();
}

void CallWorker::wait_for_calls(std::chrono::milliseconds grace) {
  std::unique_lock lock(mutex_);
  while (busy_ || !jobs_.empty()) {
    if (busy_) {
      // Grace is counted from the start of the running call, so three quick calls may together
      // take longer than it.
      const auto until = busy_since_ + grace;
      if (std::chrono::steady_clock::now() >= until) return;
      changed_.wait_until(lock, until);
    } else {
      changed_.wait(lock);
    }
  }
}

void CallWorker::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    // Stopping alone does not end the loop; queued jobs are run first.
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    busy_since_ = std::chrono::steady_clock::now();
    changed_.notify_all();
    lock.unlock();
    job();
    // Destroys what the job captured while still unlocked and before the call counts as ended.
    job = nullptr;
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace velk
