#pragma once

#include "platform/render/ColourSpace.h"

// GLSL pieces shared by the renderer's programs (Shaders, SkyShaders), as string literals to
// splice into a body.

// The same bend as WorldBend::offset, with its scale passed in as uBendScale.
#define LANESPLIT_BEND_GLSL                                            \
  "uniform vec4 uQOffset;\n"                                           \
  "uniform vec2 uBendScale;\n"                                         \
  "vec4 bendView(vec4 viewPos) {\n"                                    \
  "  float d = max(-viewPos.z, 0.0);\n"                                \
  "  viewPos.xy += uQOffset.xy * uBendScale * (d * d);\n"              \
  "  return viewPos;\n"                                                \
  "}\n"

// uFog: x mode (0 off, 1 linear, 2 exponential), y start, z end, w density.
#define LANESPLIT_FOG_GLSL                                             \
  "uniform vec4 uFog;\n"                                               \
  "uniform vec3 uFogColour;\n"                                         \
  "float fogAmount(float d) {\n"                                       \
  "  if (uFog.x > 1.5) return 1.0 - exp(-uFog.w * d);\n"               \
  "  if (uFog.x > 0.5) return clamp((d - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0);\n" \
  "  return 0.0;\n"                                                    \
  "}\n"

// sRGB to linear for values the GL has filtered or mixed: a cubic within 1.4/255 of the curve,
// far cheaper on a software renderer than the GL's sRGB formats, which decode every texel.
#define LANESPLIT_SRGB_DECODE_GLSL                                                  \
  "vec3 srgbDecode(vec3 c) {\n"                                                    \
  "  return c * (0.0473281 + c * (0.5490491 + c * 0.4036228));\n"                   \
  "}\n"

// A number macro spelt into GLSL source.
#define LANESPLIT_GLSL_NUMBER_TEXT(x) #x
#define LANESPLIT_GLSL_NUMBER(x) LANESPLIT_GLSL_NUMBER_TEXT(x)

// Linear light to what the framebuffer holds: engine::toDisplay (ColourSpace.h), with its
// knee. The default framebuffer is written as it is (no GL_FRAMEBUFFER_SRGB), so the encoding
// is done here and the UI drawn afterwards keeps its plain colours. Every lit pixel runs it,
// so it is cheap on a software renderer: a rational shoulder, and the sRGB curve as a sum of
// square roots (within a fifth of a step of 255 but for the very darkest shades).
#define LANESPLIT_DISPLAY_GLSL                                                      \
  "vec3 toDisplay(vec3 c) {\n"                                                      \
  "  const float knee = " LANESPLIT_GLSL_NUMBER(LANESPLIT_DISPLAY_KNEE) ";\n"      \
  "  const float room = 1.0 - knee;\n"                                              \
  "  c = max(c, 0.0);\n"                                                            \
  "  vec3 over = max(c - knee, 0.0);\n"                                             \
  "  c = min(c, knee) + over * room / (over + room);\n"                             \
  "  vec3 s1 = sqrt(c);\n"                                                          \
  "  vec3 s2 = sqrt(s1);\n"                                                         \
  "  vec3 s3 = sqrt(s2);\n"                                                         \
  "  return max(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0);\n" \
  "}\n"
