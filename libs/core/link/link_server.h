#pragma once
// The window's end of the link: a listener on the user's socket that serves every connection on
// a thread of its own and hands each request to the interface thread.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "core/link/line_reader.h"
#include "core/link/unique_fd.h"
#include "core/link/window_requests.h"
#include "core/util/result.h"

namespace velk {

class LinkServer {
 public:
  LinkServer(UniqueFd listener, std::filesystem::path path, RequestSender sender, RedrawHandle redraw);
  LinkServer(const LinkServer&) = delete;
  LinkServer& operator=(const LinkServer&) = delete;
  // Stops accepting and removes the socket file, unless detached.
  ~LinkServer();

  // From now on the listener runs as long as the process.
  void detach();
  const std::filesystem::path& path() const { return state_->path; }

 private:
  // What the listener thread uses; it outlives this object once detached.
  struct State {
    UniqueFd listener;
    std::filesystem::path path;
    RequestSender sender;
    RedrawHandle redraw;
    std::atomic<bool> stopping = false;
    std::atomic<int> connections = 0;  // served now, each on its own thread
  };
  static void accept_loop(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  std::thread thread_;
};

// Connections served at once: one more is closed at once, so that a runaway client cannot
// start threads without end.
inline constexpr int max_link_connections = 64;

// Makes the socket (probing for another window and removing a stale socket of ours first) and
// starts the listener; the error is the whole diagnostic line, without "\n".
Result<std::unique_ptr<LinkServer>> open_link_server(std::string_view link_name, RequestSender sender, RedrawHandle redraw);

// The window's start of the link: diagnostics on standard error, the listener detached. False
// when no listener runs; the window works on without one.
bool start_window_link(std::string_view link_name, RedrawHandle redraw, RequestSender sender);

// Serves one accepted connection until it ends: one answer line per request line, in order. A
// line longer than `max_line` is answered with an error and the connection closed.
void serve_link_connection(UniqueFd connection, const RequestSender& sender, const RedrawHandle& redraw,
                           std::size_t max_line = max_link_line_bytes);

}  // namespace velk
