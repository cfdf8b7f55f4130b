/*
 * Holds a triangle mesh in memory and copies it to GL buffers when it is next bound. Changes only
 * set a dirty flag; bind, which drawInstances calls itself, makes the GL objects for the current
 * context and uploads. splitAlong reorders the indices into runs with their own bounds, and
 * versionAt makes coarser meshes on demand. After the vertices or indices change, markChanged must
 * run, or bounds, sections, buffers and distant versions go on describing the old shape.
 */
#include "platform/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/render/MeshSimplify.h"
#include "platform/render/Window.h"

namespace engine {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  computeBounds();
}

Mesh::~Mesh() { releaseGl(); }

void Mesh::markChanged() {
  sections_.clear();
  computeBounds();
  dirty_ = true;
  dropDistantVersions();
}

// Keeps the distances and cell sizes but destroys the simplified meshes, so references versionAt
// gave out to them end here. versionAt makes them again when needed.
void Mesh::dropDistantVersions() {
  for (Distant& d : distant_) {
    d.made = false;
    d.mesh.reset();
  }
}

void Mesh::addDistantVersion(float from, float cell) {
  for (const Distant& d : distant_)
    if (d.from == from && d.cell == cell) return;
  distant_.push_back(Distant{from, cell, false, nullptr});
  // Nearest first, so versionAt can stop at the first distance not yet reached.
  std::sort(distant_.begin(), distant_.end(), [](const Distant& a, const Distant& b) { return a.from < b.from; });
  // Whether a version is kept depends on the ones before it, so a new entry makes the earlier
  // decisions void.
  dropDistantVersions();
}

Mesh& Mesh::versionAt(float distance) {
  Mesh* chosen = this;
  for (Distant& d : distant_) {
    if (distance < d.from) break;
    if (!d.made) {
      // Set even if the result is then rejected, so a simplification that gains too little is not
      // repeated on every call.
      d.made = true;
      auto simpler = simplifyMesh(*this, d.cell);
      // Kept only if it has less than 90% of the triangles of the version chosen so far: against
      // 1000, 899 is kept and 900 is not.
      if (10 * simpler->triangleCount() < 9 * chosen->triangleCount()) d.mesh = std::move(simpler);
    }
    if (d.mesh) chosen = d.mesh.get();
  }
  return *chosen;
}

void Mesh::computeBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  bounds_.min = bounds_.max = vertices_.front().position;
  for (const Vertex& v : vertices_) {
    bounds_.min = glm::min(bounds_.min, v.position);
    bounds_.max = glm::max(bounds_.max, v.position);
  }
}

void Mesh::releaseGl() {
  // GL names belong to the context that made them. With another one current, deleting them could
  // hit its objects, so they are only forgotten.
  if (context_ != 0 && context_ == Window::currentContextId()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
  context_ = 0;
}

void Mesh::bind() {
  const std::uint64_t context = Window::currentContextId();
  if (context_ != context) {
    releaseGl();  // from an earlier context: those names mean nothing here
    dirty_ = true;
  }
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    context_ = context;
  }
  glBindVertexArray(vao_);
  // The vertex array remembers the attribute layout and the index buffer, so an unchanged mesh
  // needs no more than the bind above.
  if (!dirty_) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // A matrix attribute takes four slots, one per column. Divisor 1 advances them once per
  // instance; drawInstances sets their pointers for each draw.
  for (unsigned i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(kInstanceAttribute + i);
    glVertexAttribDivisor(kInstanceAttribute + i, 1);
  }
  dirty_ = false;
}

void Mesh::splitAlong(int axis, int parts) {
  sections_.clear();
  const std::size_t triangles = triangleCount();
  if (parts < 2 || triangles == 0 || axis < 0 || axis > 2) return;
  const Vec3 size = bounds_.max - bounds_.min;
  // The floor avoids dividing by zero when the mesh is flat along the axis.
  const float from = bounds_.min[axis], length = std::max(size[axis], 1e-6f);
  std::vector<std::vector<std::uint32_t>> runs(static_cast<std::size_t>(parts));
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint32_t* corner = &indices_[3 * t];
    const float centre = (vertices_[corner[0]].position[axis] + vertices_[corner[1]].position[axis] +
                          vertices_[corner[2]].position[axis]) / 3.0f;
    // With 4 parts over a length of 100, a centre 60 along gives 2.4, so run 2; one at the far end
    // gives 4 and is clamped to 3.
    const int run = std::clamp(static_cast<int>((centre - from) / length * static_cast<float>(parts)), 0, parts - 1);
    runs[static_cast<std::size_t>(run)].insert(runs[static_cast<std::size_t>(run)].end(), corner, corner + 3);
  }
  indices_.clear();
  for (const std::vector<std::uint32_t>& run : runs) {
    // Empty runs get no section, so there may be fewer sections than parts.
    if (run.empty()) continue;
    Section section{static_cast<std::uint32_t>(indices_.size()), static_cast<std::uint32_t>(run.size()), {}};
    section.bounds.min = section.bounds.max = vertices_[run.front()].position;
    for (std::uint32_t i : run) {
      section.bounds.min = glm::min(section.bounds.min, vertices_[i].position);
      section.bounds.max = glm::max(section.bounds.max, vertices_[i].position);
    }
    indices_.insert(indices_.end(), run.begin(), run.end());
    sections_.push_back(section);
  }
  dirty_ = true;  // the same triangles in a new order: the distant versions still hold
}

void Mesh::drawInstances(unsigned instanceBuffer, std::size_t first, std::size_t count) {
  drawInstances(instanceBuffer, first, count, 0, static_cast<std::uint32_t>(indices_.size()));
}

void Mesh::drawInstances(unsigned instanceBuffer, std::size_t first, std::size_t count, std::uint32_t firstIndex,
                         std::uint32_t indexCount) {
  // Must come first: it binds the vertex array that the pointers below are stored in, and an
  // upload leaves the mesh's own vertex buffer bound.
  bind();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // The starting instance is chosen by byte offset: with 64-byte matrices, first = 2 starts at 128
  // and its second column at 144.
  const std::size_t base = first * sizeof(Mat4);
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(kInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<void*>(base + column * sizeof(Vec4)));
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(count));
}

void Mesh::uploadInstances(unsigned instanceBuffer, const std::vector<Mat4>& models) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Replaces the buffer's whole contents, so `first` in drawInstances counts from the start of the
  // latest upload.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(Mat4)), models.data(),
               GL_STREAM_DRAW);
}

}  // namespace engine
