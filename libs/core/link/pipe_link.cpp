#include "core/link/pipe_link.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/link/link_path.h"
#include "core/link/unix_socket.h"
#include "core/util/utf8.h"

namespace velk {

PipeLink::PipeLink(UniqueFd fd) : fd_(std::move(fd)), reader_(socket_source(fd_.get())) {}

LinkAnswer PipeLink::call(std::string_view command, const json::Value& params) { return link_request(*this, command, params); }

Result<std::unique_ptr<PipeLink>> link_connect(std::string_view link_name) {
  const auto unreachable = [&](std::string_view reason) {
    return fail(fmt::format(msg("the VELK window is not running or not reachable ({}: {})"), link_name, reason));
  };
  Result<std::filesystem::path> path = link_socket_path(link_name);
  if (!path) return unreachable(path.error());
  auto fd = connect_unix_socket(*path);
  if (!fd) return unreachable(fd.error().text);
  return std::make_unique<PipeLink>(std::move(*fd));
}

LinkAnswer link_request(PipeLink& link, std::string_view command, const json::Value& params) {
  if (Status sent = send_all(link.fd_.get(), link_request_line(command, params)); !sent)
    return fail(fmt::format(msg("window link: {}"), sent.error()));
  std::string line;
  switch (link.reader_.next(line)) {
    case LineReader::Got::Line:
      break;
    case LineReader::Got::End:
      return fail(msg("window link: the window is closed"));
    case LineReader::Got::Failed:
      return fail(fmt::format(msg("window link: {}"), link.reader_.error()));
    case LineReader::Got::TooLong:
      return fail(fmt::format(msg("window link: {}"), fmt::format(msg("the line is longer than {} MiB"), max_link_line_bytes >> 20)));
  }
  if (!is_valid_utf8(line)) return fail(fmt::format(msg("window link: {}"), msg("the line is not valid UTF-8")));
  return read_link_answer(line);
}

}  // namespace velk
