#pragma once

#include <string_view>

namespace engine {

// GLSL of the sun's shadow, in the subset Shaders keeps to (GLSL 3.30 core and ES 3.00).
class ShadowShaders {
 public:
  // Casters into the shadow map: the lit vertex layout (instanced model matrix in aModel0..3),
  // moved by the world bend in the camera's view space exactly as the lit pass moves it, then
  // taken to the light's clip space by uLightFromView (the light's view-projection times the
  // camera's inverse view). So a caster lands in the map where it is drawn on screen.
  static std::string_view casterVertex();
  static std::string_view casterFragment();
  // For the lit fragment body: `float sunShadow(vec3 n, float nDotL)`, the share of the
  // sunlight reaching a fragment (1 lit, 0 in shadow), given its unit normal and the cosine
  // between it and the way to the sun. Reads `in vec4 vShadowPos`, the lit vertex body's
  // bent position in the map's texture space.
  static std::string_view receiverFragment();
};

}  // namespace engine
