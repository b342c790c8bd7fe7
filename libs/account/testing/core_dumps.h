#pragma once
// The process's core dumps turned on for a test, as a run starts, and read back: whether a secret
// held turned them off, in this process or in a program the test runs.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace velk::test {

// Core dumps on, with room for a core file where the hard limit lets it; the process's own state
// again at the end.
class DumpsOn {
 public:
  DumpsOn() : dumpable_(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0)) {
    ::getrlimit(RLIMIT_CORE, &limit_);
    reset();
  }
  ~DumpsOn() {
    ::prctl(PR_SET_DUMPABLE, dumpable_, 0, 0, 0);
    ::setrlimit(RLIMIT_CORE, &limit_);
  }
  void reset() const {
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    rlimit room = limit_;
    room.rlim_cur = room.rlim_max == RLIM_INFINITY ? rlim_t{1} << 20 : room.rlim_max;
    ::setrlimit(RLIMIT_CORE, &room);
  }
  // Neither a core file nor another program's look into the memory.
  static bool off() {
    rlimit now{};
    ::getrlimit(RLIMIT_CORE, &now);
    return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && now.rlim_cur == 0;
  }
  static bool on() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1; }

 private:
  int dumpable_;
  rlimit limit_{};
};

// The soft limit of a process's core files, as the kernel reports it ("0", "unlimited", a size).
inline std::string core_limit_of(pid_t pid) {
  std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
  constexpr std::string_view name = "Max core file size";
  for (std::string line; std::getline(limits, line);) {
    if (!line.starts_with(name)) continue;
    std::istringstream fields(line.substr(name.size()));
    std::string soft;
    fields >> soft;
    return soft;
  }
  return "(no such line)";
}

}  // namespace velk::test
