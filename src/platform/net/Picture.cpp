/*
 * Turns the bytes of a PNG or JPEG into an RGBA texture using stb_image. The checks run from cheap
 * to costly: signature, byte count, header size, and only then the full decode.
 */
#include "platform/net/Picture.h"

#include <stb_image.h>

#include <cstring>

namespace engine {

namespace {
bool isPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool isJpeg(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0; }
}  // namespace

std::shared_ptr<UiTexture> decodePicture(std::string_view bytes, std::string& error, long long maxPixels) {
  if (!isPng(bytes) && !isJpeg(bytes)) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  // stb_image takes the length as an int, so a larger count would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "picture too large";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels) || w <= 0 || h <= 0) {
    error = std::string("picture does not decode: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return nullptr;
  }
  // Widened before multiplying, so the product cannot overflow int. The default cap lets 4096x4096
  // through and refuses 4097x4096.
  if (static_cast<long long>(w) * h > maxPixels) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is over the cap";
    return nullptr;
  }
  // The final 4 asks for four channels whatever the file holds, which the size w * h * 4 below
  // depends on.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("picture does not decode: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return nullptr;
  }
  std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return std::make_shared<UiTexture>(w, h, UiTexture::Format::Rgba, std::move(rgba));
}

}  // namespace engine
