/*
 * Builds each primitive shape and checks its vertex and triangle counts, its bounds, and that
 * normals and winding agree. One table of shapes feeds the general tests; extrusions and edits to
 * a finished mesh have tests of their own.
 */
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

struct ShapeCase {
  // Also part of the test's name, and the test for closed shapes picks its cases by it, so a
  // rename has to be made there too.
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  std::size_t vertices;
  std::size_t triangles;
  Vec3 min;
  Vec3 max;
};

// The counts follow from the arguments. The plane has 3 * 5 = 15 vertices and 2 * 4 * 2 = 16
// triangles; the cylinder has 16 triangles round its side and 8 in each cap. The kerb is captured
// by copy because its lambda runs after this function has returned.
std::vector<ShapeCase> shapeCases() {
  Extrusion kerb;
  kerb.profile = {{-1, 0}, {-1, 0.5f}, {1, 0.5f}};
  kerb.length = 50;
  kerb.segments = 5;
  return {
      {"box", [] { return Primitives::box({2, 4, 6}); }, 24, 12, {-1, -2, -3}, {1, 2, 3}},
      // side: 9 columns of 2; caps: centre + 9 rim each
      {"cylinder", [] { return Primitives::cylinder(1, 2, 8); }, 38, 32, {-1, -1, -1}, {1, 1, 1}},
      // 5 rows of 9; the pole rows lose their degenerate halves
      {"sphere", [] { return Primitives::sphere(1, 4, 8); }, 45, 48, {-1, -1, -1}, {1, 1, 1}},
      {"plane", [] { return Primitives::plane(10, 20, 2, 4); }, 15, 16, {-5, 0, -10}, {5, 0, 10}},
      // two edges, 6 slices each, two vertices a slice
      {"extrusion", [kerb] { return Primitives::extrude(kerb); }, 24, 20, {-1, 0, 0}, {1, 0.5f, 50}},
  };
}

// Names the case in test listings (the default prints the raw bytes, which differ every run).
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class PrimitiveShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, CountsAndBounds) {
  const ShapeCase& c = GetParam();
  const auto mesh = c.make();
  EXPECT_EQ(mesh->vertices().size(), c.vertices);
  EXPECT_EQ(mesh->triangleCount(), c.triangles);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh->bounds().min[axis], c.min[axis], 1e-5f) << "axis " << axis;
    EXPECT_NEAR(mesh->bounds().max[axis], c.max[axis], 1e-5f) << "axis " << axis;
  }
}

// Unit normals, valid indices, and every triangle wound to face the way its normals point, so
// back-face culling never eats a visible face.
TEST_P(PrimitiveShapes, TrianglesFaceTheirNormals) {
  const auto mesh = GetParam().make();
  const auto& v = mesh->vertices();
  for (const Vertex& vertex : v) ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
  const auto& idx = mesh->indices();
  ASSERT_EQ(idx.size() % 3, 0u);
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    // Comes before the reads below, which would otherwise run past the vertices on a bad index.
    ASSERT_LT(std::max({idx[i], idx[i + 1], idx[i + 2]}), v.size());
    const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    const Vec3 facing = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(facing), 0.0f) << "degenerate triangle " << i / 3;
    // The sum of the corner normals stands for the whole face, as on curved shapes each corner
    // leans its own way. Only the sign matters, so it is not normalised.
    const Vec3 normal = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
    ASSERT_GT(glm::dot(facing, normal), 0.0f) << "triangle " << i / 3 << " faces away";
  }
}

// Works because these shapes are convex and centred on the origin, so a vertex's position itself
// points outwards.
TEST_P(PrimitiveShapes, NormalsPointOutOfClosedShapes) {
  const ShapeCase& c = GetParam();
  if (c.name != "box" && c.name != "sphere" && c.name != "cylinder") GTEST_SKIP() << "open shape";
  const auto mesh = c.make();
  for (const Vertex& vertex : mesh->vertices())
    EXPECT_GT(glm::dot(vertex.normal, vertex.position), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapes, testing::ValuesIn(shapeCases()),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(PrimitiveExtrusion, RoadProfileFacesUpAndRepeatsTextureAlongZ) {
  Extrusion road;
  road.profile = {{-6, 0}, {6, 0}};
  road.length = 2000;
  road.segments = 200;
  road.vPerUnit = 1.0f / 12.0f;
  const auto mesh = Primitives::extrude(road);
  float maxV = 0;
  for (const Vertex& v : mesh->vertices()) {
    EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
    maxV = std::max(maxV, v.uv.y);
  }
  // The texture coordinate runs on past 1, to about 166.7, so the texture repeats every 12 units.
  EXPECT_NEAR(maxV, 2000.0f / 12.0f, 1e-3f);
  // Slices every 10 units, so the bend can curve it.
  EXPECT_EQ(mesh->vertices().size(), 201u * 2u);
}

TEST(PrimitiveExtrusion, ClockwiseClosedProfileFacesOutwards) {
  Extrusion rail;
  rail.profile = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};  // clockwise seen from behind
  rail.closed = true;
  rail.length = 10;
  const auto mesh = Primitives::extrude(rail);
  // Closing the profile adds the edge from the last point to the first: four edges of two
  // triangles each.
  EXPECT_EQ(mesh->triangleCount(), 8u);
  for (const Vertex& v : mesh->vertices()) EXPECT_GT(glm::dot(Vec2(v.normal), Vec2(v.position)), 0.0f);
}

TEST(MeshBounds, FollowEditsAfterMarkChanged) {
  auto mesh = Primitives::box({1, 1, 1});
  for (Vertex& v : mesh->editVertices()) v.position += Vec3(10, 0, 0);
  // The vertices were changed in place, so the mesh has to be told before its bounds are read: x
  // then spans 9.5 to 10.5.
  mesh->markChanged();
  EXPECT_NEAR(mesh->bounds().min.x, 9.5f, 1e-6f);
  EXPECT_NEAR(mesh->bounds().centre().x, 10.0f, 1e-6f);
  EXPECT_NEAR(mesh->bounds().radius(), std::sqrt(3.0f) * 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
