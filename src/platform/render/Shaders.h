#pragma once

#include <string_view>

namespace engine {

// GLSL bodies of the renderer's programs, without the #version line (ShaderProgram adds it).
// They keep to what GLSL 3.30 core and GLSL ES 3.00 both accept: explicit attribute and
// output locations, no implicit int-to-float conversions, float literals with a dot.
class Shaders {
 public:
  static constexpr int kMaxLocalLights = 8;

  // Lit meshes: instanced model matrix, world bend, sun + local lights, ambient, fog.
  static std::string_view litVertex();
  static std::string_view litFragment();
  // The sky gradient: one full-screen triangle behind everything.
  static std::string_view skyVertex();
  static std::string_view skyFragment();
  // Additive particle squares, bent like the world.
  static std::string_view particleVertex();
  static std::string_view particleFragment();
};

}  // namespace engine
