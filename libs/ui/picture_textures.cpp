/*
 * Keeps a pointer to the PictureTextures in use, which a scope object swaps for its lifetime;
 * outside such a scope uploads do nothing and return 0.
 */
#include "ui/picture_textures.h"

namespace velk::ui {

namespace {
class NoPictureTextures final : public PictureTextures {
 public:
  std::uint64_t upload(const Picture&) override { return 0; }
  void release(std::uint64_t) override {}
};

NoPictureTextures no_picture_textures;
PictureTextures* lent_picture_textures = &no_picture_textures;
}  // namespace

PictureTextures& picture_textures() { return *lent_picture_textures; }

// The textures are borrowed and must outlive the scope.
PictureTexturesScope::PictureTexturesScope(PictureTextures& textures) : previous_(lent_picture_textures) {
  lent_picture_textures = &textures;
}

// Nested scopes must end in reverse order, or an older pointer comes back.
PictureTexturesScope::~PictureTexturesScope() { lent_picture_textures = previous_; }

}  // namespace velk::ui
