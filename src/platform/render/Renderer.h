#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Frustum.h"
#include "platform/render/ParticleBatcher.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneParts.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowPass.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class ParticleEffect;
class ShaderProgram;
class Texture;

// Draws the scene once per frame, in frameEnd, through the main camera (Camera::findMain)
// into the current window's back buffer: the camera's solid colour, every visible
// MeshRenderer (under several local lights their depths first, then their colours), the sky
// where nothing solid was drawn (over a camera's closed ground, only above where the ground
// may let it show: SkyReach), then particles. Under a bright sun, with RenderQuality::shadows, the sun's shadow
// map is drawn first (ShadowPass) and the lit surfaces read it. Headless, with no
// window open, it does nothing.
// Visible renderers are culled by their bent bounding sphere and box, take their mesh's
// version for their distance (Mesh::versionAt), and are grouped by material, then mesh: one
// instanced draw call per mesh + material pair. The groups are drawn nearest first
// and each group's instances nearest first, so the depth test spares the shading of what
// lies behind; each group is lit only by the local lights whose range reaches it (the others
// would add exactly nothing), and the sky is shaded only where it shows.
//
// A UI pass draws after it: subsystems run frameEnd in the order they were added, so a UI
// subsystem added after the Renderer finds, when its frameEnd runs, the finished 3D picture in
// the back buffer with the viewport covering the drawable, depth test, blending and face
// culling off, no program, vertex array or texture bound, texture unit 0 active. It must not
// present: the runner swaps buffers (and takes --screenshot) after the whole frame.
class Renderer : public Subsystem {
 public:
  static constexpr int kMaxLocalLights = Shaders::kMaxLocalLights;

  struct Stats {
    int drawCalls = 0;        // every shaded GL draw of the frame: sky, batches, particle groups
    int depthDraws = 0;       // the depth pre-pass's draws, one per batch (under several local lights)
    int batches = 0;          // mesh + material draws
    long triangles = 0;       // of the shaded mesh draws, every instance counted
    long vertices = 0;        // their index count: what the vertex stage is fed
    int renderersDrawn = 0;
    int renderersCulled = 0;
    int particles = 0;
    bool shadowed = false;    // the sun's shadow was drawn (quality, a bright sun, a working map)
    int shadowCasters = 0;
    int shadowDraws = 0;
    int shadowTriangles = 0;  // drawn into the map
    int shadowedBatches = 0;  // batches that read the map
    float skyShare = 0.0f;    // of the picture the sky was drawn over (SkyReach), 0 to 1
  };

  Renderer();
  ~Renderer() override;

  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }
  // The look's cost, for the whole run (not per scene).
  const RenderQuality& quality() const { return quality_; }
  void setQuality(const RenderQuality& quality) { quality_ = quality; }

  void frameEnd(World& world) override;
  // Draws `world` into the current context's framebuffer of `width` x `height`. False (and
  // nothing drawn) without a context or when the shaders failed to build (see lastError).
  bool render(const World& world, int width, int height);
  const Stats& stats() const { return stats_; }
  const std::string& lastError() const { return error_; }

 private:
  struct Gpu;
  struct DrawItem {
    const Material* material;
    Mesh* mesh;
    Mat4 model;
    Vec4 sphere;   // world bounding sphere
    float nearest;  // distance in front of the camera to the sphere's near side
    bool receives;  // shadows
    std::uint32_t firstIndex, indexCount;  // of the mesh's indices, those in view
  };
  // A run of items sharing material and mesh, drawn as one.
  struct Batch {
    std::size_t first, end;
    float nearest;
    Vec3 lo, hi;  // box round the items' spheres
    std::uint32_t firstIndex, indexCount;  // the item's range alone, every index for several
  };

  bool ensureGpu();
  void collect(const World& world, const Mat4& view, const Frustum& frustum);
  void chooseLights(const World& world, const Vec3& eye);
  Light* findSun(const World& world) const;
  void drawSky(const Camera& camera, const Mat4& view, const Mat4& projection, const Light* sun);
  // The distinct world bends among the frame's batches (only lit receivers when asked).
  void gatherBends(std::vector<Vec4>& out, bool receiversOnly) const;
  void drawMeshes(const Mat4& view, const Mat4& projection, const Vec3& eye, const Light* sun);
  // The sun's shadow map for this frame, when the quality and the sun call for one.
  void drawShadows(const World& world, const Mat4& view, const Light* sun);
  void drawParticles(const World& world, const Camera& camera, const Mat4& view, const Mat4& projection);
  void applyFog(int modeLocation, int colourLocation) const;
  void makeBatches();
  void drawBatch(const Batch& batch);
  // Whether a receiving batch reaches the sun's shadow map (counted in the stats).
  bool readsShadow(const Batch& batch);
  // The local lights that reach a batch (into reaching_), and their upload to a lit variant
  // unless that set is up there already.
  void findReachingLights(const Batch& batch);
  void uploadLights(unsigned variant);
  struct FrameUniforms {
    const Mat4* view;
    const Mat4* projection;
    const Vec3* eye;
    const Light* sun;
  };
  bool buildLit(unsigned variant, std::string& error);
  // Puts a lit variant in use (built at its first use), its frame-wide uniforms set.
  bool useLit(unsigned variant, const FrameUniforms& frame);

  RenderSettings settings_;
  RenderQuality quality_;
  Stats stats_;
  std::string error_;
  std::unique_ptr<Gpu> gpu_;
  mutable SceneParts parts_;  // what the frame draws with, gathered only when the world changed
  // Reused every frame, so drawing allocates nothing once the scene has settled.
  std::vector<DrawItem> items_;
  std::vector<Batch> batches_;
  // Per lit program: indices into lights_ of the set uploaded last; the same for the batch at hand.
  std::array<std::vector<int>, Shaders::kLitVariants> batchLights_;
  std::array<bool, Shaders::kLitVariants> lightsUploaded_{};
  std::array<bool, Shaders::kLitVariants> litFrameSet_{};
  std::vector<int> reaching_;
  std::vector<Mat4> instances_;
  std::vector<Light*> lights_;
  std::vector<const ParticleEffect*> effects_;
  ParticleBatcher particles_;
  ShadowPass shadows_;
  std::vector<Vec4> bends_;  // the distinct bends of the frame's shadow receivers
  std::vector<Vec4> skyBends_;  // the distinct bends of the frame's batches
};

}  // namespace engine
