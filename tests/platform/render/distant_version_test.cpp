#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace engine {
namespace {

// A ball fine enough that both versions below spare triangles.
std::shared_ptr<Mesh> ball() {
  auto mesh = Primitives::sphere(1.0f, 16, 32);
  mesh->addDistantVersion(300.0f, 0.8f);
  mesh->addDistantVersion(100.0f, 0.3f);  // given out of order on purpose
  return mesh;
}

TEST(DistantVersions, EachDistancePicksItsVersion) {
  auto mesh = ball();
  Mesh& near = mesh->versionAt(0.0f);
  EXPECT_EQ(&near, mesh.get());
  EXPECT_EQ(&mesh->versionAt(99.9f), mesh.get()) << "full detail up to the first step";
  Mesh& middle = mesh->versionAt(100.0f);
  Mesh& far = mesh->versionAt(1000.0f);
  EXPECT_NE(&middle, mesh.get());
  EXPECT_NE(&far, &middle);
  EXPECT_EQ(&mesh->versionAt(299.0f), &middle);
  EXPECT_EQ(&mesh->versionAt(300.0f), &far);
  EXPECT_LT(middle.triangleCount(), mesh->triangleCount());
  EXPECT_LT(far.triangleCount(), middle.triangleCount());
  EXPECT_EQ(&mesh->versionAt(150.0f), &middle) << "made once, then kept";
}

TEST(DistantVersions, AVersionThatSparesLittleIsNotKept) {
  auto box = Primitives::box({2, 2, 2});
  box->addDistantVersion(50.0f, 0.1f);  // far finer than the box: nothing to merge
  EXPECT_EQ(&box->versionAt(500.0f), box.get());

  auto mesh = ball();
  mesh->addDistantVersion(200.0f, 0.3f);  // no coarser than the step before it
  EXPECT_EQ(&mesh->versionAt(250.0f), &mesh->versionAt(150.0f));
}

TEST(DistantVersions, TheSameStepGivenTwiceIsOneVersion) {
  auto once = ball(), twice = ball();
  twice->addDistantVersion(100.0f, 0.3f);
  EXPECT_EQ(twice->versionAt(150.0f).triangleCount(), once->versionAt(150.0f).triangleCount());
  EXPECT_EQ(twice->versionAt(150.0f).vertices().size(), once->versionAt(150.0f).vertices().size());
}

TEST(DistantVersions, AChangedMeshMakesThemAfresh) {
  auto mesh = ball();
  const std::size_t before = mesh->versionAt(150.0f).triangleCount();
  auto bigger = Primitives::sphere(10.0f, 16, 32);  // ten times the size: far more survives a cell
  mesh->editVertices() = bigger->vertices();
  mesh->markChanged();
  EXPECT_GT(mesh->versionAt(150.0f).triangleCount(), before);
}

}  // namespace
}  // namespace engine
