#pragma once
// The window's end of the link: a listener on the user's socket that serves every connection on
// a thread of its own and hands each request to the interface thread.
#include <atomic>
#include <chrono>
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

// A connection that sends nothing (or takes nothing of its answer) for this long is closed, so
// that idle clients cannot hold every place for good; the MCP server's link connects again.
inline constexpr std::chrono::milliseconds link_idle_time{120'000};

class LinkServer {
 public:
  LinkServer(UniqueFd listener, std::filesystem::path path, RequestSender sender, RedrawHandle redraw,
             std::chrono::milliseconds idle = link_idle_time);
  LinkServer(const LinkServer&) = delete;
  LinkServer& operator=(const LinkServer&) = delete;
  // Stops accepting and removes the socket file.
  ~LinkServer();

  const std::filesystem::path& path() const { return state_->path; }

  // Ended by SIGTERM, SIGINT or SIGHUP (those not ignored), the process removes this server's
  // socket file on its way out, as the destructor does; for one server of the process at a time.
  void remove_socket_on_termination();

 private:
  // What the listener thread uses; the connection threads hold it until they end.
  struct State {
    UniqueFd listener;
    std::filesystem::path path;
    RequestSender sender;
    RedrawHandle redraw;
    std::chrono::milliseconds idle{};
    std::atomic<bool> stopping = false;
    std::atomic<int> connections = 0;  // served now, each on its own thread
  };
  static void accept_loop(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  std::thread thread_;
};

// Connections served at once: one more gets the busy answer and is closed at once, so that a
// runaway client cannot start threads without end.
inline constexpr int max_link_connections = 64;

// Makes the socket (probing for another window and removing a stale socket of ours first) and
// starts the listener; the error is the whole diagnostic line, without "\n".
Result<std::unique_ptr<LinkServer>> open_link_server(std::string_view link_name, RequestSender sender, RedrawHandle redraw,
                                                     std::chrono::milliseconds idle = link_idle_time);

// The idle time of the window's link: `link_idle_time`, or the whole number of seconds (1 to
// 86,400) in VELK_LINK_IDLE_SECONDS, which tests set.
std::chrono::milliseconds window_link_idle_time();

// The window's start of the link: diagnostics on standard error, the socket removed when the
// server goes or the process is ended by a signal. None when no listener runs; the window works
// on without one.
std::unique_ptr<LinkServer> start_window_link(std::string_view link_name, RedrawHandle redraw, RequestSender sender);

// Serves one accepted connection until it ends: one answer line per request line, in order. A
// line longer than `max_line` is answered with an error and the connection closed; so is the
// connection after `idle` without a byte from the client or taken by it.
void serve_link_connection(UniqueFd connection, const RequestSender& sender, const RedrawHandle& redraw,
                           std::size_t max_line = max_link_line_bytes, std::chrono::milliseconds idle = link_idle_time);

}  // namespace velk
