/*
 * Reads and decodes material pictures on a worker thread, away from the thread that asks for them.
 * Requests reach the worker through one channel and replies, matched by path, return through
 * another, until the destructor closes both.
 */
#include "view/gl/picture_loader.h"

#include <chrono>

#include "core/util/read_file.h"

namespace velk {

namespace {
using namespace std::chrono_literals;

void picture_worker(std::shared_ptr<Channel<PictureRequest>> requests, std::shared_ptr<Channel<PictureReply>> replies) {
  for (;;) {
    std::optional<PictureRequest> request = requests->receive(1s);
    // An empty receive may be just a second without requests, so only a closed channel ends the
    // thread.
    if (!request) {
      if (requests->is_closed()) return;
      continue;
    }
    Result<ui::Picture> picture = load_material_picture(request->path, request->max_side);
    PictureReply reply{std::move(request->path), std::nullopt};
    // A failed load still sends its path, with no picture; the error text is dropped.
    if (picture) reply.picture = std::move(*picture);
    if (!replies->send(std::move(reply))) return;
  }
}
}  // namespace

Result<ui::Picture> load_material_picture(const std::string& path, std::uint32_t max_side) {
  Result<std::optional<std::string>> bytes = read_file_if_present(path, {.max_size = max_picture_file_size});
  if (!bytes) return std::unexpected(bytes.error());
  if (!*bytes) return std::unexpected(std::string("No such file or directory"));
  std::optional<ui::Picture> picture = ui::decode_picture(**bytes);
  if (!picture || picture->width == 0 || picture->height == 0) return std::unexpected(std::string("not a picture"));
  // A limit of 0 means none; 64 by 16 under a limit of 32 becomes 32 by 8.
  if (max_side > 0 && (picture->width > max_side || picture->height > max_side))
    return ui::fit_within(*picture, max_side, max_side);
  return std::move(*picture);
}

PictureLoader::PictureLoader()
    : requests_(std::make_shared<Channel<PictureRequest>>()), replies_(std::make_shared<Channel<PictureReply>>()) {
  worker_ = std::thread(picture_worker, requests_, replies_);
}

PictureLoader::~PictureLoader() {
  // The worker's loop ends only on a closed channel, so joining first would wait forever.
  requests_->close();
  replies_->close();
  if (worker_.joinable()) worker_.join();
}

void PictureLoader::request(PictureRequest request) { requests_->send(std::move(request)); }

std::optional<PictureReply> PictureLoader::poll() { return replies_->try_receive(); }

}  // namespace velk
