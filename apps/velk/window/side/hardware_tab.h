#pragma once
// The Hardware dock tab: the library folders, the search, and the models of the last scan as a
// folder tree or as the search's matches, each with its thumbnail, its line and "Place". The scan
// runs on a worker; the thumbnails it decoded are put on the GPU when first drawn and let go when
// the next scan's answer replaces them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/any_intent.h"
#include "app/hardware_library.h"
#include "core/util/channel.h"
#include "ui/picture.h"

namespace velk {

struct App;

// A scan's answer with each entry's thumbnail decoded (none for a missing or broken one).
struct LibraryScanAnswer {
  LibraryScan scan;
  std::vector<std::optional<ui::Picture>> pictures;  // one per entry
};

// The thumbnail's bytes as an RGBA picture within 112 × 112 pixels; none when they do not decode.
std::optional<ui::Picture> decode_thumbnail(const std::optional<std::string>& bytes);

class LibraryState {
 public:
  // A scan of a copy of the folders on a worker, which calls `wake` once it has answered; an
  // older scan's answer will no longer be received.
  void start_scan(const std::vector<std::string>& folders, std::function<void()> wake = {});
  bool scanning() const { return scan_ != nullptr; }
  // Takes in an answer that has arrived: the entries and errors replaced, the old thumbnails'
  // textures released. A scan whose worker ended without an answer is over too.
  void take_in_scan();
  // The entry's texture, uploaded on first use (a light grey square without a picture).
  std::uint64_t thumbnail(std::size_t entry);

  bool scan_started = false;
  std::vector<std::string> folders;  // of the last scan started
  std::vector<LibraryEntry> entries;
  std::vector<std::string> errors;
  std::string search;
  std::map<std::string, std::uint64_t> thumbnails;  // by entry path

 private:
  std::shared_ptr<Channel<LibraryScanAnswer>> scan_;
  std::vector<std::optional<ui::Picture>> pictures_;
};

// The tab's library in the frame loop, lent for its life; elsewhere one of its own.
LibraryState& frame_library_state();
class FrameLibraryScope {
 public:
  explicit FrameLibraryScope(LibraryState& state);
  ~FrameLibraryScope();
  FrameLibraryScope(const FrameLibraryScope&) = delete;
  FrameLibraryScope& operator=(const FrameLibraryScope&) = delete;

 private:
  LibraryState* previous_;
};

// The tab over the lent library state.
void draw_hardware_tab(const App& app, Outbox& out);
void draw_hardware_tab(const App& app, LibraryState& state, Outbox& out);

}  // namespace velk
