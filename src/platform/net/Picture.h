#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/UiTexture.h"

namespace engine {

inline constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

// Decodes a downloaded picture (PNG or JPEG) into an RGBA texture, top row first, so it shows
// upright. Anything else, a damaged file, or one over `maxPixels` pixels is refused: nullptr,
// with the reason in `error`. The size is read from the header before any pixel is decoded.
std::shared_ptr<UiTexture> decodePicture(std::string_view bytes, std::string& error,
                                         long long maxPixels = kMaxPicturePixels);

}  // namespace engine
