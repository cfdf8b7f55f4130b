#pragma once

#include "platform/core/Math.h"

namespace engine {

// Colours are authored as sRGB (what a paint picker shows); lighting adds and multiplies
// light, which only works on linear values. The renderer decodes what it uploads with these
// and its shaders encode the lit result back to sRGB (Shaders.h).
float srgbToLinear(float encoded);
float linearToSrgb(float linear);
Vec3 srgbToLinear(const Vec3& encoded);
Vec3 linearToSrgb(const Vec3& linear);
// The display curve of the shaders' toDisplay: a soft (Reinhard-like) shoulder over
// `kDisplayKnee` that keeps bright light from clipping flat, then the sRGB encoding.
// Exactly linearToSrgb below the knee.
// The knee is spelt once, here, for this code and for the shaders' GLSL (ShaderSnippets.h).
#define LANESPLIT_DISPLAY_KNEE 0.9
inline constexpr float kDisplayKnee = static_cast<float>(LANESPLIT_DISPLAY_KNEE);
Vec3 toDisplay(const Vec3& linear);

}  // namespace engine
