#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

// A 2D profile in the x-y plane swept along +z: road surfaces, kerbs, barriers and rails.
// Normals point to the left of each profile edge as seen from behind (looking along +z), so a
// road profile runs from left (-x) to right (+x) and faces up, and a closed profile listed
// clockwise faces outwards. `segments` slices along z: the world bend moves vertices, not
// triangles, so long pieces need slices to curve smoothly (one every 10 units or so).
struct Extrusion {
  std::vector<Vec2> profile;
  bool closed = false;
  float length = 1.0f;
  int segments = 1;
  float vPerUnit = 1.0f;  // texture v per unit of z (texture repeats along the piece)
};

// Mesh builders. Every shape is centred on its local origin except extrusions, which run
// from z = 0 to z = length. Texture u, v run over [0, 1] across each face or around a shape.
class Primitives {
 public:
  static std::shared_ptr<Mesh> box(const Vec3& size);
  // Upright (along y), with flat caps.
  static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> sphere(float radius, int rings = 12, int segments = 24);
  // Horizontal, facing up, `cellsX` by `cellsZ` quads.
  static std::shared_ptr<Mesh> plane(float width, float length, int cellsX = 1, int cellsZ = 1);
  static std::shared_ptr<Mesh> extrude(const Extrusion& extrusion);
};

}  // namespace engine
