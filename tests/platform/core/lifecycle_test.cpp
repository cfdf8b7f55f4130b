/*
 * Pins down the order in which objects are created, enabled, started, stepped and destroyed, and
 * what scene loads do to them. Most tests attach probes that write their callbacks to a journal
 * and compare the whole journal, so an extra or misplaced callback fails as surely as a missing
 * one. The rest check weak handles, scene switching and parented transforms. Objects built by a
 * scene function are created only after it returns, while those added directly to a running world
 * are created at once.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Ref;
using testing_support::Probe;
using testing_support::TestWorld;

namespace {

// Removes a sibling component the first time it is created, as a spawner does with the
// controller a bike template carries but the ride does not want.
class Remover : public engine::Component {
 public:
  explicit Remover(std::vector<std::string>& journal) : journal_(journal) {}
  // May stay null, in which case creation is only journalled.
  engine::Component* victim = nullptr;

 protected:
  void onCreate() override {
    journal_.push_back("remover:create");
    // Removes the sibling while creation of the scene's components is still going on, so the world
    // must cope with its set of components changing under it.
    if (victim) gameObject().removeComponent(*victim);
  }

 private:
  std::vector<std::string>& journal_;
};

// Reads a sibling object's published instance during creation.
class Publisher : public engine::Component {
 public:
  // Shared by the whole process, so it carries over from one test to the next. It is a weak handle
  // and reads as absent once its object is gone.
  static inline Ref<Publisher> Obj;

 protected:
  void onCreate() override { Obj = this; }
};

class Reader : public engine::Component {
 public:
  bool sawPublisherAtStart = false;

 protected:
  // Samples the handle at start time, because by then every object of the scene has been through
  // onCreate.
  void onStart() override { sawPublisherAtStart = static_cast<bool>(Publisher::Obj); }
};

}  // namespace

TEST(Lifecycle, SceneCreatesEverythingBeforeAnyStartAndStartsBeforeFirstFrame) {
  std::vector<std::string> journal;  // outlives the world, which journals its teardown
  TestWorld world;
  world.registerScene("S", 0, [&](engine::World& w) {
    w.createObject("a").addComponent<Probe>(journal, "a");
    w.createObject("b").addComponent<Probe>(journal, "b");
    journal.push_back("built");
  });
  world.loadSceneNow("S");
  world.frames(1);
  // "built" comes first because the build function only assembles objects. Create and enable then
  // run as a pair per object, but start, frame and afterframe each finish for all objects before
  // the next phase begins.
  const std::vector<std::string> expected{"built",   "a:create", "a:enable",     "b:create",    "b:enable",
                                          "a:start", "b:start",  "a:frame",      "b:frame",     "a:afterframe",
                                          "b:afterframe"};
  EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, InstantiatedTemplateIsCreatedBeforeInstantiateReturns) {
  std::vector<std::string> journal;  // outlives the world, which journals its teardown
  TestWorld world;
  world.registerTemplate("Thing", [&](engine::World& w) -> GameObject& {
    GameObject& root = w.createObject("Thing");
    root.addComponent<Probe>(journal, "root");
    // The child keeps its default local pose, so it must end up exactly where the root is placed.
    w.createObject("child", &root.transform()).addComponent<Probe>(journal, "child");
    return root;
  });
  GameObject* made = world.instantiate("Thing", {1, 2, 3});
  ASSERT_NE(made, nullptr);
  // No frame has run yet, so creation happened inside instantiate, parent before child, and start
  // is still to come.
  EXPECT_EQ(journal, (std::vector<std::string>{"root:create", "root:enable", "child:create", "child:enable"}));
  EXPECT_EQ(made->transform().child(0)->position(), engine::Vec3(1, 2, 3));
  EXPECT_EQ(world.instantiate("Missing", {}), nullptr);
}

TEST(Lifecycle, ComponentRemovedDuringCreationNeverStarts) {
  std::vector<std::string> journal;  // outlives the world, which journals its teardown
  TestWorld world;
  world.registerScene("S", 0, [&](engine::World& w) {
    GameObject& bike = w.createObject("bike");
    auto& remover = bike.addComponent<Remover>(journal);
    // The victim is set after the remover was added. This works only because creation waits for
    // the build function to return; otherwise onCreate would find a null victim.
    remover.victim = &bike.addComponent<Probe>(journal, "rider");
  });
  world.loadSceneNow("S");
  world.frames(3);
  // The probe leaves no entry at all, not even a create or destroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"remover:create"}));
}

TEST(Lifecycle, PublishedInstanceIsSetBeforeAnyStartWhateverTheOrder) {
  TestWorld world;
  world.registerScene("S", 0, [](engine::World& w) {
    // The reader is made first on purpose: if each object were started straight after its
    // creation, it would find no publisher.
    w.createObject("reader").addComponent<Reader>();
    w.createObject("publisher").addComponent<Publisher>();
  });
  world.loadSceneNow("S");
  world.frames(1);
  EXPECT_TRUE(world.findComponent<Reader>()->sawPublisherAtStart);
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivationAndStartsOnce) {
  std::vector<std::string> journal;  // outlives the world, which journals its teardown
  TestWorld world;
  GameObject& parent = world.createObject("parent");
  // The parent is switched off before the child exists, so the child is inactive through its
  // parent from the beginning.
  parent.setActive(false);
  GameObject& child = world.createObject("child", &parent.transform());
  auto& probe = child.addComponent<Probe>(journal, "c");
  world.frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  world.frames(1);
  parent.setActive(false);
  world.frames(1);
  parent.setActive(true);
  world.frames(1);
  // Create and start appear once although the object is activated twice; the second activation
  // adds only an enable.
  EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:enable", "c:start", "c:frame", "c:afterframe",
                                               "c:disable", "c:enable"}));
  // The probe journals its first frame only, so the counter is what shows the frame after the
  // second activation.
  EXPECT_EQ(probe.frames, 2);  // no frames while inactive
}

TEST(Lifecycle, DisabledComponentSkipsStepsButIsCreated) {
  std::vector<std::string> journal;  // outlives the world, which journals its teardown
  TestWorld world;
  auto& probe = world.createObject("o").addComponent<Probe>(journal, "p");
  // Creation and enabling already happened in addComponent, so this adds a disable. Start is held
  // back until the first frame on which the component is enabled.
  probe.setEnabled(false);
  world.frames(3);
  EXPECT_EQ(probe.frames, 0);
  probe.setEnabled(true);
  world.frames(1);
  EXPECT_EQ(probe.frames, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:enable", "p:disable", "p:enable", "p:start",
                                               "p:frame", "p:afterframe"}));
}

TEST(Lifecycle, DestroyingAnObjectDisablesAndDestroysItsChildren) {
  std::vector<std::string> journal;  // outlives the world, which journals its teardown
  TestWorld world;
  GameObject& root = world.createObject("root");
  root.addComponent<Probe>(journal, "r");
  world.createObject("kid", &root.transform()).addComponent<Probe>(journal, "k");
  // Drops the creation entries so that only the teardown is compared.
  journal.clear();
  world.destroy(root);
  // Teardown takes two passes, parent first in each: the whole subtree is disabled before anything
  // in it is destroyed. Both are done when destroy returns.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:disable", "k:disable", "r:destroy", "k:destroy"}));
  world.frames(1);
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST(WeakHandle, ReadsAsAbsentOnceItsSceneIsUnloaded) {
  TestWorld world;
  world.registerScene("A", 0, [](engine::World& w) { w.createObject("p").addComponent<Publisher>(); });
  world.registerScene("B", 1, [](engine::World&) {});
  world.loadSceneNow("A");
  Ref<Publisher> held = Publisher::Obj;
  // A second handle, to the object rather than the component, shows that both kinds expire.
  Ref<GameObject> object(&held->gameObject());
  ASSERT_TRUE(held);
  world.loadScene("B");
  // loadScene only queues the change; this frame carries it out. Nobody resets the handles, they
  // expire with their targets.
  world.frames(1);
  EXPECT_FALSE(held);
  EXPECT_FALSE(Publisher::Obj);
  EXPECT_FALSE(object);
  EXPECT_EQ(held.get(), nullptr);
}

TEST(Scenes, SurvivingObjectsOutliveLoadsAndOthersDie) {
  TestWorld world;
  std::vector<std::string> loaded;
  world.addSceneLoadedListener([&](const engine::SceneInfo& s) { loaded.push_back(s.name); });
  world.registerScene("first", 0, [](engine::World& w) {
    w.createObject("keeper").setSurvivesSceneLoads(true);
    w.createObject("local");
  });
  world.registerScene("Menu", 1, [](engine::World& w) { w.createObject("menu"); });
  world.loadSceneNow("first");
  // Loads by build index, here 1 for "Menu", where other calls use the name.
  world.loadScene(1);
  EXPECT_NE(world.findObject("local"), nullptr);  // the load waits for the end of the frame
  world.frames(1);
  EXPECT_NE(world.findObject("keeper"), nullptr);
  EXPECT_EQ(world.findObject("local"), nullptr);
  EXPECT_NE(world.findObject("menu"), nullptr);
  EXPECT_EQ(world.scene().name, "Menu");
  EXPECT_EQ(world.scene().buildIndex, 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"first", "Menu"}));
  // An unknown scene name is refused through the return value.
  EXPECT_FALSE(world.loadScene("Nowhere"));
}

TEST(Transforms, WorldPoseFollowsParentsAndReparentingKeepsIt) {
  TestWorld world;
  GameObject& parent = world.createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  GameObject& child = world.createObject("child", &parent.transform());
  child.transform().setLocalPosition({0, 0, 1});
  const engine::Vec3 p = child.transform().position();
  // A yaw of 90 degrees turns the child's local +z offset into world +x, so x is 10 + 1 = 11 and z
  // is 0.
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_EQ(child.parentName(), "parent");

  // Without a second argument the world pose is kept, so the parent's 90 degree yaw becomes the
  // child's own.
  child.transform().setParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child.transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(child.parentName(), "");
}
