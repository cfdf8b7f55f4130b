#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// GLSL bodies of the renderer's programs, without the #version line (ShaderProgram adds it).
// They keep to what GLSL 3.30 core and GLSL ES 3.00 both accept: explicit attribute and
// output locations, no implicit int-to-float conversions, float literals with a dot.
class Shaders {
 public:
  static constexpr int kMaxLocalLights = 8;

  // Lit meshes: instanced model matrix, world bend, sun + local lights, ambient, a Blinn-Phong
  // highlight, fog; the maths in linear light, the result tone-mapped and sRGB-encoded
  // (toDisplay, ColourSpace.h). Colour and light uniforms are linear: the caller decodes.
  // The fragment body comes in variants that leave out, at compile time, what a draw does not
  // use, each giving exactly the colours the full body would: the texture (a plain material's
  // white stand-in samples to exactly 1), the lighting (emissive materials), the highlight (a
  // material without specular), the sun's shadow (ShadowShaders; off without a shadow map),
  // and all but the frame's fog mode (Fog::Mode as 0, 1, 2). The local lights in reach are
  // counted at compile time too (none adds exactly nothing): a software renderer runs a loop
  // over a uniform count with indexed uniform arrays many times slower than the same maths
  // unrolled. A variant number is the sum of its flags, the lights times kLitLightStep and the
  // fog mode times kLitFogStep.
  static constexpr unsigned kLitTextured = 1;
  static constexpr unsigned kLitEmissive = 2;
  static constexpr unsigned kLitSpecular = 4;
  static constexpr unsigned kLitShadowed = 8;
  static constexpr unsigned kLitLightStep = 16;
  static constexpr unsigned kLitFogStep = kLitLightStep * (kMaxLocalLights + 1);
  static constexpr unsigned kLitVariants = 3 * kLitFogStep;
  // The variant part for `count` local lights in reach (0 to kMaxLocalLights), and back.
  static constexpr unsigned litLights(std::size_t count) { return static_cast<unsigned>(count) * kLitLightStep; }
  static constexpr int litLightCount(unsigned variant) { return static_cast<int>(variant % kLitFogStep / kLitLightStep); }
  // The lit vertex body; the shadowed one (for kLitShadowed variants) also gives the bent
  // position in the shadow map's texture space (ShadowShaders::receiverVertex).
  static std::string_view litVertex(bool shadowed = false);
  static std::string_view litFragment(unsigned variant);
  // Depth only, with the lit vertex body: the pre-pass that leaves the lit pass one shaded
  // fragment per pixel.
  static std::string_view depthFragment();
  // Additive particle squares, bent like the world.
  static std::string_view particleVertex();
  static std::string_view particleFragment();
};

}  // namespace engine
