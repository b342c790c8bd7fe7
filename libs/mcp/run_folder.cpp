#include "mcp/run_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {

constexpr int termination_signals[] = {SIGTERM, SIGINT, SIGHUP};

// The folders of runs in progress, and the one kept for the next run: a signal's thread removes
// them while a run may still write. Making and removing a folder costs milliseconds on a journalled
// file system; a run that leaves its folder empty hands it on to the next run instead, and the
// folder is removed when the process ends.
struct LiveFolders {
  std::mutex mutex;
  std::set<std::filesystem::path> paths;
  std::filesystem::path kept;
  std::filesystem::path kept_in;  // the temporary folder it was made in
  int kept_fd = -1;               // the kept folder, open for reading
  std::set<std::filesystem::path> swept;  // the temporary folders looked through for ended processes' folders
};

// True when the folder open at `fd` holds nothing; false also when it cannot be read. Read from
// its start through a small buffer of the stack: `opendir` would allocate and fill one of 32 KiB
// for every look, and opening the folder by its path each time costs an empty script more than
// the rest of its folder's handling.
bool is_empty_folder(int fd) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  alignas(8) char entries[1024];
  bool empty = true;
  while (empty) {
    const long got = ::syscall(SYS_getdents64, fd, entries, sizeof entries);
    if (got <= 0) {
      empty = got == 0;
      break;
    }
    for (long at = 0; empty && at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      const std::string_view name = entry->d_name;
      empty = name == "." || name == "..";
      at += entry->d_reclen;
    }
  }
  return empty;
}

LiveFolders& live_folders() {
  static LiveFolders* folders = new LiveFolders;  // never destroyed: a signal may come at exit
  return *folders;
}

void remove_live_folders() {
  LiveFolders& live = live_folders();
  std::lock_guard lock(live.mutex);
  for (const std::filesystem::path& p : live.paths) {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
  }
}

constexpr std::string_view folder_prefix = "velk-mcp-script-";

// The empty folders that ended processes kept for a next run (a process killed outright cannot
// remove its own): removed once per process and temporary folder, before its first folder there. Only an empty folder
// goes, so a folder of another program that happens to look alike loses nothing.
void remove_folders_of_ended_processes(const std::filesystem::path& temp) {
  DIR* dir = ::opendir(temp.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(folder_prefix)) continue;
    const std::string_view rest = name.substr(folder_prefix.size());
    long pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || end == rest.data() + rest.size() || *end != '-' || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    (void)::rmdir((temp / name).c_str());
  }
  ::closedir(dir);
}

// The handler only writes the signal's number to a pipe: removing folders is no work for it.
int signal_pipe[2] = {-1, -1};

void on_signal(int sig) {
  const int saved = errno;
  const unsigned char n = static_cast<unsigned char>(sig);
  (void)!::write(signal_pipe[1], &n, 1);
  errno = saved;
}

void* watch_signals(void*) {
  unsigned char n = 0;
  while (::read(signal_pipe[0], &n, 1) != 1) {
    if (errno != EINTR) return nullptr;
  }
  remove_live_folders();
  const int sig = n;
  ::signal(sig, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);  // not reached: the signal ends the process
}

}  // namespace

void remove_kept_folder() {
  LiveFolders& live = live_folders();
  std::lock_guard lock(live.mutex);
  if (live.kept.empty()) return;
  if (live.kept_fd >= 0) ::close(live.kept_fd);
  live.kept_fd = -1;
  ::rmdir(live.kept.c_str());
  live.paths.erase(live.kept);
  live.kept.clear();
}

RunFolder::~RunFolder() {
  if (path_.empty()) return;
  LiveFolders& live = live_folders();
  std::lock_guard lock(live.mutex);
  // Most scripts leave their folder empty: it waits for the next run, as new as a new one, and
  // stays open, so that the next run looks into it without finding it by its path. A run without
  // file commands left it as it was given, empty, and it is not looked into at all.
  if (live.kept.empty()) {
    bool empty = untouched_;
    if (!empty) {
      // A kept folder removed meanwhile (and made again by the run) is looked into by its path.
      struct stat st {};
      if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || st.st_nlink == 0)) {
        ::close(fd_);
        fd_ = -1;
      }
      if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      empty = fd_ >= 0 && is_empty_folder(fd_);
    }
    if (empty) {
      static std::once_flag once;
      std::call_once(once, [] { std::atexit(remove_kept_folder); });
      live.kept = path_;
      live.kept_in = made_in_;
      live.kept_fd = fd_;
      return;
    }
  }
  if (fd_ >= 0) ::close(fd_);
  if (::rmdir(path_.c_str()) != 0) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  live.paths.erase(path_);
}

Status RunFolder::make() {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (!ec) {
    LiveFolders& live = live_folders();
    std::lock_guard lock(live.mutex);
    if (!live.kept.empty() && live.kept_in == temp) {
      path_ = std::move(live.kept);
      made_in_ = std::move(live.kept_in);
      fd_ = live.kept_fd;
      live.kept.clear();
      live.kept_fd = -1;
      return {};
    }
  }
  if (!ec) {
    {
      LiveFolders& live = live_folders();
      std::lock_guard lock(live.mutex);
      if (live.swept.insert(temp).second) remove_folders_of_ended_processes(temp);
    }
    static std::atomic<std::uint64_t> runs{0};
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const long long nanos = since.count() < 0 ? 0 : std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() % 1000000000;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path p =
          temp / fmt::format("{}{}-{}-{}{}", folder_prefix, ::getpid(), runs.fetch_add(1), nanos, attempt);
      LiveFolders& live = live_folders();
      std::lock_guard lock(live.mutex);
      // mkdir creates it or fails: a folder someone else made first is never taken over.
      if (::mkdir(p.c_str(), 0700) == 0) {
        path_ = p;
        made_in_ = temp;
        live.paths.insert(p);
        return {};
      }
    }
  }
  return fail(translate(msg("no folder for the script in the temporary folder")));
}

void remove_run_folders_on_termination() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (::pipe(signal_pipe) != 0) return;
    pthread_t watcher{};
    if (::pthread_create(&watcher, nullptr, watch_signals, nullptr) != 0) return;
    ::pthread_detach(watcher);
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : termination_signals) ::sigaction(sig, &action, nullptr);
  });
}

}  // namespace velk
