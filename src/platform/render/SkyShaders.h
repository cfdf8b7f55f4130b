#pragma once

#include <string_view>

namespace engine {

// GLSL bodies of the sky (without the #version line), in the dialects Shaders keeps to.
// One full-screen triangle at the far plane, shaded where nothing solid was drawn: the
// gradient of SkyGradient (mixed as authored, in sRGB), then in linear light the sun's glow
// and, at night, stars; through the same toDisplay curve as lit surfaces, so the fog (the
// horizon's colour) meets the sky.
class SkyShaders {
 public:
  static std::string_view vertex();
  static std::string_view fragment();
};

}  // namespace engine
