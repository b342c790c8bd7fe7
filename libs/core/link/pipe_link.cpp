/*
 * Carries requests to the window over a socket, one line out and one line back. link_connect turns
 * the name into a path, connects and notes the peer's process id; link_request then renews a
 * connection the peer has closed, sends, and reads the answer. Nothing here locks, and calls on
 * one link share its descriptor and reader, so they must not overlap.
 */
#include "core/link/pipe_link.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/link/link_path.h"
#include "core/link/unix_socket.h"
#include "core/util/utf8.h"

namespace velk {

// The reader's source keeps only the descriptor number, so fd_ must be declared before reader_ and
// stay the owner of the socket.
PipeLink::PipeLink(UniqueFd fd, std::filesystem::path path, pid_t window)
    : fd_(std::move(fd)), reader_(socket_source(fd_.get())), path_(std::move(path)), window_(window) {}

void PipeLink::reopen_when_closed() {
  // A window_ of 0, the default or the result of a failed peer lookup, turns reconnecting off,
  // since there is no process to compare the new peer with.
  if (window_ == 0 || !closed_by_peer(fd_.get())) return;
  auto again = connect_unix_socket(path_);
  // Not reached, or reached another window: the closed connection stays, and the request reports it.
  if (!again || peer_process(again->get()) != window_) return;
  fd_ = std::move(*again);
  // The old source still holds the old descriptor number, so the reader has to be replaced
  // together with fd_.
  reader_ = LineReader(socket_source(fd_.get()));
}

LinkAnswer PipeLink::call(std::string_view command, const json::Value& params, const json::KeyOrder& params_order) {
  return link_request(*this, command, params, params_order);
}

Result<std::unique_ptr<PipeLink>> link_connect(std::string_view link_name) {
  const auto unreachable = [&](std::string_view reason) {
    return fail(fmt::format(msg("the VELK window is not running or not reachable ({}: {})"), link_name, reason));
  };
  Result<std::filesystem::path> path = link_socket_path(link_name);
  if (!path) return unreachable(path.error());
  auto fd = connect_unix_socket(*path);
  if (!fd) return unreachable(fd.error().text);
  // Asked while fd still owns the socket; the next line moves it away.
  const pid_t window = peer_process(fd->get());
  return std::make_unique<PipeLink>(std::move(*fd), std::move(*path), window);
}

LinkAnswer link_request(PipeLink& link, std::string_view command, const json::Value& params,
                        const json::KeyOrder& params_order) {
  link.reopen_when_closed();
  std::string line;
  if (Status sent = send_all(link.fd_.get(), link_request_line(command, params, params_order)); !sent) {
    // A window that turned the connection away (it is busy) said why before it closed it.
    if (link.reader_.next(line) == LineReader::Got::Line && is_valid_utf8(line)) return read_link_answer(line);
    return fail(fmt::format(msg("window link: {}"), sent.error()));
  }
  switch (link.reader_.next(line)) {
    case LineReader::Got::Line:
      break;
    case LineReader::Got::End:
      return fail(msg("window link: the window is closed"));
    case LineReader::Got::Failed:
      return fail(fmt::format(msg("window link: {}"), link.reader_.error()));
    case LineReader::Got::TooLong:
      // The shift turns bytes into whole MiB: 4194304 >> 20 gives 4.
      return fail(fmt::format(msg("window link: {}"), fmt::format(msg("the line is longer than {} MiB"), max_link_line_bytes >> 20)));
  }
  if (!is_valid_utf8(line)) return fail(fmt::format(msg("window link: {}"), msg("the line is not valid UTF-8")));
  // An error text sent by the window comes back without the "window link" prefix, which sets a
  // refused command apart from a broken link.
  return read_link_answer(line);
}

}  // namespace velk
