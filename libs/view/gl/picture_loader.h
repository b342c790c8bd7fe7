#pragma once
// Material pictures read and decoded on a worker thread, so that a frame never waits for a file:
// the interface thread asks by path and takes in what has arrived before it draws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/util/channel.h"
#include "core/util/result.h"
#include "ui/picture.h"

namespace velk {

// The largest picture file read.
inline constexpr std::uint64_t max_picture_file_size = std::uint64_t{64} << 20;

// The file's picture, scaled down to fit `max_side` pixels on each side; the reason when the file
// is not a regular file of at most 64 MiB or is not a picture.
Result<ui::Picture> load_material_picture(const std::string& path, std::uint32_t max_side);

struct PictureRequest {
  std::string path;
  std::uint32_t max_side = 0;
};
struct PictureReply {
  std::string path;
  std::optional<ui::Picture> picture;  // none when it could not be read
};

class PictureLoader {
 public:
  PictureLoader();
  ~PictureLoader();  // ends the worker after the picture in progress
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  void request(PictureRequest request);
  std::optional<PictureReply> poll();

 private:
  std::shared_ptr<Channel<PictureRequest>> requests_;
  std::shared_ptr<Channel<PictureReply>> replies_;
  std::thread worker_;
};

}  // namespace velk
