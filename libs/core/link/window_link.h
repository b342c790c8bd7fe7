#pragma once
// The client end of a link to the window: over the socket (`velk mcp`) or in-process (the
// window's own chat). A failure that means the link is broken begins with "window link" and is
// left in English, so that the prefix can be recognised; it is translated where it is shown.
#include <string_view>

#include "core/json/key_order.h"
#include "core/json/value.h"
#include "core/link/wire.h"

namespace velk {

class WindowLink {
 public:
  virtual ~WindowLink() = default;
  // `params_order`: the order the caller wrote the params' keys in, which the window's log line keeps.
  virtual LinkAnswer call(std::string_view command, const json::Value& params, const json::KeyOrder& params_order) = 0;
  LinkAnswer call(std::string_view command, const json::Value& params) { return call(command, params, {}); }
};

}  // namespace velk
