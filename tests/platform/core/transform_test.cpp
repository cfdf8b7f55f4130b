#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

// A rider's arm: shoulder, elbow, hand. World values are kept between reads, so every edit
// anywhere up the chain must reach the hand; the kept value must be the very one a chain that
// was never read gives.
struct Chain {
  Transform* root;
  Transform* mid;
  Transform* leaf;
};

Chain makeChain(engine::World& w, const std::string& name) {
  GameObject& a = w.createObject(name + " shoulder");
  GameObject& b = w.createObject(name + " elbow", &a.transform());
  GameObject& c = w.createObject(name + " hand", &b.transform());
  a.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
  a.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
  b.transform().setLocalPosition({0.5f, 0.0f, 2.0f});
  b.transform().setLocalEulerAngles({10.0f, 0.0f, 5.0f});
  c.transform().setLocalPosition({0.0f, -1.0f, 0.25f});
  return {&a.transform(), &b.transform(), &c.transform()};
}

struct Edit {
  const char* what;
  std::function<void(Chain&, engine::World&)> apply;
};

class KeptWorldPose : public ::testing::TestWithParam<Edit> {};

TEST_P(KeptWorldPose, FollowsEveryEditUpTheChain) {
  testing_support::TestWorld world;
  Chain read = makeChain(world, "read");
  // Read everything first, so the values are kept, then edit.
  (void)read.leaf->position();
  (void)read.leaf->rotation();
  (void)read.leaf->worldMatrix();
  (void)read.mid->position();
  const std::uint32_t before = read.leaf->worldVersion();
  GetParam().apply(read, world);
  Chain fresh = makeChain(world, "fresh");
  GetParam().apply(fresh, world);

  EXPECT_EQ(read.leaf->position(), fresh.leaf->position());
  EXPECT_EQ(read.leaf->rotation(), fresh.leaf->rotation());
  EXPECT_EQ(read.leaf->worldMatrix(), fresh.leaf->worldMatrix());
  EXPECT_EQ(read.mid->position(), fresh.mid->position());
  EXPECT_GT(read.leaf->worldVersion(), before) << "a reader keeping the count must see the change";
}

INSTANTIATE_TEST_SUITE_P(
    Transform, KeptWorldPose,
    ::testing::Values(
        Edit{"RootMoves", [](Chain& c, engine::World&) { c.root->setPosition({-4.0f, 0.0f, 9.0f}); }},
        Edit{"RootTurns", [](Chain& c, engine::World&) { c.root->setEulerAngles({0.0f, -75.0f, 20.0f}); }},
        Edit{"RootScales", [](Chain& c, engine::World&) { c.root->setLocalScale({2.0f, 1.0f, 0.5f}); }},
        Edit{"MiddleMovesInItsParent", [](Chain& c, engine::World&) { c.mid->setLocalPosition({0.0f, 3.0f, 0.0f}); }},
        Edit{"MiddleTurnsInTheWorld", [](Chain& c, engine::World&) { c.mid->setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f)); }},
        Edit{"HandLeavesItsParent", [](Chain& c, engine::World&) { c.leaf->setParent(nullptr); }},
        Edit{"HandMovesUnderTheRoot", [](Chain& c, engine::World&) { c.leaf->setParent(c.root, false); }},
        Edit{"MiddleGoesUnderANewParent",
             [](Chain& c, engine::World& w) {
               GameObject& other = w.createObject("other");
               other.transform().setPosition({7.0f, 0.0f, -2.0f});
               other.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
               c.mid->setParent(&other.transform());
               other.transform().translate({0.0f, 1.0f, 0.0f});
             }}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.what); });

TEST(KeptWorldPoseCount, AnEditThatChangesNothingIsNoChange) {
  testing_support::TestWorld world;
  Chain c = makeChain(world, "arm");
  const std::uint32_t before = c.leaf->worldVersion();
  c.root->setLocalPosition(c.root->localPosition());
  c.root->setLocalScale(c.root->localScale());
  EXPECT_EQ(c.leaf->worldVersion(), before);
}

}  // namespace

namespace {

// Physics tells "only the body moved" from "something on it moved too" by comparing counts:
// an edit raises the count of the object edited and of everything below it by exactly one,
// and of nothing above. A new parent with a count of its own changes that too.
TEST(KeptWorldPoseCount, RisesByOneBelowEachEditAndNotAbove) {
  testing_support::TestWorld world;
  Chain c = makeChain(world, "arm");
  GameObject& fresh = world.createObject("fresh");
  struct Step {
    const char* what;
    std::function<void()> edit;
    std::uint32_t root, mid, leaf;  // expected rises
  };
  const Step steps[] = {
      {"root moves", [&] { c.root->setLocalPosition({0.0f, 5.0f, 0.0f}); }, 1, 1, 1},
      {"middle turns", [&] { c.mid->setLocalEulerAngles({0.0f, 0.0f, 40.0f}); }, 0, 1, 1},
      {"hand scales", [&] { c.leaf->setLocalScale({2.0f, 2.0f, 2.0f}); }, 0, 0, 1},
      {"hand under a fresh parent", [&] { c.leaf->setParent(&fresh.transform(), false); }, 0, 0, 1},
      {"hand back under the middle", [&] { c.leaf->setParent(c.mid, false); }, 0, 0, 1},
      {"middle leaves the root", [&] { c.mid->setParent(nullptr, false); }, 0, 1, 1},
  };
  for (const Step& s : steps) {
    const std::uint32_t root = c.root->worldVersion(), mid = c.mid->worldVersion(), leaf = c.leaf->worldVersion();
    s.edit();
    EXPECT_EQ(c.root->worldVersion() - root, s.root) << s.what;
    EXPECT_EQ(c.mid->worldVersion() - mid, s.mid) << s.what;
    EXPECT_EQ(c.leaf->worldVersion() - leaf, s.leaf) << s.what;
  }
}

}  // namespace
