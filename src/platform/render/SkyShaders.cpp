#include "platform/render/SkyShaders.h"

#include <string>

#include "platform/render/ShaderSnippets.h"

namespace engine {

std::string_view SkyShaders::vertex() {
  // A strip of kColumns quads from each column's bottom (uSkyFloor) to the top of the picture.
  // The view ray is linear across the screen, so it is found at the corners and interpolated.
  static const std::string source =
      "const int kColumns = " + std::to_string(kColumns) +
      ";\n"
      "out vec4 vRay;\n"
      "uniform mat4 uInverseViewProjection;\n"  // of the camera's rotation only
      "uniform float uSkyFloor[kColumns + 1];\n"
      "void main() {\n"
      "  int column = gl_VertexID >> 1;\n"
      "  vec2 p = vec2(-1.0 + 2.0 * float(column) / float(kColumns), (gl_VertexID & 1) == 1 ? 1.0 : uSkyFloor[column]);\n"
      "  vRay = uInverseViewProjection * vec4(p, 1.0, 1.0);\n"
      "  gl_Position = vec4(p, 1.0, 1.0);\n"
      "}\n";
  return source;
}

std::string_view SkyShaders::fragment() {
  return "in vec4 vRay;\n"
         "layout(location = 0) out vec4 fragColour;\n"
         "uniform vec3 uTop;\n"  // the gradient's colours, sRGB as authored
         "uniform vec3 uHorizon;\n"
         "uniform vec3 uBottom;\n"
         "uniform vec3 uSunDirection;\n"
         "uniform vec3 uSunColour;\n"
         "uniform float uSunGlow;\n"
         "uniform float uStars;\n"
         LANESPLIT_SRGB_DECODE_GLSL
         LANESPLIT_DISPLAY_GLSL
         // Stars sit in a grid of cells over the view direction; a few cells hold one, at a
         // spot and brightness of their own (an integer hash of the cell, the same every frame).
         "uint mixBits(uint h) {\n"
         "  h ^= h >> 16; h *= 0x7feb352du; h ^= h >> 15; h *= 0x846ca68bu; h ^= h >> 16;\n"
         "  return h;\n"
         "}\n"
         "float starLight(vec3 dir) {\n"
         "  const float cells = 160.0;\n"
         "  vec3 p = dir * cells;\n"
         "  uvec3 c = uvec3(ivec3(floor(p)) + 1024);\n"
         "  uint h = mixBits(c.x ^ mixBits(c.y ^ mixBits(c.z)));\n"
         "  if ((h & 1023u) > 9u) return 0.0;\n"  // about one cell in a hundred
         "  vec3 jitter = vec3(uvec3(h >> 10, h >> 16, h >> 22) & 63u) / 63.0;\n"
         "  float d = length(p - floor(p) - (0.2 + 0.6 * jitter));\n"
         "  float size = 0.18 + 0.22 * jitter.x;\n"
         "  return (1.0 - smoothstep(0.0, size, d)) * (0.35 + 0.65 * jitter.y);\n"
         "}\n"
         "void main() {\n"
         "  vec3 dir = normalize(vRay.xyz / vRay.w);\n"
         // The gradient is a painted look, mixed as authored (as it always was), then made light.
         "  vec3 colour = srgbDecode(dir.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(dir.y, 0.0, 1.0), 0.5))\n"
         "                                        : mix(uHorizon, uBottom, pow(clamp(-dir.y, 0.0, 1.0), 0.4)));\n"
         "  float s = max(dot(dir, -uSunDirection), 0.0);\n"
         "  colour += uSunColour * uSunGlow * (pow(s, 300.0) * 1.5 + pow(s, 12.0) * 0.2);\n"
         "  if (uStars > 0.0 && dir.y > 0.0)\n"
         "    colour += vec3(0.9, 0.93, 1.0) * (uStars * smoothstep(0.02, 0.2, dir.y) * starLight(dir));\n"
         "  fragColour = vec4(toDisplay(colour), 1.0);\n"
         "}\n";
}

}  // namespace engine
