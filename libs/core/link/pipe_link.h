#pragma once
// `velk mcp`'s end of the link: a connected socket and its line reader.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "core/link/line_reader.h"
#include "core/link/unique_fd.h"
#include "core/link/window_link.h"
#include "core/util/result.h"

namespace velk {

class PipeLink : public WindowLink {
 public:
  // `path` and `window` (the window's process) let the link connect again after the window
  // closed it for being idle.
  PipeLink(UniqueFd fd, std::filesystem::path path = {}, pid_t window = 0);
  using WindowLink::call;
  LinkAnswer call(std::string_view command, const json::Value& params, const json::KeyOrder& params_order) override;

 private:
  friend LinkAnswer link_request(PipeLink&, std::string_view, const json::Value&, const json::KeyOrder&);
  // Before a request: a connection the window closed while nothing was asked is made again, to
  // the same window only (another process behind the name is another window).
  void reopen_when_closed();
  UniqueFd fd_;
  LineReader reader_;
  std::filesystem::path path_;
  pid_t window_ = 0;
};

// Connects to the window of this user; else "the VELK window is not running or not reachable
// ({}: {})" with the link name and the reason.
Result<std::unique_ptr<PipeLink>> link_connect(std::string_view link_name);

// One request line out, one answer line in; transport failures begin with "window link".
LinkAnswer link_request(PipeLink& link, std::string_view command, const json::Value& params,
                        const json::KeyOrder& params_order = {});

}  // namespace velk
