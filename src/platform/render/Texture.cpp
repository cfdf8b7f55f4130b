/*
 * Turns a picture file or raw RGBA pixels into a texture whose GL copy is made lazily. Both ways
 * in pass the same size check, and the pixels stay in memory after the upload. bind() compares the
 * stored context id with the current one, so a new window gets a fresh upload from them.
 */
#include "platform/render/Texture.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "platform/render/MipChain.h"
#include "platform/render/Window.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {}

Texture::~Texture() { releaseGl(); }

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb_image expand grey or RGB files to RGBA, so the byte count
  // below holds whatever `channels` reports.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = std::string("cannot read picture ") + path + ": " + stbi_failure_reason();
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return fromPixels(w, h, std::move(pixels));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba)));
}

void Texture::releaseGl() {
  // Names belong to the context that made them: in another one the same number may be a different
  // texture, so it is only forgotten.
  if (name_ != 0 && context_ == Window::currentContextId()) glDeleteTextures(1, &name_);
  name_ = 0;
  context_ = 0;
}

void Texture::bind() {
  const std::uint64_t context = Window::currentContextId();
  if (context_ != context) releaseGl();
  if (name_ != 0) {
    glBindTexture(GL_TEXTURE_2D, name_);
    return;
  }
  glGenTextures(1, &name_);
  context_ = context;
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows arrive top to bottom; GL reads the first row as v = 0, so v grows downwards.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  // The smaller levels come from the CPU (see MipChain for why not from the GL).
  MipChain::Level level{width_, height_, pixels_};
  for (int i = 1; i < MipChain::levels(width_, height_); ++i) {
    level = MipChain::halve(level);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.rgba.data());
  }
  // This filter reads the smaller levels, so GL would treat the texture as incomplete if the loop
  // above left one out.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace engine
