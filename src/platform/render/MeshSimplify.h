#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace engine {

// A coarser copy of a mesh for drawing far away, by vertex clustering: space is cut into cubes
// of `cell` units, every corner within one cube moves to the corners' mean position there, and
// the triangles left with two corners in one cube vanish. So no point moves by more than a
// cube's diagonal, and from a distance at which a cell is about a pixel the outline is the same.
// Corners in one cube that face clearly different ways (a box's edge) or sit on different
// parts of the texture (a seam) stay apart, sharing only their position, so hard edges and
// textures stay as they were. The copy's bounds lie within the original's. Deterministic.
std::shared_ptr<Mesh> simplifyMesh(const Mesh& mesh, float cell);

}  // namespace engine
