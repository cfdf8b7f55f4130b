#pragma once

#include <string_view>

#include "platform/render/SkyReach.h"

namespace engine {

// GLSL bodies of the sky (without the #version line), in the dialects Shaders keeps to.
// A strip at the far plane from given heights up to the top of the picture (the whole picture
// at the lowest), shaded where nothing solid was drawn: the
// gradient of SkyGradient (mixed as authored, in sRGB), then in linear light the sun's glow
// and, at night, stars; through the same toDisplay curve as lit surfaces, so the fog (the
// horizon's colour) meets the sky.
class SkyShaders {
 public:
  // The strip's columns, each drawn from the bottom the vertex shader gets in uSkyFloor[i].
  static constexpr int kColumns = SkyReach::kColumns;
  static constexpr int kVertices = 2 * (kColumns + 1);  // as a triangle strip
  static std::string_view vertex();
  static std::string_view fragment();
};

}  // namespace engine
