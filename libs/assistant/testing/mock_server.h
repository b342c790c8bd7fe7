/*
 * Lets tests run the real HTTP client without a network or real waiting. The server listens on its
 * own thread and numbers, records and answers each GET or POST, while the test thread reads copies
 * of the records. The clock notes the requested waits and returns at once. A mutex in each class
 * guards what the threads share.
 */
#pragma once
// A real HTTP server on 127.0.0.1 for the tests: each request is recorded and answered by the
// test's handler, in order.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assistant/transport.h"

namespace velk::assistant::testing {

struct Recorded {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;
  httplib::Params params;
};

class MockServer {
 public:
  // Gives the answer to the n-th request (0-based).
  using Answer = std::function<void(std::size_t n, const httplib::Request&, httplib::Response&)>;

  explicit MockServer(Answer answer) : answer_(std::move(answer)) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      std::size_t n;
      {
        // The lock covers only numbering and recording. The answer runs outside it, so a handler
        // may itself call requests() or count() without a deadlock.
        std::lock_guard lock(mutex_);
        n = requests_.size();
        requests_.push_back({req.method, req.path, req.body, req.headers, req.params});
      }
      answer_(n, req, res);
    };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    // Binding before the thread starts makes the port known to url(); the loop below then waits
    // until the server runs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~MockServer() {
    // Stopping makes the listening call return; without it the join would wait forever.
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<Recorded> requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can keep it while more requests arrive.
    return requests_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
  }

 private:
  Answer answer_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Recorded> requests_;
};

// Counts the waits instead of sleeping.
class CountingClock : public RetryClock {
 public:
  void sleep(std::chrono::seconds wait, const std::atomic<bool>*) override {
    std::lock_guard lock(mutex_);
    waits_.push_back(wait.count());
  }
  std::vector<long> waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<long> waits_;
};

}  // namespace velk::assistant::testing
