#pragma once
// The X selection CLIPBOARD read for what GLFW does not give: copied files and a picture
// (image/png), and the keyboard's state asked of the X server. A connection of its own, so that the
// window's event queue never sees these requests' answers.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "app/platform/platform.h"

namespace velk {

// The local files of a text/uri-list (or x-special/gnome-copied-files) text: "file:" addresses with
// an empty host or "localhost", percent escapes decoded; comments, other addresses and the gnome
// list's first line ("copy" or "cut") are skipped.
std::vector<std::filesystem::path> paths_of_uri_list(std::string_view text);

class X11Clipboard {
 public:
  X11Clipboard();
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // Asks the clipboard's owner for its targets and then for files or a PNG, each answer waited
  // for at most `limit`; empty without a display, an owner or an answer.
  ClipboardContent read(std::chrono::milliseconds limit = std::chrono::milliseconds(1500));
  // Whether the key V is down now.
  bool v_key_held();

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
  bool tried_ = false;
  Connection* connect();
};

}  // namespace velk
