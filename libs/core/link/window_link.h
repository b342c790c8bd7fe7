#pragma once
// The client end of a link to the window: over the socket (`velk mcp`) or in-process (the
// window's own chat). A failure that means the link is broken begins with "window link" and is
// left in English, so that the prefix can be recognised; it is translated where it is shown.
#include <string_view>

#include "core/json/value.h"
#include "core/link/wire.h"

namespace velk {

class WindowLink {
 public:
  virtual ~WindowLink() = default;
  virtual LinkAnswer call(std::string_view command, const json::Value& params) = 0;
};

}  // namespace velk
