// A `window.info` round trip over the link's socket to an idle window: the window's own frame logic
// on an App woken by the request as the window's loop is, the link tests' stand-in window, and
// (with a display) the real window started from the built program. Each reports the median of
// its 200 round trips.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "app/frame_logic.h"
#include "app/testing/fake_platform.h"
#include "core/link/link_path.h"
#include "core/link/link_server.h"
#include "core/link/pipe_link.h"
#include "core/link/testing/runtime_folder.h"
#include "core/link/testing/stand_in_window.h"

namespace velk {
namespace {

using Clock = std::chrono::steady_clock;

// Times each round trip and reports their median in microseconds.
void measure_round_trips(benchmark::State& state, PipeLink& link) {
  const json::Value params{json::Object{}};
  std::vector<double> micros;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    LinkAnswer answer = link_request(link, "window.info", params);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (!answer) {
      state.SkipWithError(answer.error().c_str());
      return;
    }
  }
  std::ranges::sort(micros);
  if (!micros.empty()) state.counters["median_us"] = micros[micros.size() / 2];
}

// The window's interface thread while idle: it sleeps until a request wakes it, then runs the
// frame's logic, which serves the link.
class IdleAppWindow {
 public:
  IdleAppWindow() : thread_([this] { run(); }) {}
  ~IdleAppWindow() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  RequestSender sender() { return app_.app.link_requests.sender(); }
  RedrawHandle redraw() {
    return [this] {
      {
        std::lock_guard lock(mutex_);
        woken_ = true;
      }
      wake_.notify_one();
    };
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      wake_.wait(lock, [&] { return woken_ || stop_; });
      woken_ = false;
      lock.unlock();
      (void)app_logic(app_.app, {.now = app_.platform->now()});
      lock.lock();
    }
  }
  test::FakeApp app_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false, stop_ = false;
  std::thread thread_;
};

void BM_WindowInfoRoundTrip_AppFrameLogic(benchmark::State& state) {
  test::RuntimeFolder runtime;
  IdleAppWindow window;
  auto server = open_link_server(link_name(), window.sender(), window.redraw());
  auto link = link_connect(link_name());
  if (!server || !link) {
    state.SkipWithError("the link does not open");
    return;
  }
  measure_round_trips(state, **link);
}
BENCHMARK(BM_WindowInfoRoundTrip_AppFrameLogic)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_WindowInfoRoundTrip_StandInWindow(benchmark::State& state) {
  test::RuntimeFolder runtime;
  test::StandInWindow window;
  auto server = open_link_server(link_name(), window.sender(), window.redraw());
  auto link = link_connect(link_name());
  if (!server || !link) {
    state.SkipWithError("the link does not open");
    return;
  }
  measure_round_trips(state, **link);
}
BENCHMARK(BM_WindowInfoRoundTrip_StandInWindow)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The built program's window on the display of the run (xvfb-run -a -s "-screen 0 1600x1000x24").
void BM_WindowInfoRoundTrip_RunningWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  test::RuntimeFolder runtime;
  test::TestFolder config;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::execl(VELK_BINARY, VELK_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  Result<std::unique_ptr<PipeLink>> link = fail("not started");
  for (const Clock::time_point until = Clock::now() + std::chrono::seconds(30); !link && Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    link = link_connect(link_name());
  }
  if (link) {
    // The window settles its first frames before it is idle.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    measure_round_trips(state, **link);
  } else {
    state.SkipWithError("the window did not start");
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_WindowInfoRoundTrip_RunningWindow)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk
