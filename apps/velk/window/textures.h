#pragma once
// The texture folders' scan and the thumbnail loader: two background threads that serve the
// texture picker and the material editors over channels.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/util/channel.h"
#include "ui/picture.h"

namespace velk {

using TextureList = std::vector<std::filesystem::path>;

// A thumbnail made, or none when the file could not be read or decoded.
struct ThumbnailReply {
  std::filesystem::path path;
  std::optional<ui::Picture> picture;
};

inline constexpr std::uint32_t thumbnail_size = 72;

// The jpg, jpeg and png files (extension in any ASCII case) in the folders and their sub-folders,
// sorted component by component by bytes; duplicates stay. Linked folders are not entered and the
// walk goes at most max_texture_depth folders deep, so a link cycle or a runaway tree cannot trap
// it; unreadable folders and entries are skipped.
TextureList scan_texture_folders(const std::vector<std::string>& folders);

// The file's picture scaled to fit within 72 × 72 pixels, proportions kept; none when unreadable.
std::optional<ui::Picture> load_texture_thumbnail(const std::filesystem::path& path);

// Thread bodies. The scan sends its one list (dropped when nobody receives any more); the loader
// answers requests in order until the requests are closed or nobody receives its replies.
void texture_scan_thread(std::vector<std::string> folders, std::shared_ptr<Channel<TextureList>> result);
void thumbnail_thread(std::shared_ptr<Channel<std::filesystem::path>> requests,
                      std::shared_ptr<Channel<ThumbnailReply>> replies);

// The window's texture state: folders, the scan in progress and the
// thumbnail loader's channels. Closing it (or dropping it) ends the loader after the request in
// progress.
class TextureState {
 public:
  TextureState() = default;
  explicit TextureState(std::vector<std::string> folders);
  ~TextureState();
  TextureState(TextureState&&) noexcept;
  TextureState& operator=(TextureState&&) noexcept;

  // A new scan of a copy of the folders; an older scan's result will no longer be received.
  void start_texture_scan();
  // The scan's list once it has arrived (then the scan is over).
  std::optional<TextureList> poll_scan();
  // Asks the loader for a thumbnail / one reply that has arrived.
  void request_thumbnail(const std::filesystem::path& path);
  std::optional<ThumbnailReply> poll_thumbnail();

  std::vector<std::string> folders;

 private:
  void close();
  std::shared_ptr<Channel<TextureList>> scan_;
  std::shared_ptr<Channel<std::filesystem::path>> requests_;
  std::shared_ptr<Channel<ThumbnailReply>> replies_;
  std::thread loader_;
};

}  // namespace velk
