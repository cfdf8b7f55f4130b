/*
 * Builds particle squares on the CPU, then uploads and draws them. Building replaces the vertices
 * and groups, and drawing reads both, so a build must come before the draw that shows it. The GL
 * objects are made on the first draw with something to show and remade when the current context
 * changes.
 */
#include "platform/render/ParticleBatcher.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Window.h"

namespace engine {

ParticleBatcher::~ParticleBatcher() { releaseGl(); }

void ParticleBatcher::releaseGl() {
  // Ids mean something only in the context that made them. In another one the same numbers could
  // name unrelated objects, so they are just forgotten.
  if (vao_ != 0 && context_ == Window::currentContextId()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
  }
  vao_ = vbo_ = 0;
  context_ = 0;
}

void ParticleBatcher::build(std::vector<const ParticleEffect*>& effects, const Vec3& cameraRight,
                            const Vec3& cameraUp) {
  vertices_.clear();
  groups_.clear();
  // Brings effects with the same material together, so each material gets one group. Order among
  // equals is not kept.
  std::sort(effects.begin(), effects.end(), [](const ParticleEffect* a, const ParticleEffect* b) {
    return a->bendMaterial.get() < b->bendMaterial.get();
  });
  static constexpr Vec2 kCorners[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (const ParticleEffect* effect : effects) {
    if (effect->particles().empty()) continue;
    const Material* source = effect->bendMaterial.get();
    // Empty effects were skipped above, so a group never has zero vertices.
    if (groups_.empty() || groups_.back().bendSource != source)
      groups_.push_back(Group{source, vertices_.size(), 0});
    const Mat4 toWorld = effect->worldSpace ? Mat4(1.0f) : effect->transform().worldMatrix();
    for (const ParticleEffect::Particle& p : effect->particles()) {
      // Only the centre goes through the matrix; the effect's rotation and scale do not turn or
      // resize the square.
      const Vec3 centre = Vec3(toWorld * Vec4(p.position, 1.0f));
      const float half = effect->sizeOf(p) * 0.5f;
      const Vec4 colour = effect->colourOf(p);
      for (const Vec2& c : kCorners) {
        // Maps corner 0..1 to -1..1: corner (1, 0) with half 0.5 lies 0.5 right and 0.5 down.
        const Vec3 at = centre + cameraRight * ((c.x * 2.0f - 1.0f) * half) + cameraUp * ((c.y * 2.0f - 1.0f) * half);
        vertices_.push_back(Vertex{at, c, colour});
      }
    }
    // Recounted from the group's start, so it spans several effects: 2 particles then 3 give 12,
    // then 30.
    groups_.back().count = vertices_.size() - groups_.back().first;
  }
}

int ParticleBatcher::draw(int bendLocation) {
  if (vertices_.empty()) return 0;
  if (context_ != Window::currentContextId()) releaseGl();
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    context_ = Window::currentContextId();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // The vertex array records this layout and the buffer bound at this moment, so the buffer must
    // be bound first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
  }
  glBindVertexArray(vao_);
  // The vertex array does not restore this binding, and the upload below needs it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  int calls = 0;
  for (const Group& g : groups_) {
    // The bend is read at draw time, so the material must still be alive. Zero is written too, or
    // an unbent group would inherit the previous bend.
    const Vec4 bend = g.bendSource ? g.bendSource->bend() : Vec4(0.0f);
    glUniform4f(bendLocation, bend.x, bend.y, bend.z, bend.w);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(g.first), static_cast<GLsizei>(g.count));
    ++calls;
  }
  return calls;
}

}  // namespace engine
