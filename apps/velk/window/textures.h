#pragma once
// The texture library's threads: the folders' scan and the thumbnail loader, serving the texture
// picker over channels, and what the picker has taken in of them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
// Larger picture files get no thumbnail: decoding them would hold the loader for long.
inline constexpr std::uint64_t max_thumbnail_file_size = std::uint64_t{64} << 20;

// The pictures `walk_picture_files` visits in the folders (the rule "by article" searches by too),
// sorted component by component by bytes; duplicates stay.
TextureList scan_texture_folders(const std::vector<std::string>& folders);

// The regular file's picture scaled to fit within 72 × 72 pixels, proportions kept; none when it
// cannot be read, is larger than 64 MiB or does not decode.
std::optional<ui::Picture> load_texture_thumbnail(const std::filesystem::path& path);

// Thread bodies. The scan sends its one list (dropped when nobody receives any more); the loader
// answers requests in order until the requests are closed or nobody receives its replies.
void texture_scan_thread(std::vector<std::string> folders, std::shared_ptr<Channel<TextureList>> result);
void thumbnail_thread(std::shared_ptr<Channel<std::filesystem::path>> requests,
                      std::shared_ptr<Channel<ThumbnailReply>> replies);

// The window's texture library: the folders of the last scan, the scan in progress, the pictures
// it found, the thumbnail loader's channels and the thumbnails already on the GPU. Closing it (or
// dropping it) ends the loader after the request in progress.
class TextureState {
 public:
  TextureState() = default;
  explicit TextureState(std::vector<std::string> folders);
  ~TextureState();
  TextureState(TextureState&&) noexcept;
  TextureState& operator=(TextureState&&) noexcept;

  // A new scan of a copy of the folders; an older scan's result will no longer be received.
  void start_texture_scan();
  bool scanning() const { return scan_ != nullptr; }
  // The scan's list once it has arrived (then the scan is over; a scan whose thread ended
  // without a list is over too).
  std::optional<TextureList> poll_scan();
  // Asks the loader for a thumbnail; false when there is no loader to ask.
  bool request_thumbnail(const std::filesystem::path& path);
  // One reply that has arrived.
  std::optional<ThumbnailReply> poll_thumbnail();

  std::vector<std::string> folders;
  TextureList textures;
  // Each path's thumbnail is asked for once; its toolkit texture (0: drawn as a grey square).
  std::set<std::filesystem::path> requested;
  std::map<std::filesystem::path, std::uint64_t> thumbnails;

 private:
  void close();
  std::shared_ptr<Channel<TextureList>> scan_;
  std::shared_ptr<Channel<std::filesystem::path>> requests_;
  std::shared_ptr<Channel<ThumbnailReply>> replies_;
  std::thread loader_;
};

}  // namespace velk
