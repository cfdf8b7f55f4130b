#include "platform/render/ShadowShaders.h"

#include "platform/render/ShaderSnippets.h"

namespace engine {

std::string_view ShadowShaders::casterVertex() {
  return "layout(location = 0) in vec3 aPosition;\n"
         "layout(location = 3) in vec4 aModel0;\n"
         "layout(location = 4) in vec4 aModel1;\n"
         "layout(location = 5) in vec4 aModel2;\n"
         "layout(location = 6) in vec4 aModel3;\n"
         "uniform mat4 uView;\n"
         "uniform mat4 uLightFromView;\n"
         LANESPLIT_BEND_GLSL
         "void main() {\n"
         "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"
         "  vec4 world = model * vec4(aPosition, 1.0);\n"
         "  gl_Position = uLightFromView * bendView(uView * world);\n"
         "}\n";
}

std::string_view ShadowShaders::casterFragment() { return "void main() {}\n"; }

std::string_view ShadowShaders::receiverVertex() {
  // Normal offset (uShadowNormal: a world direction to its texture-space shift) and a
  // slope-scaled depth bias keep a lit surface from shadowing itself.
  return "uniform mat4 uShadowFromView;\n"
         "uniform mat3 uShadowNormal;\n"
         "uniform vec3 uShadowBias;\n"  // depth bias: x constant, y per unit of slope, z the largest slope
         "uniform vec3 uShadowToSun;\n"  // unit, world
         "out vec3 vShadowPos;\n"
         "void shadowVertex(vec4 bent, vec3 normal) {\n"
         "  vec3 n = normalize(normal);\n"
         "  float cosine = clamp(dot(n, uShadowToSun), 0.0, 1.0);\n"
         "  float sine = sqrt(1.0 - cosine * cosine);\n"
         "  vec3 p = (uShadowFromView * bent).xyz + uShadowNormal * (n * sine);\n"
         "  p.z -= uShadowBias.x + uShadowBias.y * min(sine / max(cosine, 1e-3), uShadowBias.z);\n"
         "  vShadowPos = p;\n"
         "}\n";
}

std::string_view ShadowShaders::receiverFragment() {
  // One lookup with linear filtering compares the four nearest texels and blends them (a 2x2
  // percentage-closer filter done by the sampler): more lookups cost the software renderer a
  // sixth of its frame. The shadow fades out towards the map's border. A depth past the map's
  // far plane compares as 1, which the cleared map passes: lit, unless a caster lies above.
  return "in vec3 vShadowPos;\n"
         "uniform highp sampler2DShadow uShadowMap;\n"
         "float sunShadow(vec3 n, float nDotL) {\n"
         "  vec2 edge = min(vShadowPos.xy, 1.0 - vShadowPos.xy);\n"
         "  float fade = clamp(min(edge.x, edge.y) * 16.0, 0.0, 1.0);\n"
         "  return mix(1.0, texture(uShadowMap, vShadowPos), fade);\n"
         "}\n";
}

}  // namespace engine
