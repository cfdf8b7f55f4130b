/*
 * Checks how a material's named vectors are stored and shared, how a renderer's bounding sphere
 * tracks its transform, and that a renderer draws nothing when no window has been opened. The
 * tests that need objects build their own TestWorld, so none depends on another.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

TEST(MaterialParameters, NamedVectorsAndTheBendShortcut) {
  Material m;
  EXPECT_EQ(m.getVector("_QOffset"), Vec4(0.0f)) << "unset reads as zero";
  EXPECT_FALSE(m.hasVector("_QOffset"));
  m.setVector("_QOffset", {3, -1.2f, 0, 0});
  m.setVector("_Other", {1, 1, 1, 1});
  // Setting a name again replaces its value, and bend() must read that latest _QOffset, untouched
  // by _Other being set in between.
  m.setVector("_QOffset", {2, 1, 0, 0});
  EXPECT_EQ(m.getVector("_QOffset"), Vec4(2, 1, 0, 0));
  EXPECT_EQ(m.bend(), Vec4(2, 1, 0, 0));
  EXPECT_EQ(m.getVector("_Other"), Vec4(1.0f));
}

TEST(MaterialParameters, OneWriteReachesEveryRendererSharingIt) {
  testing_support::TestWorld world;
  const auto road = std::make_shared<Material>("Road");
  const auto mesh = Primitives::box({1, 1, 1});
  auto& a = world.createObject("A").addComponent<MeshRenderer>(mesh, road);
  auto& b = world.createObject("B").addComponent<MeshRenderer>(mesh, road);
  // Both renderers hold the same shared Material, so a write through one is read through the
  // other.
  a.material()->setVector("_QOffset", {4, 0, 0, 0});
  EXPECT_EQ(b.material()->getVector("_QOffset").x, 4.0f);
}

TEST(MeshRendererBounds, FollowTheTransform) {
  testing_support::TestWorld world;
  GameObject& o = world.createObject("Car");
  auto& r = o.addComponent<MeshRenderer>(Primitives::box({2, 2, 2}), std::make_shared<Material>());
  o.transform().setPosition({3, 0, 40});
  o.transform().setLocalScale({1, 1, 3});
  const Vec4 s = r.worldBoundingSphere();
  EXPECT_NEAR(glm::length(Vec3(s) - Vec3(3, 0, 40)), 0.0f, 1e-5f);
  // A 2-unit cube's corner lies sqrt(3) from its centre; the largest scale, 3, stretches that to
  // about 5.196, although the other axes stay at 1.
  EXPECT_NEAR(s.w, std::sqrt(3.0f) * 3.0f, 1e-4f);
}

TEST(RendererHeadless, DoesNothingWithoutAContext) {
  testing_support::TestWorld world;
  Renderer& renderer = world.addSubsystem<Renderer>();
  world.createObject("Camera").addComponent<Camera>();
  world.createObject("Box").addComponent<MeshRenderer>(Primitives::box({1, 1, 1}), std::make_shared<Material>());
  world.frames(3);
  EXPECT_FALSE(renderer.render(world, 640, 480));
  EXPECT_EQ(renderer.stats().drawCalls, 0);
}

}  // namespace
}  // namespace engine
