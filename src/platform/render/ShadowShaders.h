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
  // For the lit vertex body of shadowed variants: `void shadowVertex(vec4 bent, vec3 normal)`,
  // given the bent view-space position and the world normal, writes `out vec3 vShadowPos`: the
  // position in the map's texture space, already moved along the normal and down in depth by
  // the bias for the surface's slope to the sun. Done per vertex, as the bias changes little
  // across a triangle while every fragment would pay for it.
  static std::string_view receiverVertex();
  // For the lit fragment body: `float sunShadow(vec3 n, float nDotL)`, the share of the
  // sunlight reaching a fragment (1 lit, 0 in shadow). One lookup; n and nDotL are not needed
  // (where the surface faces away the sun adds nothing anyway) but keep the call the lit
  // body makes.
  static std::string_view receiverFragment();
};

}  // namespace engine
