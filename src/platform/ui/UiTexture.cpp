#include "platform/ui/UiTexture.h"

#include <stb_image.h>

#include <algorithm>
#include <utility>

namespace engine {

UiTexture::UiTexture(int width, int height, Format format, std::vector<std::uint8_t> pixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), pixels_(std::move(pixels)) {
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
}

UiTexture::~UiTexture() {
  if (gpu.name != 0) orphans().push_back({gpu.name, gpu.generation});
}

std::vector<UiTexture::Orphan>& UiTexture::orphans() {
  // Never destroyed: textures held in statics (the menu's pictures) are released at exit,
  // possibly after a list made later would already be gone.
  static auto* list = new std::vector<Orphan>;
  return *list;
}

std::shared_ptr<UiTexture> UiTexture::load(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = std::string("cannot read picture ") + path + ": " + stbi_failure_reason();
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return std::make_shared<UiTexture>(w, h, Format::Rgba, std::move(pixels));
}

}  // namespace engine
