/*
 * Draws a world's frame with OpenGL. render() collects the visible meshes into sorted items and
 * batches, fills the shadow map, then draws meshes, sky and particles in that order. The steps
 * hand over through reused members: batches index into items_, the instance buffer follows the
 * order of items_, and the chosen lights are referred to by their place in lights_, so these lists
 * must not change between being filled and drawn. GL objects belong to one context and are rebuilt
 * when it changes; lit shader variants are compiled when first needed.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ColourSpace.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SkyShaders.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/render/WorldBend.h"

namespace engine {

// GL objects of one context; rebuilt when the renderer meets a new context.
struct Renderer::Gpu {
  // The context these objects were made in; their names mean nothing in another one.
  std::uint64_t context = 0;
  // Keeps a failed build from being repeated every frame; a new context gets a new attempt.
  bool failed = false;
  // The lit program's variants (Shaders::litFragment), each built when first drawn with, and
  // their uniforms.
  std::array<ShaderProgram, Shaders::kLitVariants> lit;
  // Kept per variant, because each linked program numbers its uniforms on its own. buildLit fills
  // this by position, so a field added or moved here must be moved there too.
  struct LitLocations {
    int view, projection, qOffset, bendScale, colour, texture, textureSrgb, ambient, sunDirection, sunColour, eye,
        specular, lightPosition, lightColour, lightDirection, fog, fogColour;
  };
  std::array<LitLocations, Shaders::kLitVariants> litAt{};
  // Tells a variant that failed to build from one not yet asked for, so a failure is compiled and
  // logged once rather than for each batch.
  std::array<bool, Shaders::kLitVariants> litTried{};
  std::array<ShadowPass::Receiver, Shaders::kLitVariants> shadowAt{};
  GlslDialect dialect = GlslDialect::Desktop330;
  ShaderProgram depth, sky, particle;
  struct {
    int view, projection, qOffset, bendScale;
  } depthAt{};
  struct {
    int inverseViewProjection, top, horizon, bottom, sunDirection, sunColour, sunGlow, stars;
  } skyAt{};
  struct {
    int view, projection, qOffset, bendScale, fog, fogColour;
  } particleAt{};
  int skyFloorAt = -1;
  unsigned instanceBuffer = 0;
  // The sky is drawn without vertex attributes, but a core profile still requires a bound vertex
  // array.
  unsigned emptyVertexArray = 0;
  // Stands in for a missing texture, so the sampler has something bound.
  std::shared_ptr<Texture> white = Texture::fromPixels(1, 1, {255, 255, 255, 255});

  ~Gpu() {
    // Under another context the same names could belong to unrelated objects, so nothing is
    // deleted then.
    if (context != Window::currentContextId()) return;
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyVertexArray);
  }
};

namespace {

void setVec3(int location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }

// What a light adds, linear: its authored (sRGB) colour decoded, times its intensity.
Vec3 linearLight(const Light* light) {
  // A null light counts as black, which lets callers pass a missing sun straight through.
  return light ? srgbToLinear(light->colour) * light->intensity : Vec3(0.0f);
}

// The ambient stands for the light bounced off the sky and the ground. Decoded alone it falls
// to a third of what it was when lighting added sRGB values, leaving sunlit surfaces a tenth
// darker than their colours were chosen for; twice the decoded value brings them back.
constexpr float kAmbientScale = 2.0f;

// From this many local lights in a frame on, the meshes' depths are drawn before their colours.
constexpr std::size_t kDepthFirstLights = 2;

}  // namespace

// Room is set aside once; the per-frame lists are cleared and refilled, so they allocate again
// only when a frame outgrows it.
Renderer::Renderer() {
  items_.reserve(1024);
  batches_.reserve(512);
  for (auto& set : batchLights_) set.reserve(kMaxLocalLights);
  reaching_.reserve(kMaxLocalLights);
  instances_.reserve(1024);
  lights_.reserve(64);
  effects_.reserve(64);
  skyBends_.reserve(16);
}

// Defined here because Gpu is a complete type only in this file, and destroying it needs that.
Renderer::~Renderer() = default;

void Renderer::frameEnd(World& world) {
  Window* window = Window::current();
  if (!window) return;
  render(world, window->width(), window->height());
}

// Returns whether drawing is possible in the current context. The usual frame ends at the context
// comparison; the rest runs once per context.
bool Renderer::ensureGpu() {
  const std::uint64_t context = Window::currentContextId();
  if (context == 0) return false;
  if (gpu_ && gpu_->context == context) return !gpu_->failed;
  // The old Gpu dies here while a different context is current, so its destructor makes no delete
  // calls.
  gpu_ = std::make_unique<Gpu>();
  Gpu& g = *gpu_;
  g.context = context;
  const GlslDialect dialect = Window::current()->isOpenGlEs() ? GlslDialect::Es300 : GlslDialect::Desktop330;
  std::string error;
  // Must be set before buildLit, which reads the dialect from gpu_.
  g.dialect = dialect;
  // One common variant, textured with one light and linear fog, is built at once so that a broken
  // lit shader shows up here; the others wait for useLit. The first failure ends the chain and
  // leaves its message in error.
  if (!buildLit(Shaders::kLitTextured + Shaders::litLights(1) + Shaders::kLitFogStep, error) ||
      !g.depth.build(Shaders::litVertex(), Shaders::depthFragment(), dialect, error) ||
      !g.sky.build(SkyShaders::vertex(), SkyShaders::fragment(), dialect, error) ||
      !g.particle.build(Shaders::particleVertex(), Shaders::particleFragment(), dialect, error)) {
    g.failed = true;
    error_ = error;
    Log::error("renderer: shaders failed to build: " + error);
    return false;
  }
  const ShaderProgram& d = g.depth;
  // Filled by position, so the order must match the fields of depthAt; the same holds for the
  // sky's and particles' locations below.
  g.depthAt = {d.location("uView"), d.location("uProjection"), d.location("uQOffset"), d.location("uBendScale")};
  const ShaderProgram& s = g.sky;
  g.skyAt = {s.location("uInverseViewProjection"), s.location("uTop"),       s.location("uHorizon"),
             s.location("uBottom"),                s.location("uSunDirection"), s.location("uSunColour"),
             s.location("uSunGlow"),              s.location("uStars")};
  g.skyFloorAt = s.location("uSkyFloor");
  const ShaderProgram& p = g.particle;
  g.particleAt = {p.location("uView"),      p.location("uProjection"), p.location("uQOffset"),
                  p.location("uBendScale"), p.location("uFog"),        p.location("uFogColour")};
  glGenBuffers(1, &g.instanceBuffer);
  glGenVertexArrays(1, &g.emptyVertexArray);
  return true;
}

bool Renderer::buildLit(unsigned variant, std::string& error) {
  Gpu& g = *gpu_;
  // Marked before the build, so a failure counts as tried as well.
  g.litTried[variant] = true;
  ShaderProgram& l = g.lit[variant];
  const bool shadowed = (variant & Shaders::kLitShadowed) != 0;
  if (!l.build(Shaders::litVertex(shadowed), Shaders::litFragment(variant), g.dialect, error)) return false;
  g.litAt[variant] = {l.location("uView"), l.location("uProjection"), l.location("uQOffset"),
                      l.location("uBendScale"), l.location("uColour"), l.location("uTexture"),
                      l.location("uTextureSrgb"), l.location("uAmbient"), l.location("uSunDirection"),
                      l.location("uSunColour"), l.location("uEye"), l.location("uSpecular"),
                      l.location("uLightPosition"), l.location("uLightColour"),
                      l.location("uLightDirection"), l.location("uFog"), l.location("uFogColour")};
  if (shadowed) g.shadowAt[variant] = ShadowPass::Receiver::locate(l);
  return true;
}

// Makes a variant current, building it on first use, and sends it the values that hold for the
// whole frame. A false return comes before use(), so the program bound earlier stays in place.
bool Renderer::useLit(unsigned variant, const FrameUniforms& frame) {
  Gpu& g = *gpu_;
  if (!g.litTried[variant]) {
    std::string error;
    if (!buildLit(variant, error)) Log::error("renderer: a lit shader failed to build: " + error);
  }
  ShaderProgram& l = g.lit[variant];
  if (!l.valid()) return false;
  l.use();
  // Uniform values stay with their program, so coming back to a variant within a frame needs no
  // second upload.
  if (litFrameSet_[variant]) return true;
  litFrameSet_[variant] = true;
  // Light indices refer to this frame's lights_; last frame's upload may have the same indices but
  // other lights or positions.
  lightsUploaded_[variant] = false;
  const Gpu::LitLocations& at = g.litAt[variant];
  glUniformMatrix4fv(at.view, 1, GL_FALSE, glm::value_ptr(*frame.view));
  glUniformMatrix4fv(at.projection, 1, GL_FALSE, glm::value_ptr(*frame.projection));
  glUniform2f(at.bendScale, WorldBend::kBendScale.x, WorldBend::kBendScale.y);
  glUniform1i(at.texture, 0);
  setVec3(at.ambient, srgbToLinear(settings_.ambient) * kAmbientScale);
  // Without a sun the direction is still a valid unit vector, paired with the black colour from
  // linearLight.
  setVec3(at.sunDirection, frame.sun ? frame.sun->transform().forward() : -kUp);
  setVec3(at.sunColour, linearLight(frame.sun));
  setVec3(at.eye, *frame.eye);
  applyFog(at.fog, at.fogColour);
  if (variant & Shaders::kLitShadowed) shadows_.apply(g.shadowAt[variant], 1);
  return true;
}

bool Renderer::render(const World& world, int width, int height) {
  // Reset before the early returns, so a frame that could not be drawn does not report the
  // previous one's numbers.
  stats_ = Stats{};
  // A zero height would also break the aspect ratio below.
  if (width <= 0 || height <= 0 || !ensureGpu()) return false;
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask: with writes off the old depths would survive.
  glDepthMask(GL_TRUE);
  const Camera* camera = parts_.mainCamera(world);
  // With no camera the window still gets a plain colour, and the frame counts as drawn.
  if (!camera) {
    const Vec3& c = settings_.sky.horizon;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
  }
  const Mat4 view = camera->viewMatrix();
  const Mat4 projection = camera->projectionMatrix(static_cast<float>(width) / static_cast<float>(height));
  const Vec3 eye = camera->transform().position();
  const Light* sun = findSun(world);

  // The frustum comes from the projection alone, so it is in view space and travels with the view
  // matrix. This call fills the items_ and batches_ that all later mesh steps read.
  collect(world, view, Frustum::fromMatrix(projection));
  // Needs the batches for their bends, and sets stats_.shadowed, which drawMeshes consults.
  drawShadows(world, view, sun);
  // Set again, so that no viewport used for the shadow map carries over to the window.
  glViewport(0, 0, width, height);
  // Under a sky, what a crack in the ground would show where the sky is left out: its horizon.
  const Vec4 clear = camera->clear == Camera::Clear::Sky ? Vec4(toDisplay(srgbToLinear(settings_.sky.horizon)), 1.0f)
                                                         : camera->clearColour;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Comes before drawMeshes, which uses the number of lights to decide on a depth pass.
  chooseLights(world, eye);
  drawMeshes(view, projection, eye, sun);
  // The sky has to precede the particles: they write no depth, so a later sky would paint over
  // those in front of it.
  if (camera->clear == Camera::Clear::Sky) drawSky(*camera, view, projection, sun);
  drawParticles(world, *camera, view, projection);

  // The state a later UI pass may rely on (see the class comment).
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Unit 0 comes last so that it is left as the active unit.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// Lists the distinct bends among the batches. The head item speaks for its batch, since all its
// items share material and shadow reception. With receiversOnly, emissive materials are passed
// over because drawMeshes gives them no shadow lookup.
void Renderer::gatherBends(std::vector<Vec4>& out, bool receiversOnly) const {
  out.clear();
  for (const Batch& batch : batches_) {
    const DrawItem& head = items_[batch.first];
    if (receiversOnly && (!head.receives || head.material->emissive())) continue;
    const Vec4& bend = head.material->bend();
    if (std::find(out.begin(), out.end(), bend) == out.end()) out.push_back(bend);
  }
}

void Renderer::drawShadows(const World& world, const Mat4& view, const Light* sun) {
  if (!quality_.shadows || !sun || !ShadowPass::sunCasts(*sun)) return;
  gatherBends(bends_, true);
  // Takes all of the world's renderers, not the culled items_, because something outside the view
  // can still cast a shadow into it.
  stats_.shadowed = shadows_.render(parts_.renderers(world), view, *sun, bends_, gpu_->dialect);
  stats_.shadowCasters = shadows_.stats().casters;
  stats_.shadowDraws = shadows_.stats().draws;
  stats_.shadowTriangles = shadows_.stats().triangles;
}

Light* Renderer::findSun(const World& world) const {
  // A chosen sun that is switched off means no sun; it does not fall back to another light.
  if (Light* chosen = settings_.sun.get()) return chosen->isActiveAndEnabled() ? chosen : nullptr;
  for (Light* l : parts_.lights(world))
    if (l->type == Light::Type::Directional && l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Renderer::collect(const World& world, const Mat4& view, const Frustum& frustum) {
  items_.clear();
  for (const MeshRenderer* renderer : parts_.renderers(world)) {
    const MeshRenderer& r = *renderer;
    if (!r.isActiveAndEnabled() || !r.mesh() || !r.material() || r.mesh()->indices().empty()) continue;
    const Vec4 sphere = r.worldBoundingSphere();
    // The mesh returned here, not r.mesh(), is what gets batched and drawn; null means nothing to
    // draw and counts as culled.
    Mesh* mesh = r.meshToDraw(view, frustum, sphere);
    if (!mesh) {
      ++stats_.renderersCulled;
      continue;
    }
    const MeshRenderer::IndexRange range = r.indicesToDraw(*mesh, view, frustum);
    if (range.count == 0) {
      ++stats_.renderersCulled;
      continue;
    }
    // The view looks along -z, so the sign is flipped. A centre 10 ahead with radius 3 has its
    // nearest point at 7; one 2 ahead would give -1 and is held at 0.
    const float ahead = -(view * Vec4(Vec3(sphere), 1.0f)).z;
    items_.push_back(DrawItem{r.material().get(), mesh, r.transform().worldMatrix(), sphere,
                              std::max(ahead - sphere.w, 0.0f), r.receiveShadows, range.first, range.count});
  }
  // Brings items that can share a draw next to each other, as makeBatches requires. Nearest comes
  // last in the comparison, so the first item of each group is also its closest.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.receives != b.receives) return a.receives;
    return a.nearest < b.nearest;
  });
  stats_.renderersDrawn = static_cast<int>(items_.size());
  makeBatches();
}

void Renderer::makeBatches() {
  batches_.clear();
  // Each batch covers the half-open range from first to end in items_, and the next starts where
  // it ends.
  for (std::size_t first = 0; first < items_.size();) {
    const DrawItem& head = items_[first];
    // Starts from the head's own index range, with bounds as a box around its sphere that grows
    // with each further item.
    Batch b{first, first, head.nearest, Vec3(head.sphere) - head.sphere.w, Vec3(head.sphere) + head.sphere.w,
            head.firstIndex, head.indexCount};
    for (; b.end < items_.size() && items_[b.end].material == head.material && items_[b.end].mesh == head.mesh &&
           items_[b.end].receives == head.receives;
         ++b.end) {
      const Vec4& s = items_[b.end].sphere;
      b.lo = glm::min(b.lo, Vec3(s) - s.w);
      b.hi = glm::max(b.hi, Vec3(s) + s.w);
    }
    // An instanced draw uses one index range for all its instances, so a range picked for a single
    // item cannot serve; several items draw the whole mesh.
    if (b.end - b.first > 1) {
      b.firstIndex = 0;
      b.indexCount = static_cast<std::uint32_t>(head.mesh->indices().size());
    }
    batches_.push_back(b);
    first = b.end;
  }
  // Nearest first; ties keep the material order, so the picture does not flicker between frames.
  std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    return a.nearest != b.nearest ? a.nearest < b.nearest : a.first < b.first;
  });
}

// Keeps the local lights that can contribute, at most kMaxLocalLights of them, preferring those
// nearest the eye. Squared distances order them the same way without a root.
void Renderer::chooseLights(const World& world, const Vec3& eye) {
  lights_.clear();
  for (Light* l : parts_.lights(world))
    if (l->type != Light::Type::Directional && l->isActiveAndEnabled() && l->intensity > 0.0f) lights_.push_back(l);
  const auto nearer = [&](const Light* a, const Light* b) {
    const Vec3 da = a->transform().position() - eye, db = b->transform().position() - eye;
    return glm::dot(da, da) < glm::dot(db, db);
  };
  if (lights_.size() > static_cast<std::size_t>(kMaxLocalLights)) {
    // Only the kept front part needs ordering; the rest is cut off straight after.
    std::partial_sort(lights_.begin(), lights_.begin() + kMaxLocalLights, lights_.end(), nearer);
    lights_.resize(kMaxLocalLights);
  }
}

void Renderer::applyFog(int modeLocation, int colourLocation) const {
  const Fog& f = settings_.fog;
  // The shader receives the mode as a number: 0 for off, 1 for linear, 2 for exponential.
  const float mode = f.mode == Fog::Mode::Linear ? 1.0f : f.mode == Fog::Mode::Exponential ? 2.0f : 0.0f;
  glUniform4f(modeLocation, mode, f.start, f.end, f.density);
  setVec3(colourLocation, srgbToLinear(f.colour));
}

void Renderer::drawSky(const Camera& camera, const Mat4& view, const Mat4& projection, const Light* sun) {
  const Gpu& g = *gpu_;
  // Only above where the ground may let it show.
  gatherBends(skyBends_, false);
  const SkyReach::Bottoms bottoms =
      SkyReach::find(camera.ground, {view, projection, camera.nearClip, camera.farClip}, skyBends_);
  stats_.skyShare = SkyReach::share(bottoms);
  // The ground hides the whole sky, so the pass is left out.
  if (stats_.skyShare <= 0.0f) return;
  // At the far plane, after the solid things: only the pixels left clear are shaded.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth equals the far plane's, so a strict less-than would reject the sky
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  g.sky.use();
  // Without the translation, unprojecting a pixel gives a direction from the eye, so the sky stays
  // put as the camera moves.
  const Mat4 rotationOnly = Mat4(glm::mat3(view));
  const Mat4 inverse = glm::inverse(projection * rotationOnly);
  glUniformMatrix4fv(g.skyAt.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  const SkyGradient& sky = settings_.sky;
  // The three gradient colours go up as authored in sRGB, unlike the sun's colour below, which is
  // already linear.
  setVec3(g.skyAt.top, sky.top);
  setVec3(g.skyAt.horizon, sky.horizon);
  setVec3(g.skyAt.bottom, sky.bottom);
  setVec3(g.skyAt.sunDirection, sun ? sun->transform().forward() : -kUp);
  setVec3(g.skyAt.sunColour, linearLight(sun));
  glUniform1f(g.skyAt.sunGlow, sky.sunGlow);
  glUniform1f(g.skyAt.stars, std::clamp(sky.stars, 0.0f, 1.0f));
  glUniform1fv(g.skyFloorAt, static_cast<GLsizei>(bottoms.size()), bottoms.data());
  glBindVertexArray(g.emptyVertexArray);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, SkyShaders::kVertices);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  // drawParticles sets no depth function of its own and works with the one left here.
  glDepthFunc(GL_LESS);
}

void Renderer::drawMeshes(const Mat4& view, const Mat4& projection, const Vec3& eye, const Light* sun) {
  if (items_.empty()) return;
  Gpu& g = *gpu_;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our world axes are left-handed (see Mesh)
  glDisable(GL_BLEND);

  instances_.clear();
  // One matrix per item in the order of items_, so a batch's first is also its offset in the
  // buffer.
  for (const DrawItem& item : items_) instances_.push_back(item.model);
  Mesh::uploadInstances(g.instanceBuffer, instances_);

  // Nearest batches first, so the depth test spares much of the shading of what lies behind.
  // Under several local lights a pixel's shading costs more than drawing every vertex twice,
  // so the depths are laid down first and the lit pass shades only what shows; otherwise one
  // pass with depth writes (a software renderer's vertex stage is serial, its rasterizers
  // many). Less-or-equal leaves the same surface in each pixel either way: of surfaces at the
  // very same depth, the one drawn last.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  if (lights_.size() >= kDepthFirstLights) {
    g.depth.use();
    glUniformMatrix4fv(g.depthAt.view, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(g.depthAt.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform2f(g.depthAt.bendScale, WorldBend::kBendScale.x, WorldBend::kBendScale.y);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const Vec4* boundBend = nullptr;
    for (const Batch& batch : batches_) {
      const Vec4& bend = items_[batch.first].material->bend();
      // Compared by value, so neighbouring batches of different materials with the same bend need
      // no new upload; the null pointer forces the first.
      if (!boundBend || bend != *boundBend) glUniform4f(g.depthAt.qOffset, bend.x, bend.y, bend.z, bend.w);
      boundBend = &bend;
      drawBatch(batch);
      ++stats_.depthDraws;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The depths are final now, and less-or-equal still lets the visible surface through at its
    // own depth. Without this pass depth writes stay on.
    glDepthMask(GL_FALSE);
  }

  glActiveTexture(GL_TEXTURE0);
  // Makes useLit send the frame's values again to each variant it meets.
  litFrameSet_.fill(false);
  const FrameUniforms frame{&view, &projection, &eye, sun};
  // The mode's enum value picks the fog part of the variant number, so the order of Fog::Mode
  // matters here.
  const unsigned fog = static_cast<unsigned>(settings_.fog.mode) * Shaders::kLitFogStep;

  const Material* boundMaterial = nullptr;
  unsigned variant = Shaders::kLitVariants;  // none in use yet
  for (const Batch& batch : batches_) {
    const DrawItem& head = items_[batch.first];
    // Fills reaching_, which both the choice of variant and uploadLights depend on.
    findReachingLights(batch);
    unsigned wanted = fog + (head.material->mainTexture() ? Shaders::kLitTextured : 0u);
    // Emissive surfaces ignore lights, specular and shadows, so those parts are left out of their
    // variant.
    if (head.material->emissive()) {
      wanted += Shaders::kLitEmissive;
    } else {
      wanted += Shaders::litLights(reaching_.size());
      if (head.material->specular() > 0.0f) wanted += Shaders::kLitSpecular;
      // readsShadow comes last because it counts the batches it accepts and should see only real
      // candidates.
      if (stats_.shadowed && head.receives && readsShadow(batch)) wanted += Shaders::kLitShadowed;
    }
    if (wanted != variant) {
      // The batch is skipped, and variant and boundMaterial still describe the program in use.
      if (!useLit(wanted, frame)) continue;
      variant = wanted;
      // Material uniforms belong to the program, so even the same material must be sent again: one
      // of its batches may be shadowed and the next not.
      boundMaterial = nullptr;
    }
    const Gpu::LitLocations& at = g.litAt[variant];
    if (Shaders::litLightCount(variant) > 0) uploadLights(variant);
    if (head.material != boundMaterial) {
      boundMaterial = head.material;
      const Vec4& c = boundMaterial->linearColour();
      glUniform4f(at.colour, c.r, c.g, c.b, c.a);
      // Clamped so that out-of-range material values do not reach the shader.
      glUniform2f(at.specular, std::clamp(boundMaterial->specular(), 0.0f, 1.0f),
                  std::max(boundMaterial->shininess(), 1.0f));
      const Vec4& bend = boundMaterial->bend();
      glUniform4f(at.qOffset, bend.x, bend.y, bend.z, bend.w);
      Texture& texture = boundMaterial->mainTexture() ? *boundMaterial->mainTexture() : *g.white;
      texture.bind();
      glUniform1f(at.textureSrgb, texture.encoding() == Texture::Encoding::Srgb ? 1.0f : 0.0f);
    }
    drawBatch(batch);
    ++stats_.drawCalls;
    ++stats_.batches;
    const auto instances = static_cast<long>(batch.end - batch.first);
    // Counts what is submitted: ten instances of a 36-index box add 120 triangles and 360
    // vertices, shared ones counted each time they are indexed.
    stats_.triangles += static_cast<long>(batch.indexCount / 3) * instances;
    stats_.vertices += static_cast<long>(batch.indexCount) * instances;
  }
  // Depth writes may be off after a depth pass; the state is put back for the passes that follow.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

bool Renderer::readsShadow(const Batch& batch) {
  // Every fragment of a shadowed draw pays for the lookup (under multisampling even hidden
  // ones), so what lies wholly outside the map is drawn without it.
  const Vec4 sphere(0.5f * (batch.lo + batch.hi), 0.5f * glm::length(batch.hi - batch.lo));
  // The sphere encloses the batch's box, with half the diagonal as radius: lo (0, 0, 0) and hi (2,
  // 4, 4) give centre (1, 2, 2) and radius 3.
  const bool reads = shadows_.covers(sphere, items_[batch.first].material->bend());
  if (reads) ++stats_.shadowedBatches;
  return reads;
}

void Renderer::drawBatch(const Batch& batch) {
  items_[batch.first].mesh->drawInstances(gpu_->instanceBuffer, batch.first, batch.end - batch.first, batch.firstIndex,
                                          batch.indexCount);
}

// Lists the chosen lights whose range touches the batch's box, as rising indices into lights_, so
// equal sets always compare equal.
void Renderer::findReachingLights(const Batch& batch) {
  reaching_.clear();
  for (std::size_t i = 0; i < lights_.size(); ++i) {
    const Light& l = *lights_[i];
    const Vec3 p = l.transform().position();
    // Distance to the box per axis, zero within it: for a box from 0 to 4 in x, a light at 6 gives
    // 2 and one at 3 gives 0.
    const Vec3 gap = glm::max(glm::max(batch.lo - p, p - batch.hi), Vec3(0.0f));
    // A light adds nothing at or past its range; a little slack for rounding.
    const float reach = l.range * 1.001f + 1e-3f;
    if (glm::dot(gap, gap) < reach * reach) reaching_.push_back(static_cast<int>(i));
  }
}

void Renderer::uploadLights(unsigned variant) {
  // Each program keeps its own arrays, so the comparison is with what this variant last received,
  // not with the previous batch.
  if (lightsUploaded_[variant] && reaching_ == batchLights_[variant]) return;
  lightsUploaded_[variant] = true;
  batchLights_[variant] = reaching_;
  const Gpu::LitLocations& at = gpu_->litAt[variant];
  // reaching_ cannot outgrow these, since chooseLights cuts lights_ to the same maximum.
  std::array<Vec4, kMaxLocalLights> position{}, colour{}, direction{};
  for (std::size_t k = 0; k < reaching_.size(); ++k) {
    const Light& l = *lights_[static_cast<std::size_t>(reaching_[k])];
    position[k] = Vec4(l.transform().position(), l.range);
    // The fourth component tells the kinds apart: 2 for a spot, 1 for any other local light.
    colour[k] = Vec4(linearLight(&l), l.type == Light::Type::Spot ? 2.0f : 1.0f);
    // spotAngle is the full cone, so 60 degrees becomes the cosine of 30, about 0.866.
    direction[k] = Vec4(l.transform().forward(), std::cos(glm::radians(l.spotAngle * 0.5f)));
  }
  const auto count = static_cast<GLsizei>(reaching_.size());
  glUniform4fv(at.lightPosition, count, glm::value_ptr(position[0]));
  glUniform4fv(at.lightColour, count, glm::value_ptr(colour[0]));
  glUniform4fv(at.lightDirection, count, glm::value_ptr(direction[0]));
}

void Renderer::drawParticles(const World& world, const Camera& camera, const Mat4& view, const Mat4& projection) {
  effects_.clear();
  for (ParticleEffect* e : parts_.effects(world))
    if (e->isActiveAndEnabled() && !e->particles().empty()) effects_.push_back(e);
  if (effects_.empty()) return;
  const Transform& t = camera.transform();
  // The camera's right and up axes span the squares, which keeps them facing the viewer.
  particles_.build(effects_, t.right(), t.up());
  for (const ParticleEffect* e : effects_) stats_.particles += static_cast<int>(e->particles().size());
  const Gpu& g = *gpu_;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // glows overlap each other freely but hide behind solid things
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Pure addition gives the same sum in any order, so the particles need no sorting by depth.
  glBlendFunc(GL_ONE, GL_ONE);
  g.particle.use();
  glUniformMatrix4fv(g.particleAt.view, 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(g.particleAt.projection, 1, GL_FALSE, glm::value_ptr(projection));
  glUniform2f(g.particleAt.bendScale, WorldBend::kBendScale.x, WorldBend::kBendScale.y);
  applyFog(g.particleAt.fog, g.particleAt.fogColour);
  stats_.drawCalls += particles_.draw(g.particleAt.qOffset);
  // Blending stays on here; render() turns it off at the end of the frame.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
