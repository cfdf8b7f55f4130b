#include "platform/render/Shaders.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/render/ShaderSnippets.h"
#include "platform/render/ShadowShaders.h"

namespace engine {

std::string_view Shaders::litVertex(bool shadowed) {
  static const auto build = [](bool withShadow) {
    return std::string(withShadow ? "#define SHADOWED 1\n" : "#define SHADOWED 0\n") +
           "layout(location = 0) in vec3 aPosition;\n"
           "layout(location = 1) in vec3 aNormal;\n"
           "layout(location = 2) in vec2 aUv;\n"
           "layout(location = 3) in vec4 aModel0;\n"
           "layout(location = 4) in vec4 aModel1;\n"
           "layout(location = 5) in vec4 aModel2;\n"
           "layout(location = 6) in vec4 aModel3;\n"
           "uniform mat4 uView;\n"
           "uniform mat4 uProjection;\n"
           LANESPLIT_BEND_GLSL
           "out vec3 vWorldPos;\n"
           "out vec3 vNormal;\n"
           "out vec2 vUv;\n"
           "out float vDistance;\n"
           "#if SHADOWED\n" +
           std::string(ShadowShaders::receiverVertex()) +
           "#endif\n"
           // The depth pre-pass runs this same body: both must land on the very same depths.
           "invariant gl_Position;\n"
           "void main() {\n"
           "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"
           "  vec4 world = model * vec4(aPosition, 1.0);\n"
           "  vWorldPos = world.xyz;\n"
           // Right for rotations and axis-aligned scales, which is all the game uses.
           "  vNormal = mat3(model) * aNormal;\n"
           "  vUv = aUv;\n"
           "  vec4 view = uView * world;\n"
           "  vDistance = length(view.xyz);\n"
           "  vec4 bent = bendView(view);\n"
           "#if SHADOWED\n"
           "  shadowVertex(bent, vNormal);\n"
           "#endif\n"
           "  gl_Position = uProjection * bent;\n"
           "}\n";
  };
  static const std::string plain = build(false), withShadow = build(true);
  return shadowed ? withShadow : plain;
}

std::string_view Shaders::litFragment(unsigned variant) {
  static const auto build = [](unsigned v) {
    const auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
    const int lights = litLightCount(v);
    return flag("TEXTURED", v & kLitTextured) + flag("EMISSIVE", v & kLitEmissive) +
           flag("LOCAL_LIGHTS", lights > 0) + "#define LIGHT_COUNT " + std::to_string(std::max(lights, 1)) + "\n" +
           flag("SPECULAR", v & kLitSpecular) +
           flag("SHADOWED", v & kLitShadowed) + "#define FOG_MODE " + std::to_string(v / kLitFogStep) +
           "\n"
           "in vec3 vWorldPos;\n"
           "in vec3 vNormal;\n"
           "in vec2 vUv;\n"
           "in float vDistance;\n"
           "layout(location = 0) out vec4 fragColour;\n"
           // Every colour and light arrives linear (decoded on upload), but the texture.
           "uniform vec4 uColour;\n"
           "uniform sampler2D uTexture;\n"
           "uniform float uTextureSrgb;\n"  // 1 when the texture holds sRGB colours, 0 linear data
           "uniform vec3 uAmbient;\n"
           "uniform vec3 uSunDirection;\n"  // the way the sunlight travels
           "uniform vec3 uSunColour;\n"     // colour times intensity; black without a sun
           "uniform vec3 uEye;\n"           // the camera's world position
           "uniform vec2 uSpecular;\n"      // the material's strength and shininess
           "uniform vec4 uLightPosition[LIGHT_COUNT];\n"   // xyz position, w range
           "uniform vec4 uLightColour[LIGHT_COUNT];\n"     // rgb colour times intensity, w 1 point, 2 spot
           "uniform vec4 uLightDirection[LIGHT_COUNT];\n"  // xyz spot axis, w cosine of the half angle
           "uniform vec4 uFog;\n"
           "uniform vec3 uFogColour;\n"
           LANESPLIT_SRGB_DECODE_GLSL
           LANESPLIT_DISPLAY_GLSL
           "#if SPECULAR\n"
           // Blinn-Phong: the half-way vector's closeness t to the normal raised to the
           // shininess n, for a light that reaches the front of the surface. t^n is taken as
           // (1 - n (1 - t) / 8)^8, three squarings: the same core and falloff, without the
           // exp and log a software renderer spends on pow.
           "float highlight(vec3 n, vec3 toLight, vec3 toEye, float facing) {\n"
           "  float t = max(dot(n, normalize(toLight + toEye)), 0.0);\n"
           "  float p = max(1.0 - uSpecular.y * 0.125 * (1.0 - t), 0.0);\n"
           "  p *= p;\n"
           "  p *= p;\n"
           "  return facing > 0.0 ? p * p : 0.0;\n"
           "}\n"
           "#endif\n"
           "#if SHADOWED\n" +
           std::string(ShadowShaders::receiverFragment()) +
           "#endif\n"
           "void main() {\n"
           "#if TEXTURED\n"
           "  vec4 texel = texture(uTexture, vUv);\n"
           // sRGB to linear after filtering, once a pixel.
           "  texel.rgb = mix(texel.rgb, srgbDecode(texel.rgb), uTextureSrgb);\n"
           "  vec4 base = uColour * texel;\n"
           "#else\n"
           "  vec4 base = uColour;\n"
           "#endif\n"
           "  vec3 colour = base.rgb;\n"
           "#if !EMISSIVE\n"
           "  vec3 n = normalize(vNormal);\n"
           // How much of the sun reaches this point (1 everywhere until something shades it).
           "  float sunVisible = 1.0;\n"
           "  float sunFacing = dot(n, -uSunDirection);\n"
           "#if SHADOWED\n"
           "  sunVisible = sunShadow(n, sunFacing);\n"
           "#endif\n"
           "  vec3 sun = uSunColour * sunVisible;\n"
           "  vec3 light = uAmbient + sun * max(sunFacing, 0.0);\n"
           "#if SPECULAR\n"
           "  vec3 toEye = normalize(uEye - vWorldPos);\n"
           "  vec3 shine = sun * highlight(n, -uSunDirection, toEye, sunFacing);\n"
           "#endif\n"
           "#if LOCAL_LIGHTS\n"
           "  for (int i = 0; i < LIGHT_COUNT; ++i) {\n"
           "    vec3 toLight = uLightPosition[i].xyz - vWorldPos;\n"
           "    float dist = length(toLight);\n"
           "    vec3 l = toLight / max(dist, 1e-4);\n"
           "    float fade = clamp(1.0 - dist / max(uLightPosition[i].w, 1e-3), 0.0, 1.0);\n"
           "    fade *= fade;\n"
           "    if (uLightColour[i].w > 1.5) {\n"
           "      float edge = uLightDirection[i].w;\n"
           "      fade *= smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, uLightDirection[i].xyz));\n"
           "    }\n"
           "    float facing = dot(n, l);\n"
           // Diffuse only: a highlight for each of up to eight lights would cost more than it
           // shows; the sun's is the one that reads.
           "    light += uLightColour[i].rgb * fade * max(facing, 0.0);\n"
           "  }\n"
           "#endif\n"
           "  colour *= light;\n"
           "#if SPECULAR\n"
           "  colour += shine * uSpecular.x;\n"
           "#endif\n"
           "#endif\n"
           // The fog as fogAmount gives it, for this variant's mode alone.
           "#if FOG_MODE == 2\n"
           "  colour = mix(colour, uFogColour, 1.0 - exp(-uFog.w * vDistance));\n"
           "#elif FOG_MODE == 1\n"
           "  colour = mix(colour, uFogColour, clamp((vDistance - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0));\n"
           "#endif\n"
           "  fragColour = vec4(toDisplay(colour), base.a);\n"
           "}\n";
  };
  static const auto sources = [] {
    std::array<std::string, kLitVariants> all;
    for (unsigned v = 0; v < kLitVariants; ++v) all[v] = build(v);
    return all;
  }();
  return sources[variant % kLitVariants];
}

std::string_view Shaders::depthFragment() {
  return "void main() {}\n";
}

std::string_view Shaders::particleVertex() {
  return "layout(location = 0) in vec3 aPosition;\n"
         "layout(location = 1) in vec2 aUv;\n"
         "layout(location = 2) in vec4 aColour;\n"
         "uniform mat4 uView;\n"
         "uniform mat4 uProjection;\n"
         LANESPLIT_BEND_GLSL
         "out vec2 vUv;\n"
         "out vec4 vColour;\n"
         "out float vDistance;\n"
         "void main() {\n"
         "  vec4 view = uView * vec4(aPosition, 1.0);\n"
         "  vDistance = length(view.xyz);\n"
         "  vUv = aUv;\n"
         "  vColour = aColour;\n"
         "  gl_Position = uProjection * bendView(view);\n"
         "}\n";
}

std::string_view Shaders::particleFragment() {
  return "in vec2 vUv;\n"
         "in vec4 vColour;\n"
         "in float vDistance;\n"
         "layout(location = 0) out vec4 fragColour;\n"
         LANESPLIT_FOG_GLSL
         "void main() {\n"
         "  float r = length(vUv * 2.0 - 1.0);\n"
         "  float a = vColour.a * (1.0 - smoothstep(0.0, 1.0, r)) * (1.0 - fogAmount(vDistance));\n"
         "  fragColour = vec4(vColour.rgb * a, a);\n"
         "}\n";
}

}  // namespace engine
