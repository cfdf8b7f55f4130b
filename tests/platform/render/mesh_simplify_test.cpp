#include "platform/render/MeshSimplify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/render/Primitives.h"

namespace engine {
namespace {

struct SimplifyCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  float cell;
  bool fewer;  // whether the cell is coarse enough to spare many triangles
};

std::vector<SimplifyCase> simplifyCases() {
  Extrusion verge;
  verge.profile = {{5, 0}, {6, 0.2f}, {9, 0.2f}};
  verge.length = 250;
  verge.segments = 25;
  return {
      {"fine sphere, small cell", [] { return Primitives::sphere(1, 12, 24); }, 0.02f, false},
      {"fine sphere, coarse cell", [] { return Primitives::sphere(1, 12, 24); }, 0.4f, true},
      {"cylinder, coarse cell", [] { return Primitives::cylinder(0.3f, 4, 24); }, 0.15f, true},
      {"box larger than the cells", [] { return Primitives::box({2, 3, 4}); }, 0.3f, false},
      {"long verge", [verge] { return Primitives::extrude(verge); }, 0.5f, false},
  };
}

void PrintTo(const SimplifyCase& c, std::ostream* out) { *out << c.name; }

class Simplified : public testing::TestWithParam<SimplifyCase> {};

// No corner moves further than a cell's diagonal, so the outline seen from where a cell is a
// pixel is the same; nothing grows out of the original's bounds.
TEST_P(Simplified, StaysWithinACellOfTheShape) {
  const SimplifyCase& c = GetParam();
  const auto mesh = c.make();
  const auto simpler = simplifyMesh(*mesh, c.cell);
  ASSERT_FALSE(simpler->indices().empty());
  const float reach = c.cell * std::sqrt(3.0f) + 1e-5f;
  for (const Vertex& v : simpler->vertices()) {
    float nearest = std::numeric_limits<float>::max();
    for (const Vertex& o : mesh->vertices()) nearest = std::min(nearest, glm::length(v.position - o.position));
    ASSERT_LE(nearest, reach);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(v.position[axis], mesh->bounds().min[axis] - 1e-5f);
      EXPECT_LE(v.position[axis], mesh->bounds().max[axis] + 1e-5f);
    }
  }
  // The extent shrinks by at most a cell on each side.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_LE(simpler->bounds().min[axis], mesh->bounds().min[axis] + c.cell) << "axis " << axis;
    EXPECT_GE(simpler->bounds().max[axis], mesh->bounds().max[axis] - c.cell) << "axis " << axis;
  }
  if (c.fewer) {
    EXPECT_LT(simpler->triangleCount() * 4, mesh->triangleCount() * 3) << "a quarter spared at least";
  } else {
    EXPECT_EQ(simpler->triangleCount(), mesh->triangleCount());
  }
}

// Back-face culling must keep treating the same side as the front, and normals stay unit length.
TEST_P(Simplified, TrianglesStillFaceTheirNormals) {
  const SimplifyCase& c = GetParam();
  const auto simpler = simplifyMesh(*c.make(), c.cell);
  const auto& v = simpler->vertices();
  const auto& idx = simpler->indices();
  for (const Vertex& vertex : v) ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    ASSERT_LT(idx[t + 2], v.size());
    const Vec3 facing = glm::cross(v[idx[t + 1]].position - v[idx[t]].position, v[idx[t + 2]].position - v[idx[t]].position);
    EXPECT_GT(glm::dot(facing, v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal), 0.0f) << "triangle " << t / 3;
  }
}

TEST_P(Simplified, IsTheSameEveryTime) {
  const SimplifyCase& c = GetParam();
  const auto mesh = c.make();
  const auto a = simplifyMesh(*mesh, c.cell), b = simplifyMesh(*mesh, c.cell);
  EXPECT_EQ(a->indices(), b->indices());
  ASSERT_EQ(a->vertices().size(), b->vertices().size());
  for (std::size_t i = 0; i < a->vertices().size(); ++i)
    EXPECT_EQ(a->vertices()[i].position, b->vertices()[i].position);
}

INSTANTIATE_TEST_SUITE_P(Meshes, Simplified, testing::ValuesIn(simplifyCases()));

// A box's corners share a position but face three ways: the edges stay hard and each face
// keeps its own texture corners.
TEST(SimplifyMesh, HardEdgesAndTextureCornersStayApart) {
  const auto box = Primitives::box({1, 1, 1});
  const auto simpler = simplifyMesh(*box, 0.9f);
  ASSERT_EQ(simpler->vertices().size(), box->vertices().size());
  EXPECT_EQ(simpler->triangleCount(), box->triangleCount());
  for (const Vertex& v : simpler->vertices()) {
    const auto same = [&](const Vertex& o) { return o.position == v.position && o.normal == v.normal && o.uv == v.uv; };
    EXPECT_TRUE(std::any_of(box->vertices().begin(), box->vertices().end(), same));
  }
}

// Something smaller than a cell in every direction has nothing left to draw.
TEST(SimplifyMesh, ShapesWithinOneCellVanish) {
  const auto bead = Primitives::sphere(0.02f, 6, 9);
  EXPECT_EQ(simplifyMesh(*bead, 0.5f)->triangleCount(), 0u);
}

}  // namespace
}  // namespace engine
