#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Material;
class ParticleEffect;

// Turns the living particles of a frame into camera-facing squares in one vertex stream,
// grouped by the material whose bend they follow, and draws each group with one call.
// Owned by the renderer; the stream is rebuilt every frame into reused storage.
class ParticleBatcher {
 public:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Vec4 colour;
  };
  struct Group {
    const Material* bendSource;  // nullptr: unbent
    std::size_t first;           // first vertex
    std::size_t count;           // vertices (6 per particle)
  };

  ParticleBatcher() = default;
  ~ParticleBatcher();
  ParticleBatcher(const ParticleBatcher&) = delete;
  ParticleBatcher& operator=(const ParticleBatcher&) = delete;

  // CPU side: `effects` may be reordered (sorted by bend material).
  void build(std::vector<const ParticleEffect*>& effects, const Vec3& cameraRight, const Vec3& cameraUp);
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<Group>& groups() const { return groups_; }

  // GL side (needs a current context and the particle program in use): one draw per group,
  // writing each group's bend into the uniform at `bendLocation`. Returns the draw calls made.
  int draw(int bendLocation);

 private:
  void releaseGl();

  std::vector<Vertex> vertices_;
  std::vector<Group> groups_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  std::uint64_t context_ = 0;
};

}  // namespace engine
