/*
 * Collects the meshes that can shade the view, sorts them into instanced groups and draws their
 * depth from the sun, then hands the result to receiving programs. A successful render has to come
 * before apply and covers, because both read the fit, camera matrices and sun direction it stores.
 * The sorted caster list and the instance buffer share one order, so a group is just a range of
 * indices.
 */
#include "platform/render/ShadowPass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/ColourSpace.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShadowShaders.h"
#include "platform/render/Window.h"
#include "platform/render/WorldBend.h"

namespace engine {

namespace {

// Biases in texels of the map (world units for the constant one): enough that the road, lit
// at a glancing angle, never shadows itself, little enough that a tyre's shadow meets the tyre.
constexpr float kConstantBias = 0.02f;
constexpr float kSlopeBiasTexels = 1.0f;
// Caps the slope (sine over cosine of the angle to the sun) at 4, about 76 degrees; beyond that
// the bias would grow without limit.
constexpr float kMaxSlope = 4.0f;
constexpr float kNormalOffsetTexels = 1.0f;

// A sheet lying flat (the road, a floor, the ground) shades only what is right under it, which
// nobody sees, yet would cover much of the map: it does not cast.
bool liesFlat(const Mesh& mesh, const Mat4& model) {
  // Both limits must hold, and the second is relative to the larger half width. A sheet 12 wide
  // and 0.2 high is flat (0.2 < 0.04 * 6 = 0.24); a plate 2 wide and 0.1 high is not (0.1 > 0.04).
  const Bounds& b = mesh.bounds();
  // The world box round the mesh's box: half sizes through the absolute linear part.
  const glm::mat3 m(model);
  const glm::mat3 size(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
  const Vec3 half = size * ((b.max - b.min) * 0.5f);
  const float height = 2.0f * half.y;
  return height < 0.25f && height < 0.04f * std::max(half.x, half.z);
}

// Compares component by component, the first difference deciding, so that sorting puts equal bends
// next to each other.
bool bendBefore(const Vec4& a, const Vec4& b) {
  for (int i = 0; i < 4; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return false;
}

}  // namespace

bool ShadowPass::sunCasts(const Light& sun) {
  // The colour is authored sRGB; brightness adds up in linear light (Rec. 709 weights).
  const Vec3 c = srgbToLinear(sun.colour) * sun.intensity;
  // The weights add up to 1: linear white at intensity 0.5 has luminance 0.5 and casts, at 0.25 it
  // does not.
  return sun.isActiveAndEnabled() && glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f)) >= kMinSunLuminance;
}

ShadowPass::Receiver ShadowPass::Receiver::locate(const ShaderProgram& p) {
  // The values fill Receiver by position and are all ints, so their order must follow its fields.
  return {p.location("uShadowMap"), p.location("uShadowBias"), p.location("uShadowNormal"),
          p.location("uShadowFromView"), p.location("uShadowToSun")};
}

ShadowPass::ShadowPass() {
  casters_.reserve(1024);
  instances_.reserve(1024);
}

ShadowPass::~ShadowPass() {
  if (context_ != 0 && context_ == Window::currentContextId()) glDeleteBuffers(1, &instanceBuffer_);
}

// Builds the program and instance buffer once per context, and keeps a failed build on record so
// that it is neither retried nor logged every frame. The map is checked on each call.
bool ShadowPass::ensureGpu(GlslDialect dialect) {
  const std::uint64_t context = Window::currentContextId();
  if (context == 0) return false;
  if (context_ != context) {
    context_ = context;
    failed_ = false;
    std::string error;
    if (!program_.build(ShadowShaders::casterVertex(), ShadowShaders::casterFragment(), dialect, error)) {
      Log::error("renderer: the shadow program failed to build: " + error);
      failed_ = true;
    }
    at_ = {program_.location("uView"), program_.location("uLightFromView"), program_.location("uQOffset"),
           program_.location("uBendScale")};
    // The old name belonged to the previous context and must not be deleted in this one.
    instanceBuffer_ = 0;
    glGenBuffers(1, &instanceBuffer_);
  }
  return !failed_ && map_.ensure(kResolution);
}

bool ShadowPass::render(std::span<MeshRenderer* const> renderers, const Mat4& view, const Light& sun,
                        std::span<const Vec4> bends, GlslDialect dialect) {
  stats_ = Stats{};
  if (!ensureGpu(dialect)) return false;
  fit_ = ShadowMap::fit(view, sun.transform().forward(), bends, kResolution);
  view_ = view;
  inverseView_ = glm::inverse(view);
  // Set before the loop below, since covers tests against this box and the view matrices just
  // stored.
  box_ = Frustum::fromMatrix(fit_.viewProjection);
  toSun_ = -glm::normalize(sun.transform().forward());

  casters_.clear();
  for (const MeshRenderer* renderer : renderers) {
    const MeshRenderer& r = *renderer;
    if (!r.castShadows || !r.isActiveAndEnabled() || !r.mesh() || !r.material() || r.material()->emissive() ||
        r.mesh()->indices().empty())
      continue;
    const Mat4 model = r.transform().worldMatrix();
    // Tested before covers, so flat sheets are left out without counting as culled.
    if (liesFlat(*r.mesh(), model)) continue;
    const Vec4& bend = r.material()->bend();
    if (!covers(r.worldBoundingSphere(), bend)) {
      ++stats_.culled;
      continue;
    }
    // The mesh is held by plain pointer, so it has to outlive the drawing below.
    casters_.push_back(Caster{r.mesh().get(), bend, model});
    stats_.triangles += static_cast<int>(r.mesh()->triangleCount());
  }
  // Which group comes first does not matter, only that casters sharing mesh and bend end up
  // adjacent.
  std::sort(casters_.begin(), casters_.end(), [](const Caster& a, const Caster& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : bendBefore(a.bend, b.bend);
  });
  stats_.casters = static_cast<int>(casters_.size());

  // beginDrawing replaces both the draw and the read binding, so each is saved and put back
  // separately.
  GLint drawFramebuffer = 0, readFramebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  map_.beginDrawing();
  // With no casters the map is still cleared to the far depth, so receivers read it as fully lit.
  if (!casters_.empty()) drawCasters();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
  return true;
}

bool ShadowPass::covers(const Vec4& sphere, const Vec4& bend) const {
  // The sphere where the object is drawn: moved by its bend, grown by the bend's change across it.
  Vec4 v = view_ * Vec4(Vec3(sphere), 1.0f);
  const Vec2 shift = WorldBend::offset(bend, -v.z);
  const float spread = WorldBend::spread(bend, -v.z, sphere.w);
  v.x += shift.x;
  v.y += shift.y;
  // The box's planes come from a world-to-clip matrix, so the shifted centre goes back to world
  // space first.
  return box_.intersectsSphere(Vec3(inverseView_ * v), sphere.w + spread);
}

void ShadowPass::drawCasters() {
  instances_.clear();
  for (const Caster& c : casters_) instances_.push_back(c.model);
  Mesh::uploadInstances(instanceBuffer_, instances_);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both faces: open shapes (a sign, a canopy) cast as well from behind.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, in addition to the bias receivers
  // apply.
  glPolygonOffset(1.0f, 1.0f);
  program_.use();
  const Mat4 lightFromView = fit_.viewProjection * inverseView_;
  glUniformMatrix4fv(at_.view, 1, GL_FALSE, glm::value_ptr(view_));
  glUniformMatrix4fv(at_.lightFromView, 1, GL_FALSE, glm::value_ptr(lightFromView));
  glUniform2f(at_.bendScale, WorldBend::kBendScale.x, WorldBend::kBendScale.y);
  const Vec4* boundBend = nullptr;
  // Each turn draws one run of equal mesh and bend. Casters A, A, B with one common bend give the
  // ranges (0, 2) and (2, 1), and the bend uniform is set once.
  for (std::size_t first = 0; first < casters_.size();) {
    const Caster& head = casters_[first];
    std::size_t end = first + 1;
    while (end < casters_.size() && casters_[end].mesh == head.mesh && casters_[end].bend == head.bend) ++end;
    if (!boundBend || *boundBend != head.bend) glUniform4f(at_.qOffset, head.bend.x, head.bend.y, head.bend.z, head.bend.w);
    boundBend = &head.bend;
    head.mesh->drawInstances(instanceBuffer_, first, end - first);
    ++stats_.draws;
    first = end;
  }
  // Offset and colour writes are put back; culling and blending stay off for the caller to set.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void ShadowPass::apply(const Receiver& at, unsigned unit) const {
  // Texels may differ in width and height; the larger one keeps the bias sufficient along both
  // axes.
  const float texel = std::max(fit_.texel.x, fit_.texel.y);
  const Mat4 fromView = fit_.texture * inverseView_;
  // Takes a unit world normal to the texture-space shift that matches one texel's length in the
  // world.
  const glm::mat3 normal = glm::mat3(fit_.texture) * (kNormalOffsetTexels * texel);
  map_.bindTexture(unit);
  glUniform1i(at.map, static_cast<GLint>(unit));
  // Map depth runs from 0 to 1 over depthRange, so world distances are divided by it: with a range
  // of 151, 0.02 becomes about 0.00013.
  glUniform3f(at.bias, kConstantBias / fit_.depthRange, kSlopeBiasTexels * texel / fit_.depthRange, kMaxSlope);
  glUniformMatrix3fv(at.normal, 1, GL_FALSE, glm::value_ptr(normal));
  glUniformMatrix4fv(at.fromView, 1, GL_FALSE, glm::value_ptr(fromView));
  glUniform3f(at.toSun, toSun_.x, toSun_.y, toSun_.z);
}

}  // namespace engine
