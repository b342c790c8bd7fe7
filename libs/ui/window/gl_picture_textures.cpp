/*
 * Uploads RGBA pictures as OpenGL textures and remembers their names in a set, so that release and
 * the destructor delete only textures made here. All of it, destruction included, needs the GL
 * context current.
 */
#include "ui/window/gl_picture_textures.h"

#include <epoxy/gl.h>

namespace velk::ui {

GlPictureTextures::~GlPictureTextures() {
  for (const std::uint32_t t : textures_) {
    const GLuint name = t;
    glDeleteTextures(1, &name);
  }
}

std::uint64_t GlPictureTextures::upload(const Picture& picture) {
  // Four bytes per pixel: a 2 by 3 picture must hold 24. A wrong size would let glTexImage2D read
  // past the buffer; 0 means no texture.
  if (picture.width == 0 || picture.height == 0 ||
      picture.rgba.size() != std::size_t{picture.width} * picture.height * 4)
    return 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(picture.width), GLsizei(picture.height), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, picture.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  textures_.insert(name);
  return name;
}

void GlPictureTextures::release(std::uint64_t texture) {
  const auto it = textures_.find(static_cast<std::uint32_t>(texture));
  // Unknown names, including the 0 of a failed upload, are ignored.
  if (it == textures_.end()) return;
  const GLuint name = *it;
  glDeleteTextures(1, &name);
  textures_.erase(it);
}

}  // namespace velk::ui
