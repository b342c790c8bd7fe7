/*
 * Pairs each thread with a done flag, so that start can join finished threads without a long wait
 * while join_all waits for the rest.
 */
#include "app/owned_threads.h"

#include <algorithm>
#include <utility>

namespace velk {

OwnedThreads& OwnedThreads::operator=(OwnedThreads&& other) noexcept {
  if (this != &other) {
    // Move-assigning over a std::thread that is still joinable ends the program, so the held
    // threads are joined first.
    join_all();
    threads_ = std::move(other.threads_);
  }
  return *this;
}

OwnedThreads::~OwnedThreads() { join_all(); }

void OwnedThreads::join_all() {
  for (Held& h : threads_) {
    if (h.thread.joinable()) h.thread.join();
  }
  threads_.clear();
}

void OwnedThreads::start(std::function<void()> work) {
  std::erase_if(threads_, [](Held& h) {
    if (!h.done->load(std::memory_order_acquire)) return false;
    h.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([work = std::move(work), done] {
    work();
    done->store(true, std::memory_order_release);
  });
  threads_.push_back({std::move(thread), std::move(done)});
}

}  // namespace velk
