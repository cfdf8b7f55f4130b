#include "platform/render/Shaders.h"

#include "platform/render/ShadowShaders.h"

#include <array>
#include <string>

namespace engine {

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

std::string_view Shaders::bendGlsl() { return LANESPLIT_BEND_GLSL; }

std::string_view Shaders::litVertex() {
  return "layout(location = 0) in vec3 aPosition;\n"
         "layout(location = 1) in vec3 aNormal;\n"
         "layout(location = 2) in vec2 aUv;\n"
         "layout(location = 3) in vec4 aModel0;\n"
         "layout(location = 4) in vec4 aModel1;\n"
         "layout(location = 5) in vec4 aModel2;\n"
         "layout(location = 6) in vec4 aModel3;\n"
         "uniform mat4 uView;\n"
         "uniform mat4 uProjection;\n"
         "uniform mat4 uShadowFromView;\n"
         LANESPLIT_BEND_GLSL
         "out vec3 vWorldPos;\n"
         "out vec3 vNormal;\n"
         "out vec2 vUv;\n"
         "out float vDistance;\n"
         "out vec4 vShadowPos;\n"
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
         "  vShadowPos = uShadowFromView * bent;\n"
         "  gl_Position = uProjection * bent;\n"
         "}\n";
}

std::string_view Shaders::litFragment(unsigned variant) {
  static const auto build = [](unsigned v) {
    const auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
    return flag("TEXTURED", v & kLitTextured) + flag("EMISSIVE", v & kLitEmissive) +
           flag("LOCAL_LIGHTS", v & kLitLocalLights) + flag("SHADOWED", v & kLitShadowed) + "#define FOG_MODE " + std::to_string(v / kLitFogStep) +
           "\n#define MAX_LIGHTS " + std::to_string(kMaxLocalLights) +
           "\n"
           "in vec3 vWorldPos;\n"
           "in vec3 vNormal;\n"
           "in vec2 vUv;\n"
           "in float vDistance;\n"
           "layout(location = 0) out vec4 fragColour;\n"
           "uniform vec4 uColour;\n"
           "uniform sampler2D uTexture;\n"
           "uniform vec3 uAmbient;\n"
           "uniform vec3 uSunDirection;\n"  // the way the sunlight travels
           "uniform vec3 uSunColour;\n"     // colour times intensity; black without a sun
           "uniform int uLightCount;\n"
           "uniform vec4 uLightPosition[MAX_LIGHTS];\n"   // xyz position, w range
           "uniform vec4 uLightColour[MAX_LIGHTS];\n"     // rgb colour times intensity, w 1 point, 2 spot
           "uniform vec4 uLightDirection[MAX_LIGHTS];\n"  // xyz spot axis, w cosine of the half angle
           "uniform vec4 uFog;\n"
           "uniform vec3 uFogColour;\n"
           "#if SHADOWED\n" +
           std::string(ShadowShaders::receiverFragment()) +
           "#endif\n"
           "void main() {\n"
           "#if TEXTURED\n"
           "  vec4 base = uColour * texture(uTexture, vUv);\n"
           "#else\n"
           "  vec4 base = uColour;\n"
           "#endif\n"
           "  vec3 colour = base.rgb;\n"
           "#if !EMISSIVE\n"
           "  vec3 n = normalize(vNormal);\n"
           "  float sunLit = max(dot(n, -uSunDirection), 0.0);\n"
           "#if SHADOWED\n"
           "  sunLit *= sunShadow(n, sunLit);\n"
           "#endif\n"
           "  vec3 light = uAmbient + uSunColour * sunLit;\n"
           "#if LOCAL_LIGHTS\n"
           "  for (int i = 0; i < uLightCount; ++i) {\n"
           "    vec3 toLight = uLightPosition[i].xyz - vWorldPos;\n"
           "    float dist = length(toLight);\n"
           "    vec3 l = toLight / max(dist, 1e-4);\n"
           "    float fade = clamp(1.0 - dist / max(uLightPosition[i].w, 1e-3), 0.0, 1.0);\n"
           "    fade *= fade;\n"
           "    if (uLightColour[i].w > 1.5) {\n"
           "      float edge = uLightDirection[i].w;\n"
           "      fade *= smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, uLightDirection[i].xyz));\n"
           "    }\n"
           "    light += uLightColour[i].rgb * fade * max(dot(n, l), 0.0);\n"
           "  }\n"
           "#endif\n"
           "  colour *= light;\n"
           "#endif\n"
           // The fog as fogAmount gives it, for this variant's mode alone.
           "#if FOG_MODE == 2\n"
           "  colour = mix(colour, uFogColour, 1.0 - exp(-uFog.w * vDistance));\n"
           "#elif FOG_MODE == 1\n"
           "  colour = mix(colour, uFogColour, clamp((vDistance - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0));\n"
           "#endif\n"
           "  fragColour = vec4(colour, base.a);\n"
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

std::string_view Shaders::skyVertex() {
  // The view ray is linear across the screen, so it is found at the corners and interpolated.
  return "out vec4 vRay;\n"
         "uniform mat4 uInverseViewProjection;\n"  // of the camera's rotation only
         "void main() {\n"
         "  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);\n"
         "  vRay = uInverseViewProjection * vec4(p, 1.0, 1.0);\n"
         "  gl_Position = vec4(p, 1.0, 1.0);\n"
         "}\n";
}

std::string_view Shaders::skyFragment() {
  return "in vec4 vRay;\n"
         "layout(location = 0) out vec4 fragColour;\n"
         "uniform vec3 uTop;\n"
         "uniform vec3 uHorizon;\n"
         "uniform vec3 uBottom;\n"
         "uniform vec3 uSunDirection;\n"
         "uniform vec3 uSunColour;\n"
         "uniform float uSunGlow;\n"
         "void main() {\n"
         "  vec3 dir = normalize(vRay.xyz / vRay.w);\n"
         "  vec3 colour = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(dir.y, 0.0, 1.0), 0.5))\n"
         "                             : mix(uHorizon, uBottom, pow(clamp(-dir.y, 0.0, 1.0), 0.4));\n"
         "  float s = max(dot(dir, -uSunDirection), 0.0);\n"
         "  colour += uSunColour * uSunGlow * (pow(s, 300.0) * 1.5 + pow(s, 12.0) * 0.2);\n"
         "  fragColour = vec4(colour, 1.0);\n"
         "}\n";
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
