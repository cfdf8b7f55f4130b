#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

// Axis-aligned box in a mesh's own space, with the sphere around it used for culling.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 centre() const { return (min + max) * 0.5f; }
  float radius() const { return glm::length(max - min) * 0.5f; }
};

// Triangle geometry, shared by every renderer that draws it (hold it in a std::shared_ptr).
// The vertex and index lists are the CPU copy; the GL buffers are made from them the first
// time a renderer draws the mesh in a GL context, and again after markChanged(). Front faces
// are those whose corners a, b, c satisfy cross(b - a, c - a) . normal > 0 in world axes
// (clockwise on screen, as the world's axes are left-handed).
// GL objects are released with the mesh when their context is still the current one; a mesh
// outliving its window simply uploads again in the next context.
class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::vector<Vertex>& editVertices() { return vertices_; }
  std::vector<std::uint32_t>& editIndices() { return indices_; }
  // After editing the lists: recomputes the bounds and re-uploads before the next draw.
  void markChanged();
  const Bounds& bounds() const { return bounds_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // A coarser version drawn from `from` units away on (see simplifyMesh: corners merged within
  // cubes of `cell` units), made the first time it is needed. A version that would not spare a
  // tenth of the triangles of the one nearer in is not kept: that one is drawn instead. The
  // same version given twice is kept once.
  void addDistantVersion(float from, float cell);
  // The version to draw `distance` units from the camera: this mesh, or a distant version.
  // Every version lies within this mesh's bounds.
  Mesh& versionAt(float distance);

  // A long mesh (a stretch of scenery) split into `parts` runs of triangles, one per slice of
  // its extent along `axis` (0 x, 1 y, 2 z; by each triangle's centre): the index list is
  // reordered run by run, and
  // each run's first index, index count and bounds kept, so a renderer can draw just the runs
  // in view of a mesh the camera stands in. The triangles themselves stay as they were.
  // markChanged() forgets the runs.
  struct Section {
    std::uint32_t first = 0, count = 0;  // indices
    Bounds bounds;
  };
  void splitAlong(int axis, int parts);
  const std::vector<Section>& sections() const { return sections_; }

  // --- GL side, for the renderer (needs a current context) ---
  // Binds the mesh's vertex array, uploading first if needed. The per-instance model matrix
  // lives in attributes kInstanceAttribute..+3 and is pointed at by the caller.
  void bind();
  static constexpr unsigned kInstanceAttribute = 3;
  // Binds and draws `count` instances whose model matrices are Mat4s in `instanceBuffer` from
  // the `first`-th on: every triangle, or the `indexCount` indices from `firstIndex` on.
  void drawInstances(unsigned instanceBuffer, std::size_t first, std::size_t count);
  void drawInstances(unsigned instanceBuffer, std::size_t first, std::size_t count, std::uint32_t firstIndex,
                     std::uint32_t indexCount);
  // Fills `instanceBuffer` with `models`, for drawInstances.
  static void uploadInstances(unsigned instanceBuffer, const std::vector<Mat4>& models);

 private:
  // Made again when next asked for, from the mesh as it is then.
  void dropDistantVersions();
  void computeBounds();
  void releaseGl();

  struct Distant {
    float from, cell;
    bool made = false;
    std::shared_ptr<Mesh> mesh;  // null when not worth it
  };

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::vector<Distant> distant_;  // nearest first
  std::vector<Section> sections_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  std::uint64_t context_ = 0;  // Window::currentContextId() of the upload, 0 if none
  bool dirty_ = true;
};

}  // namespace engine
