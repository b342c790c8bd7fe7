#pragma once
// Small pictures (thumbnails) put on the GPU for ImGui to draw. The window lends its GL uploader
// for the frame loop's life; elsewhere, as in the headless tests, nothing is uploaded and every
// handle is 0.
#include <cstdint>

#include "ui/picture.h"

namespace velk::ui {

class PictureTextures {
 public:
  virtual ~PictureTextures() = default;
  // The toolkit texture showing the picture; 0 when it cannot be made.
  virtual std::uint64_t upload(const Picture& picture) = 0;
  virtual void release(std::uint64_t texture) = 0;
};

PictureTextures& picture_textures();

class PictureTexturesScope {
 public:
  explicit PictureTexturesScope(PictureTextures& textures);
  ~PictureTexturesScope();
  PictureTexturesScope(const PictureTexturesScope&) = delete;
  PictureTexturesScope& operator=(const PictureTexturesScope&) = delete;

 private:
  PictureTextures* previous_;
};

}  // namespace velk::ui
