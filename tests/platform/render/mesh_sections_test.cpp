/*
 * Checks that splitting a mesh along an axis only regroups its triangles into consecutive index
 * runs, and that those runs go away when they no longer apply. The helpers read triangles out of
 * the index buffer and measure their centres, so the main test can compare the mesh before and
 * after the split without knowing how the slices were chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace engine {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

std::vector<Triangle> trianglesOf(const Mesh& mesh, std::uint32_t first, std::uint32_t count) {
  std::vector<Triangle> out;
  // A trailing group of fewer than three indices is ignored: first 3 and count 6 read triangles at
  // 3 and 6, then stop.
  for (std::uint32_t i = first; i + 2 < first + count; i += 3)
    out.push_back({mesh.indices()[i], mesh.indices()[i + 1], mesh.indices()[i + 2]});
  return out;
}

// The mean of the three corners, so corners at -40, -40 and -6 give about -28.7.
float centreAlong(const Mesh& mesh, const Triangle& t, int axis) {
  return (mesh.vertices()[t[0]].position[axis] + mesh.vertices()[t[1]].position[axis] +
          mesh.vertices()[t[2]].position[axis]) / 3.0f;
}

std::shared_ptr<Mesh> strip() {
  Extrusion e;
  e.profile = {{-40, 0}, {-6, 0.2f}, {6, 0.2f}, {40, 0}};
  e.length = 250;
  e.segments = 40;
  return Primitives::extrude(e);
}

// Splitting reorders the triangles run by run and keeps every one of them, corners in order
// (so they face the same way); each run holds the triangles whose centres lie in its slice, in
// slice order, inside the run's bounds.
TEST(MeshSections, RunsKeepEveryTriangleInSliceOrder) {
  const struct {
    const char* shape;
    std::shared_ptr<Mesh> mesh;
    int axis, parts;
  } cases[] = {
      {"a road strip along z", strip(), 2, 10},
      {"the same across x", strip(), 0, 4},
      {"a sphere up y", Primitives::sphere(3.0f, 12, 24), 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    Mesh& mesh = *c.mesh;
    // Copied before the call because splitAlong reorders the mesh's own indices.
    std::vector<Triangle> before = trianglesOf(mesh, 0, static_cast<std::uint32_t>(mesh.indices().size()));
    mesh.splitAlong(c.axis, c.parts);
    const auto& sections = mesh.sections();
    ASSERT_GE(sections.size(), 2u);
    // Fewer runs than parts are accepted, but never more.
    ASSERT_LE(sections.size(), static_cast<std::size_t>(c.parts));
    std::vector<Triangle> after;
    std::uint32_t next = 0;
    float lastCentre = -1e9f;
    for (const Mesh::Section& s : sections) {
      EXPECT_EQ(s.first, next) << "runs follow each other";
      next = s.first + s.count;
      float lo = 1e9f, hi = -1e9f;
      for (const Triangle& t : trianglesOf(mesh, s.first, s.count)) {
        for (std::uint32_t corner : t) {
          const Vec3& p = mesh.vertices()[corner].position;
          EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, s.bounds.min)) && glm::all(glm::lessThanEqual(p, s.bounds.max)));
        }
        lo = std::min(lo, centreAlong(mesh, t, c.axis));
        hi = std::max(hi, centreAlong(mesh, t, c.axis));
        after.push_back(t);
      }
      // Equality passes, as neighbouring runs may touch; order inside a run is not checked.
      EXPECT_GE(lo, lastCentre) << "a later run lies further along";
      lastCentre = hi;
    }
    EXPECT_EQ(next, mesh.indices().size());
    // Sorting removes the order of triangles but not of corners, so a lost, doubled or flipped
    // triangle, such as 0,2,1 for 0,1,2, still fails.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
}

TEST(MeshSections, NoneForOnePartOrAfterAnEdit) {
  auto mesh = strip();
  mesh->splitAlong(2, 1);
  EXPECT_TRUE(mesh->sections().empty());
  mesh->splitAlong(2, 5);
  ASSERT_FALSE(mesh->sections().empty());
  mesh->editVertices()[0].position.z += 1.0f;
  mesh->markChanged();
  EXPECT_TRUE(mesh->sections().empty()) << "the runs' bounds may no longer hold";
}

}  // namespace
}  // namespace engine
