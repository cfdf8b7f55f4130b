#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class Frustum;

// Draws a shared mesh with a shared material at its object's transform, while active and
// enabled. Renderers with the same mesh and material are drawn together in one call.
// Under a sun (and with shadows on) every renderer casts a shadow and receives them, except
// that an emissive material does neither, and a thin sheet lying flat (less than 0.25 units
// tall and under 2% of its width: the road, a floor, the ground, a ceiling) casts nothing, as
// it would only shade what lies right under it.
class MeshRenderer : public Component {
 public:
  bool castShadows = true;
  bool receiveShadows = true;

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // The mesh's bounding sphere in world space (centre, radius in w), before the world bend.
  Vec4 worldBoundingSphere() const;
  // What to draw through a camera with `view` and `frustum` (made from its projection alone):
  // null when the bent sphere or the bent box round the mesh is out of view, else the mesh's
  // version for the box's distance (Mesh::versionAt); null too when that version has no
  // triangles left.
  Mesh* meshToDraw(const Mat4& view, const Frustum& frustum) const {
    return meshToDraw(view, frustum, worldBoundingSphere());
  }
  // The same, for a caller that already has worldBoundingSphere().
  Mesh* meshToDraw(const Mat4& view, const Frustum& frustum, const Vec4& sphere) const;
  // Of `version` (what meshToDraw gave), the indices to draw: every one, or for a mesh split
  // into sections (Mesh::splitAlong) those from its first section in view to its last;
  // none when no section is in view.
  struct IndexRange {
    std::uint32_t first = 0, count = 0;
  };
  IndexRange indicesToDraw(const Mesh& version, const Mat4& view, const Frustum& frustum) const;

  std::string_view typeName() const override { return "MeshRenderer"; }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
