#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Frustum.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"

namespace engine {

class Light;
class Mesh;
class MeshRenderer;

// The shadow pass of the renderer: draws the sun's shadow casters into a ShadowMap before the
// frame, and gives the lit programs what they need to read it.
// Casters are the active, enabled MeshRenderers with castShadows and a lit (not emissive)
// material whose bent bounding sphere reaches the light's box; they are grouped by mesh and
// bend (the material does not matter to a depth) and drawn instanced, one draw per group.
class ShadowPass {
 public:
  static constexpr int kResolution = 1024;
  // Below this luminance (of the linear colour times intensity) the sun casts nothing: the
  // moon (about 0.11), a dim fill. The day's sun is about 0.92, the showroom's key light 0.50.
  static constexpr float kMinSunLuminance = 0.3f;
  // Whether `sun` is bright enough to cast shadows.
  static bool sunCasts(const Light& sun);

  struct Stats {
    int casters = 0;  // drawn into the map
    int triangles = 0;  // of the casters drawn
    int culled = 0;   // outside the light's box
    int draws = 0;
  };
  // The receiving lit program's uniforms (ShadowShaders::receiverVertex and receiverFragment).
  struct Receiver {
    int map = -1, bias = -1, normal = -1, fromView = -1, toSun = -1;
    static Receiver locate(const ShaderProgram& program);
  };

  ShadowPass();
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  // Draws the casters among `renderers` (the scene's, in the world's order) for the camera at
  // `view` under `sun`; receivers are drawn with the world bends `bends`. The framebuffer bound before is bound again after; the viewport
  // and depth state are the caller's to set. False when there is no map to read (no context,
  // the program or the framebuffer failed): draw without shadows then.
  bool render(std::span<MeshRenderer* const> renderers, const Mat4& view, const Light& sun,
              std::span<const Vec4> bends, GlslDialect dialect);
  // For the program in use: its shadow uniforms, with the map bound to texture unit `unit`.
  void apply(const Receiver& at, unsigned unit) const;
  // Whether the last map covers any of a world sphere drawn with `bend`: what lies wholly
  // outside it is lit by the sun all over, and is drawn without reading the map.
  bool covers(const Vec4& sphere, const Vec4& bend) const;
  const ShadowMap::Fit& fit() const { return fit_; }
  const Stats& stats() const { return stats_; }

 private:
  struct Caster {
    Mesh* mesh;
    Vec4 bend;
    Mat4 model;
  };
  bool ensureGpu(GlslDialect dialect);
  void drawCasters();

  ShadowMap map_;
  ShadowMap::Fit fit_;
  Frustum box_;  // the map's box, where casters are drawn and receivers read it
  Vec3 toSun_{0.0f, 1.0f, 0.0f};
  Mat4 view_{1.0f};
  Mat4 inverseView_{1.0f};
  Stats stats_;
  ShaderProgram program_;
  struct {
    int view = -1, lightFromView = -1, qOffset = -1, bendScale = -1;
  } at_;
  unsigned instanceBuffer_ = 0;
  std::uint64_t context_ = 0;
  bool failed_ = false;
  std::vector<Caster> casters_;
  std::vector<Mat4> instances_;
};

}  // namespace engine
