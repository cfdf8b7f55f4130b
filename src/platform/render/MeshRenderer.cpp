/*
 * Chooses what a mesh renderer submits for one camera. A world-space sphere rejects the mesh
 * first, then a view-space box does, and that box's distance picks the mesh version. indicesToDraw
 * then narrows the version meshToDraw returned, and reads material_ unchecked because meshToDraw
 * gives null without one.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Frustum.h"

namespace engine {

Vec4 MeshRenderer::worldBoundingSphere() const {
  if (!mesh_) return Vec4(transform().position(), 0.0f);
  const Bounds& b = mesh_->bounds();
  const Mat4 m = transform().worldMatrix();
  const Vec3 centre = Vec3(m * Vec4(b.centre(), 1.0f));
  // The longest axis keeps the sphere round the mesh under uneven scale: with scale (1, 3, 2) the
  // radius grows threefold.
  const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  return Vec4(centre, b.radius() * scale);
}

Mesh* MeshRenderer::meshToDraw(const Mat4& view, const Frustum& frustum, const Vec4& sphere) const {
  if (!mesh_ || !material_) return nullptr;
  const Vec4& bend = material_->bend();
  if (!frustum.intersectsBentSphere(view, sphere, bend)) return nullptr;
  const ViewBox box = ViewBox::of(view * transform().worldMatrix(), mesh_->bounds());
  if (!frustum.intersectsBentBox(box, bend)) return nullptr;
  // Far enough off, a small part's version may have no triangles left: nothing to draw.
  Mesh& version = mesh_->versionAt(box.distance());
  return version.indices().empty() ? nullptr : &version;
}

MeshRenderer::IndexRange MeshRenderer::indicesToDraw(const Mesh& version, const Mat4& view,
                                                     const Frustum& frustum) const {
  const auto& sections = version.sections();
  if (sections.empty()) return {0, static_cast<std::uint32_t>(version.indices().size())};
  const Mat4 viewModel = view * transform().worldMatrix();
  const Vec4& bend = material_->bend();
  std::uint32_t first = 0, end = 0;
  for (const Mesh::Section& s : sections) {
    if (!frustum.intersectsBentBox(ViewBox::of(viewModel, s.bounds), bend)) continue;
    // end is 0 until a section is in view. With runs 0-30, 30-60 and 60-90 and only the outer two
    // visible, the result is {0, 90}, middle included.
    if (end == 0) first = s.first;
    end = s.first + s.count;
  }
  return {first, end - first};
}

}  // namespace engine
