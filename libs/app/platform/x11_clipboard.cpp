/*
 * Reads copied files or a picture from the X clipboard and asks whether V is down, over a
 * connection opened on first use and kept until the X11Clipboard goes. read first asks the owner
 * which targets it offers, then tries the file lists, and turns to the picture when they give no
 * path. Every conversion passes through the same property of one window that is never shown, so
 * conversions must run one after another. paths_of_uri_list needs no X server and turns a list's
 * text into paths.
 */
#include "app/platform/x11_clipboard.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

// Xlib's macros (Status, None, Bool, …) stay in this file: it is compiled on its own, never in a
// unity unit with the rest of the library.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace velk {

namespace {

// More than any picture a user copies; a larger answer is not taken.
constexpr std::size_t clipboard_byte_cap = 256u << 20;

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each escape gives one byte, so a UTF-8 letter is put together from several: "%D0%A8" becomes the
// two bytes of "Ш". One malformed escape rejects the whole text rather than giving a path to some
// other file.
std::optional<std::string> percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be present: in "a%4" the sign is at 1 and 1 + 2 reaches the size 3, so the
    // text is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  // A zero byte would end the path early in system calls that take C strings.
  if (out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

}  // namespace

std::vector<std::filesystem::path> paths_of_uri_list(std::string_view text) {
  std::vector<std::filesystem::path> paths;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // For a last line without a break this goes one past the size, which ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#' || !line.starts_with("file:")) continue;
    line.remove_prefix(5);
    if (line.starts_with("//")) {
      line.remove_prefix(2);
      const std::size_t slash = line.find('/');
      if (slash == std::string_view::npos) continue;
      const std::string_view host = line.substr(0, slash);
      if (!host.empty() && host != "localhost") continue;  // another machine's file
      line.remove_prefix(slash);
    }
    // A path must be absolute, as there is no folder to resolve a relative one against.
    if (!line.starts_with('/')) continue;
    if (const std::optional<std::string> path = percent_decoded(line)) paths.emplace_back(*path);
  }
  return paths;
}

struct X11Clipboard::Connection {
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = 0, targets = 0, property = 0, incr = 0, uri_list = 0, gnome_files = 0, png = 0;
  KeyCode v = 0;

  // The window goes first, since destroying it needs the open display. The checks allow for a
  // connection that was not fully set up.
  ~Connection() {
    if (window != 0) XDestroyWindow(display, window);
    if (display != nullptr) XCloseDisplay(display);
  }

  // The next event of `type` for our window, waited for until the deadline.
  bool wait_for(int type, XEvent& event, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      if (XCheckTypedWindowEvent(display, window, type, &event)) return true;
      // The cast drops fractions, so less than one millisecond left counts as expired.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      // Sleeps on the connection's socket for at most 50 ms at a time, then looks at the queue and
      // the deadline again. The flush sends waiting requests first, as no answer can come to a
      // request still in the buffer.
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      XFlush(display);
      ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
  }

  // The property's whole value, deleted as it is read; none when it is missing.
  std::optional<std::string> take_property(Atom& type) {
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in four-byte units, hence the division; True deletes the property once
    // it has been read to its end.
    if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &items,
                           &after, &data) != Success) {
      return std::nullopt;
    }
    std::string bytes;
    if (data != nullptr) {
      // 32-bit items are longs in Xlib's memory.
      const std::size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
      bytes.assign(reinterpret_cast<const char*>(data), items * unit);
      XFree(data);
    }
    return bytes;
  }

  // The clipboard's value for `target`: its owner answers on our window's property, a large value
  // in pieces (INCR).
  std::optional<std::string> convert(Atom target, std::chrono::milliseconds limit) {
    // One deadline covers the whole conversion, not each wait within it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Clears what an earlier conversion may have left, so it cannot be taken for this answer.
    XDeleteProperty(display, window, property);
    XConvertSelection(display, clipboard, target, property, window, CurrentTime);
    XEvent event;
    if (!wait_for(SelectionNotify, event, deadline)) return std::nullopt;
    // The owner refuses a target by answering with no property.
    if (event.xselection.property == None) return std::nullopt;
    Atom type = None;
    std::optional<std::string> value = take_property(type);
    if (!value || type != incr) return value;
    // The owner now sends the value piece by piece, each after we deleted the last.
    std::string whole;
    for (;;) {
      XEvent change;
      do {
        if (!wait_for(PropertyNotify, change, deadline)) return std::nullopt;
      } while (change.xproperty.atom != property || change.xproperty.state != PropertyNewValue);
      std::optional<std::string> piece = take_property(type);
      if (!piece) return std::nullopt;
      if (piece->empty()) return whole;
      if (whole.size() + piece->size() > clipboard_byte_cap) return std::nullopt;
      whole += *piece;
    }
  }
};

X11Clipboard::X11Clipboard() = default;
X11Clipboard::~X11Clipboard() = default;

X11Clipboard::Connection* X11Clipboard::connect() {
  if (connection_ || tried_) return connection_.get();
  // Set before the attempt, so a failed opening is not repeated on later calls.
  tried_ = true;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  auto c = std::make_unique<Connection>();
  c->display = display;
  c->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  // Property changes are reported only when selected; SelectionNotify comes to the requesting
  // window without this.
  XSelectInput(display, c->window, PropertyChangeMask);
  c->clipboard = XInternAtom(display, "CLIPBOARD", False);
  c->targets = XInternAtom(display, "TARGETS", False);
  c->property = XInternAtom(display, "VELK_CLIPBOARD", False);
  c->incr = XInternAtom(display, "INCR", False);
  c->uri_list = XInternAtom(display, "text/uri-list", False);
  c->gnome_files = XInternAtom(display, "x-special/gnome-copied-files", False);
  c->png = XInternAtom(display, "image/png", False);
  c->v = XKeysymToKeycode(display, XK_v);
  connection_ = std::move(c);
  return connection_.get();
}

// The limit applies to each conversion. With the targets, two file lists and the picture there can
// be four, so the default of 1500 ms allows about six seconds in all.
ClipboardContent X11Clipboard::read(std::chrono::milliseconds limit) {
  Connection* c = connect();
  // Without an owner nobody would answer, so this saves waiting out the limit.
  if (c == nullptr || XGetSelectionOwner(c->display, c->clipboard) == None) return {};
  const std::optional<std::string> offered = c->convert(c->targets, limit);
  if (!offered) return {};
  // Xlib hands atoms over as longs, so the bytes are cut into pieces of sizeof(long); memcpy
  // avoids reading them through a misaligned pointer.
  std::vector<Atom> targets(offered->size() / sizeof(long));
  for (std::size_t i = 0; i < targets.size(); ++i) {
    long atom = 0;
    std::memcpy(&atom, offered->data() + i * sizeof(long), sizeof(long));
    targets[i] = static_cast<Atom>(atom);
  }
  auto has = [&](Atom target) { return std::find(targets.begin(), targets.end(), target) != targets.end(); };
  ClipboardContent content;
  for (const Atom list : {c->uri_list, c->gnome_files}) {
    if (!has(list)) continue;
    if (const std::optional<std::string> text = c->convert(list, limit)) content.files = paths_of_uri_list(*text);
    // Files win over a picture; a list that gives no usable path lets the search go on.
    if (!content.files.empty()) return content;
  }
  if (has(c->png)) content.png = c->convert(c->png, limit);
  return content;
}

bool X11Clipboard::v_key_held() {
  Connection* c = connect();
  // Keycode 0 means that the keyboard mapping has no key for v.
  if (c == nullptr || c->v == 0) return false;
  char keys[32] = {};
  XQueryKeymap(c->display, keys);
  // The server gives one bit per keycode, 256 in 32 bytes. Keycode 55, for example, is byte 6, bit
  // 7.
  return (keys[c->v / 8] & (1 << (c->v % 8))) != 0;
}

}  // namespace velk
