#include "velk/window/textures.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/util/read_file.h"
#include "core/util/texture_search.h"

namespace velk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TextureList scan_texture_folders(const std::vector<std::string>& folders) {
  TextureList found;
  // Each listed folder on its own: a folder listed twice, or inside another, yields its files again.
  walk_picture_files(std::vector<fs::path>(folders.begin(), folders.end()), [&](const fs::path& path) {
    found.push_back(path);
    return true;
  });
  // path's order compares component by component, each by its bytes.
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<ui::Picture> load_texture_thumbnail(const fs::path& path) {
  const Result<std::optional<std::string>> bytes =
      read_file_if_present(path.string(), ReadRules{.max_size = max_thumbnail_file_size});
  if (!bytes || !*bytes) return std::nullopt;
  std::optional<ui::Picture> picture = ui::decode_picture(**bytes);
  if (!picture) return std::nullopt;
  return ui::fit_within(*picture, thumbnail_size, thumbnail_size);
}

void texture_scan_thread(std::vector<std::string> folders, std::shared_ptr<Channel<TextureList>> result) {
  if (result->is_closed()) return;
  result->send(scan_texture_folders(folders));
  result->close();  // nothing more comes: a receiver that missed the list learns the scan is over
}

void thumbnail_thread(std::shared_ptr<Channel<fs::path>> requests, std::shared_ptr<Channel<ThumbnailReply>> replies) {
  for (;;) {
    std::optional<fs::path> path = requests->receive(1s);
    if (!path) {
      if (requests->is_closed()) return;
      continue;
    }
    if (replies->is_closed()) return;
    ThumbnailReply reply{*path, load_texture_thumbnail(*path)};
    if (!replies->send(std::move(reply))) return;
  }
}

TextureState::TextureState(std::vector<std::string> folders_)
    : folders(std::move(folders_)),
      requests_(std::make_shared<Channel<fs::path>>()),
      replies_(std::make_shared<Channel<ThumbnailReply>>()) {
  try {
    loader_ = std::thread(thumbnail_thread, requests_, replies_);
  } catch (const std::system_error&) {
    // Without a loader every thumbnail is drawn grey.
    requests_.reset();
    replies_.reset();
  }
  start_texture_scan();
}

TextureState::~TextureState() { close(); }

TextureState::TextureState(TextureState&& other) noexcept { *this = std::move(other); }

TextureState& TextureState::operator=(TextureState&& other) noexcept {
  if (this != &other) {
    close();
    folders = std::move(other.folders);
    textures = std::move(other.textures);
    requested = std::move(other.requested);
    thumbnails = std::move(other.thumbnails);
    scan_ = std::move(other.scan_);
    requests_ = std::move(other.requests_);
    replies_ = std::move(other.replies_);
    loader_ = std::move(other.loader_);
  }
  return *this;
}

void TextureState::close() {
  if (scan_) scan_->close();
  if (requests_) requests_->close();
  if (replies_) replies_->close();
  if (loader_.joinable()) loader_.join();
  scan_.reset();
  requests_.reset();
  replies_.reset();
}

void TextureState::start_texture_scan() {
  if (scan_) scan_->close();  // the older scan's list is not wanted any more
  scan_ = std::make_shared<Channel<TextureList>>();
  try {
    std::thread(texture_scan_thread, folders, scan_).detach();
  } catch (const std::system_error&) {
    scan_.reset();  // the previous list stays
  }
}

std::optional<TextureList> TextureState::poll_scan() {
  if (!scan_) return std::nullopt;
  // Closed is read first: the thread sends its list before it closes, so none is missed.
  const bool over = scan_->is_closed();
  std::optional<TextureList> list = scan_->try_receive();
  if (list || over) scan_.reset();
  return list;
}

bool TextureState::request_thumbnail(const fs::path& path) { return requests_ && requests_->send(path); }

std::optional<ThumbnailReply> TextureState::poll_thumbnail() {
  return replies_ ? replies_->try_receive() : std::nullopt;
}

}  // namespace velk
