#pragma once

#include <memory>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiTexture.h"

namespace engine {

// A picture for an image: a texture, or a sub-rectangle of one (in texture pixels, top-left
// origin; an empty rect means the whole texture). Sprites share their texture.
struct Sprite {
  std::shared_ptr<UiTexture> texture;
  UiRect pixels;

  // The sub-rectangle as fractions of the texture.
  UiRect uvRect() const {
    if (!texture || pixels.empty()) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    return {pixels.x / w, pixels.y / h, pixels.w / w, pixels.h / h};
  }
};

}  // namespace engine
