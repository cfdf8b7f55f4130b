/*
 * Checks that a single SceneParts, queried over and over while a world changes, reports the
 * components that count at that moment. The fixture owns one world and one SceneParts, so later
 * queries in a test follow earlier ones and a stale list would show. Results are compared by
 * address: the lists must hold the very components that were added, in order, and the camera
 * choice must agree with Camera::findMain.
 */
#include "platform/render/SceneParts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Primitives.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

class ScenePartsTest : public testing::Test {
 protected:
  MeshRenderer& addRenderer(const std::string& name, Transform* parent = nullptr) {
    return world.createObject(name, parent).addComponent<MeshRenderer>(Primitives::box(Vec3(1.0f)), nullptr);
  }
  // Asks `parts` afresh on each call and compares only the address of `r`, so it can still be
  // asked about a renderer that has been destroyed.
  bool lists(const MeshRenderer& r) {
    const auto& all = parts.renderers(world);
    return std::find(all.begin(), all.end(), &r) != all.end();
  }
  testing_support::TestWorld world;
  SceneParts parts;
};

// Every way a renderer comes or goes between two frames is seen at the next one.
TEST_F(ScenePartsTest, FollowsEveryChangeOfWhatIsInTheScene) {
  MeshRenderer& a = addRenderer("A");
  EXPECT_TRUE(lists(a));
  MeshRenderer& b = addRenderer("B");
  EXPECT_TRUE(lists(b)) << "made";
  b.gameObject().setActive(false);
  EXPECT_FALSE(lists(b)) << "hidden";
  b.gameObject().setActive(true);
  EXPECT_TRUE(lists(b)) << "shown";
  GameObject& hidden = world.createObject("Hidden parent");
  hidden.setActive(false);
  // b's own active flag stays on here; only the parent's state takes it off the list.
  b.transform().setParent(&hidden.transform(), false);
  EXPECT_FALSE(lists(b)) << "moved under a hidden parent";
  b.transform().setParent(nullptr, false);
  EXPECT_TRUE(lists(b));
  world.destroy(b.gameObject());
  // The check comes after a frame, so what the list holds straight after destroy() is not pinned
  // down.
  world.frames(1);
  EXPECT_FALSE(lists(b)) << "destroyed";
  EXPECT_TRUE(lists(a));
  // A count of one also rules out duplicates of A left by the changes above.
  EXPECT_EQ(parts.renderers(world).size(), 1u);
}

TEST_F(ScenePartsTest, SortsTheKindsApartInTheWorldsOrder) {
  MeshRenderer& first = addRenderer("First");
  // The lamp is made between the two renderers and carries two kinds at once.
  GameObject& lamp = world.createObject("Lamp");
  Light& light = lamp.addComponent<Light>(Light::Type::Point);
  ParticleEffect& glow = lamp.addComponent<ParticleEffect>();
  MeshRenderer& second = addRenderer("Second");
  ASSERT_EQ(parts.renderers(world).size(), 2u);
  EXPECT_EQ(parts.renderers(world)[0], &first);
  EXPECT_EQ(parts.renderers(world)[1], &second);
  ASSERT_EQ(parts.lights(world).size(), 1u);
  EXPECT_EQ(parts.lights(world)[0], &light);
  ASSERT_EQ(parts.effects(world).size(), 1u);
  EXPECT_EQ(parts.effects(world)[0], &glow);
}

// The main flag is a plain setting: it counts at once, with nothing in the scene changed.
TEST_F(ScenePartsTest, MainCameraAsFindMainPicksIt) {
  Camera& one = world.createObject("One").addComponent<Camera>();
  Camera& two = world.createObject("Two").addComponent<Camera>();
  EXPECT_EQ(parts.mainCamera(world), &one);
  two.main = true;
  EXPECT_EQ(parts.mainCamera(world), &two);
  EXPECT_EQ(parts.mainCamera(world), Camera::findMain(world));
  // The flag does not save a disabled camera: the choice falls back to `one`.
  two.setEnabled(false);
  EXPECT_EQ(parts.mainCamera(world), &one);
  one.gameObject().setActive(false);
  EXPECT_EQ(parts.mainCamera(world), nullptr);
  EXPECT_EQ(Camera::findMain(world), nullptr);
}

TEST_F(ScenePartsTest, AnotherWorldIsGatheredAfresh) {
  addRenderer("Here");
  EXPECT_EQ(parts.renderers(world).size(), 1u);
  // The same SceneParts has just answered for `world`; a list kept without regard to its world
  // would return "Here".
  testing_support::TestWorld other;
  EXPECT_TRUE(parts.renderers(other).empty());
}

}  // namespace
}  // namespace engine
