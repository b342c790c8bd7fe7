#pragma once
// The window's uploader of small pictures: each becomes an OpenGL texture, freed with the
// uploader (which must go before the GL context does).
#include <cstdint>
#include <set>

#include "ui/picture_textures.h"

namespace velk::ui {

class GlPictureTextures final : public PictureTextures {
 public:
  GlPictureTextures() = default;
  ~GlPictureTextures() override;
  GlPictureTextures(const GlPictureTextures&) = delete;
  GlPictureTextures& operator=(const GlPictureTextures&) = delete;

  std::uint64_t upload(const Picture& picture) override;
  void release(std::uint64_t texture) override;

 private:
  std::set<std::uint32_t> textures_;
};

}  // namespace velk::ui
