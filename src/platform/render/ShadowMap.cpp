/*
 * Fits an orthographic light box round the bent stretch of world near the camera, and owns the
 * depth texture and framebuffer drawn for it. The fitting is plain maths and needs no context. On
 * the GL side, ensure has to return true before beginDrawing and bindTexture, which use the names
 * it made. Those names belong to the context recorded with them.
 */
#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/render/WorldBend.h"

namespace engine {

// Samples the reach at 9 distances, 2 sides and 2 heights, 36 points for each bend, and keeps the
// least and greatest light-space coordinates. A point goes from world to view space, is shifted by
// the bend there, then returns to world space and enters the light's frame.
ShadowMap::Fit ShadowMap::fit(const Mat4& view, const Vec3& sunDirection, std::span<const Vec4> bends, int resolution,
                              const Reach& reach) {
  const Mat4 inverseView = glm::inverse(view);
  const Vec3 eye(inverseView[3]);
  // The heading on the ground; a camera looking straight down heads where its top points.
  Vec3 heading = -Vec3(inverseView[2]);
  heading.y = 0.0f;
  if (glm::length(heading) < 1e-3f) heading = Vec3(inverseView[1].x, 0.0f, inverseView[1].z);
  heading = glm::length(heading) < 1e-3f ? kForward : glm::normalize(heading);
  const Vec3 side(heading.z, 0.0f, -heading.x);
  const Vec3 toward = glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : -kUp;
  // A fixed orientation per sun direction: the texel grid must not turn with the camera.
  const Mat4 lightView = glm::lookAt(Vec3(0.0f), toward, std::abs(toward.y) < 0.99f ? kUp : kForward);

  // An empty list still needs one pass of the inner loop, or lo and hi would keep their extreme
  // starting values.
  const Vec4 unbent(0.0f);
  const std::span<const Vec4> drawn = bends.empty() ? std::span<const Vec4>(&unbent, 1) : bends;
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  // The bend grows with the square of the distance: the box's long edges are followed in steps.
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = glm::mix(-reach.behind, reach.ahead, static_cast<float>(i) / kSteps);
    for (const float s : {-reach.halfWidth, reach.halfWidth})
      for (const float h : {-reach.below, reach.above}) {
        const Vec4 v = view * Vec4(eye + heading * t + side * s + kUp * h, 1.0f);
        for (const Vec4& bend : drawn) {
          const Vec2 shift = WorldBend::offset(bend, -v.z);
          const Vec3 l = Vec3(lightView * (inverseView * Vec4(v.x + shift.x, v.y + shift.y, v.z, 1.0f)));
          lo = glm::min(lo, l);
          hi = glm::max(hi, l);
        }
      }
  }

  Fit f;
  const float texels = static_cast<float>(std::max(resolution, 1));
  // Rounded up with some slack, so snapping the corner down never uncovers the far side.
  const Vec2 size = glm::ceil((Vec2(hi - lo) + 0.25f * kSizeStep) / kSizeStep) * kSizeStep;
  // An extent of 46 gives (46 + 2) / 8 = 6 steps, so 48 units, while 47 gives 56. On 1024 texels,
  // 48 units make a texel of about 0.047.
  f.texel = size / texels;
  const Vec2 corner = glm::floor((Vec2(lo + hi) * 0.5f - size * 0.5f) / f.texel) * f.texel;
  // The light looks down its -z: distances along the sunlight are -z.
  const float nearPlane = -hi.z - reach.casterReach;
  // Either plane may be negative, which an orthographic projection allows. With the default reach,
  // receivers 30 units deep give a range of 30 + 120 + 1 = 151.
  const float farPlane = -lo.z + 1.0f;
  f.depthRange = farPlane - nearPlane;
  f.viewProjection =
      glm::ortho(corner.x, corner.x + size.x, corner.y, corner.y + size.y, nearPlane, farPlane) * lightView;
  // Halving, then adding 0.5, takes -1 to 0 and 1 to 1. The projection leaves w at 1, so a lookup
  // needs no divide.
  f.texture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f)) * f.viewProjection;
  return f;
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
  // Under another context the same numbers could name unrelated objects, so there they are only
  // forgotten.
  if (context_ != 0 && context_ == Window::currentContextId()) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
  }
  texture_ = framebuffer_ = 0;
  size_ = 0;
  context_ = 0;
  failed_ = false;
}

bool ShadowMap::ensure(int resolution) {
  const std::uint64_t context = Window::currentContextId();
  if (context == 0) return false;
  // A failure is remembered too: the same context and size return false without another attempt or
  // log line.
  if (context_ == context && size_ == resolution) return !failed_;
  release();
  context_ = context;
  size_ = resolution;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Linear filtering of a comparison is a 2x2 percentage-closer filter per lookup.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A comparison gives 1 (lit) where the reference depth is at most the stored one, otherwise 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so the draw and read buffers are set to none before
  // completeness is checked.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  failed_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (failed_) Log::error("renderer: the shadow map's framebuffer is incomplete; no shadows");
  return !failed_;
}

void ShadowMap::beginDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask, so depth writes have to be on first.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::bindTexture(unsigned unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
