/*
 * Runs small scenes through the physics world and checks contacts, triggers, movement, ray casts,
 * layers and object lifetime from the outside. The fixture's helpers build the objects and give
 * them a log component; a test then ticks the world by hand and compares logs, transforms and body
 * state with values worked out from the scene's sizes and speeds. Callbacks arrive during the
 * ticks, so a log is read only after stepping. Several tests run more than one variant in a single
 * world and destroy the objects between passes, so that one variant cannot touch the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

using engine::Collider;
using engine::Collision;
using engine::ForceMode;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Quat;
using engine::Rigidbody;
using engine::Vec3;

// Seconds per tick. The expected distances rest on it: a body moving at 10 covers 0.2 per tick, so
// 90 ticks carry it 18.
constexpr float kStep = 0.02f;

// Records what an object is told about contacts and triggers.
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> contacts;          // the other body's object (Collision::gameObject)
  std::vector<std::string> contactColliders;  // the other collider's own object
  std::vector<std::string> triggers;          // the other collider's object
  // Holds the latest contact only; a later one overwrites it, while the lists above keep growing.
  Collision last;
  bool destroySelfOnContact = false;

 protected:
  void onContactBegin(const Collision& c) override {
    contacts.push_back(c.gameObject->name());
    contactColliders.push_back(c.colliderObject->name());
    last = c;
    // Destruction is requested last, after the names and the contact are recorded, so nothing in
    // the callback uses the object afterwards.
    if (destroySelfOnContact) world().destroy(gameObject());
  }
  void onTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name()); }
};

// Sets a body's velocity in every physics step, the way the ride components drive the bike.
class Driver : public engine::Component {
 public:
  explicit Driver(Vec3 v) : velocity(v) {}
  Vec3 velocity;
  std::vector<Vec3> positions;  // at each step, before the simulation moves it

 protected:
  // The position is stored before the velocity is written, so the difference between two entries
  // is what one simulation step moved. The Rigidbody must sit on the same object, since the
  // pointer is used directly.
  void onPhysicsStep() override {
    positions.push_back(transform().position());
    gameObject().getComponent<Rigidbody>()->setVelocity(velocity);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test and calls this before its body, so counts and layer
  // settings do not carry over between tests.
  void SetUp() override { physics = &world.addSubsystem<PhysicsWorld>(); }

  // The position is in world space even when a parent is given: a box placed at (2, 0, 10) under a
  // vehicle at (0, 0, 10) is expected at z 10, not 20.
  GameObject& object(const std::string& name, Vec3 position, engine::Transform* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.transform().setPosition(position);
    o.addComponent<ContactLog>();
    return o;
  }
  // The size is the full edge length, so a box reaches half of it to either side of its position.
  // Without a Rigidbody on itself or a parent it acts as a static obstacle.
  GameObject& box(const std::string& name, Vec3 position, Vec3 size, engine::Transform* parent = nullptr) {
    GameObject& o = object(name, position, parent);
    o.addComponent<Collider>().setBox(size);
    return o;
  }
  // The centre at -0.5 and a height of 1 put the top face at y 0, so a ball of radius 0.5 rests
  // with its centre at 0.5.
  GameObject& ground() { return box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)); }
  GameObject& ball(const std::string& name, Vec3 position, float radius = 0.5f) {
    GameObject& o = object(name, position);
    o.addComponent<Collider>().setSphere(radius);
    o.addComponent<Rigidbody>();
    return o;
  }
  // The object must already have the component; a missing one would mean dereferencing null.
  static Rigidbody& rb(GameObject& o) { return *o.getComponent<Rigidbody>(); }
  static ContactLog& log(GameObject& o) { return *o.getComponent<ContactLog>(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.tick(kStep);
  }

  testing_support::TestWorld world;
  PhysicsWorld* physics = nullptr;
};

// ---------------------------------------------------------------- contacts

TEST_F(PhysicsTest, ContactBeginsOncePerTouchAndAgainAfterSeparation) {
  GameObject& g = ground();
  GameObject& b = ball("Ball", Vec3(0, 2, 0));
  ContactLog& ballLog = log(b);
  ContactLog& groundLog = log(g);

  steps(100);  // falls, lands, rests
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
  // An assertion rather than an expectation, because the checks below read the contact stored with
  // this entry. The ball lands after roughly 28 ticks, so the single entry also shows that resting
  // adds no more.
  ASSERT_EQ(ballLog.contacts, std::vector<std::string>{"Ground"});
  EXPECT_EQ(groundLog.contacts, std::vector<std::string>{"Ball"});
  EXPECT_GT(ballLog.last.normal.y, 0.9f);             // from the ground towards the ball
  // The centre falls 1.5, from 2 to 0.5, which gives sqrt(2 * 9.81 * 1.5), about 5.42. The bound
  // is looser to allow for stepped integration.
  EXPECT_LT(ballLog.last.relativeVelocity.y, -4.5f);  // the speed it hit with (about 5.4)
  // The ground has a collider but no body, so there is none to report.
  EXPECT_EQ(ballLog.last.rigidbody, nullptr);
  // Each side gets the normal pointing towards itself, so the ground sees the ball's normal
  // reversed.
  EXPECT_LT(groundLog.last.normal.y, -0.9f);

  b.transform().setPosition(Vec3(0, 3, 0));  // lifted clear by code, then falls again
  steps(100);
  EXPECT_EQ(ballLog.contacts.size(), 2u);
  EXPECT_EQ(groundLog.contacts.size(), 2u);
}

TEST_F(PhysicsTest, ContactNamesTheBodyObjectAndTheExactCollider) {
  // A vehicle: the body on the root, its solid collider on a child, as traffic is built.
  GameObject& vehicle = object("Vehicle", Vec3(0, 0, 5));
  Rigidbody& vehicleBody = vehicle.addComponent<Rigidbody>();
  vehicleBody.setUseGravity(false);
  // The shell has no Rigidbody of its own, so its collider belongs to the vehicle's body. That is
  // what makes the two names in the bike's log differ.
  GameObject& shell = box("Bodyobj", Vec3(0, 0, 5), Vec3(2, 1, 2), &vehicle.transform());
  GameObject& bike = ball("Bike", Vec3(0, 0, 0));
  rb(bike).setUseGravity(false);
  rb(bike).setVelocity(Vec3(0, 0, 10));

  // The bike's front must cover 3.5, from z 0.5 to the shell's face at z 4. At 0.2 per tick that
  // takes about 18 of the 30 ticks.
  steps(30);
  EXPECT_EQ(log(bike).contacts, std::vector<std::string>{"Vehicle"});
  EXPECT_EQ(log(bike).contactColliders, std::vector<std::string>{"Bodyobj"});
  EXPECT_EQ(log(bike).last.rigidbody, &vehicleBody);
  // The vehicle hears of it on the collider's object and on the body's object.
  EXPECT_EQ(log(vehicle).contacts, std::vector<std::string>{"Bike"});
  EXPECT_EQ(log(shell).contacts, std::vector<std::string>{"Bike"});
}

TEST_F(PhysicsTest, TriggerEnterReportsTheChildColliderOnBothSides) {
  // A coin set: a kinematic body with coin triggers as children. The bike passes through them
  // as a dynamic body and, as when stopped, as a kinematic one moved by code.
  for (bool bikeKinematic : {false, true}) {
    SCOPED_TRACE(bikeKinematic ? "kinematic bike" : "dynamic bike");
    GameObject& set = object("Coinset", Vec3(0, 0, 0));
    set.addComponent<Rigidbody>().setKinematic(true);
    for (int i = 1; i <= 2; ++i) {
      GameObject& coin = object("Coin" + std::to_string(i), Vec3(0, 0, 5.0f * i), &set.transform());
      Collider& c = coin.addComponent<Collider>();
      c.setSphere(0.5f);
      c.setTrigger(true);
    }
    GameObject& bike = box("Bike", Vec3(0, 0, 0), Vec3(1));
    Rigidbody& bikeBody = bike.addComponent<Rigidbody>();
    bikeBody.setUseGravity(false);
    bikeBody.setKinematic(bikeKinematic);
    bikeBody.setVelocity(Vec3(0, 0, 10));
    for (int i = 0; i < 90; ++i) {
      // The kinematic pass moves the transform itself by 0.2 per tick, the same distance the
      // dynamic bike covers through its velocity, so both passes expect the same triggers.
      if (bikeKinematic) bike.transform().translate(Vec3(0, 0, 10 * kStep));
      steps(1);
    }
    EXPECT_GT(bike.transform().position().z, 12.0f);
    // The order matters as well as the names: the coins stand at z 5 and 10, and each is reported
    // once although the overlap lasts for several ticks.
    EXPECT_EQ(log(bike).triggers, (std::vector<std::string>{"Coin1", "Coin2"}));
    EXPECT_TRUE(log(bike).contacts.empty());
    for (engine::Transform* coin : set.transform().children())
      EXPECT_EQ(log(coin->gameObject()).triggers, std::vector<std::string>{"Bike"});
    // The body's object hears once for each child collider, hence the same name twice.
    EXPECT_EQ(log(set).triggers, (std::vector<std::string>{"Bike", "Bike"}));
    // Without this clearing, the second pass's bike would also meet the first pass's coins.
    world.destroy(set);
    world.destroy(bike);
    steps(1);
  }
}

TEST_F(PhysicsTest, TriggerChildRidesWithItsBody) {
  // A sensor sticking out to the side of a moving body sweeps over a post beside its path.
  GameObject& bike = box("Bike", Vec3(0, 0, 0), Vec3(1));
  Rigidbody& body = bike.addComponent<Rigidbody>();
  body.setUseGravity(false);
  body.setVelocity(Vec3(0, 0, 10));
  GameObject& sensor = object("Sensor", Vec3(3, 0, 0), &bike.transform());
  Collider& sensorCollider = sensor.addComponent<Collider>();
  sensorCollider.setBox(Vec3(1));
  sensorCollider.setTrigger(true);
  box("Post", Vec3(3, 0, 8), Vec3(1));
  // The sensor's front starts at z 0.5 and the post's near face is at 7.5, so they meet after
  // about 35 ticks and part after about 45. The bike's own box reaches only x 0.5 and never comes
  // near the post at x 2.5.
  steps(60);
  EXPECT_EQ(sensorCollider.attachedRigidbody(), &body);
  EXPECT_EQ(log(sensor).triggers, std::vector<std::string>{"Post"});
  EXPECT_EQ(log(bike).triggers, std::vector<std::string>{"Post"});
  EXPECT_TRUE(log(bike).contacts.empty());
  EXPECT_EQ(body.velocity(), Vec3(0, 0, 10));  // a trigger never pushes
}

// The three boxes overlap from the start: the wall spans x -1 to 1, the others 0 to 1 and 0.3 to
// 1.3. None of them is dynamic, so no pair may count as touching.
TEST_F(PhysicsTest, KinematicAndStaticCollidersMakeNoSolidContactsWithEachOther) {
  GameObject& wall = box("Wall", Vec3(0, 0, 0), Vec3(2));
  GameObject& a = box("KinematicA", Vec3(0.5f, 0, 0), Vec3(1));
  a.addComponent<Rigidbody>().setKinematic(true);
  GameObject& b = box("KinematicB", Vec3(0.8f, 0, 0), Vec3(1));
  b.addComponent<Rigidbody>().setKinematic(true);
  steps(10);
  EXPECT_EQ(physics->touchingPairCount(), 0u);
  EXPECT_TRUE(log(a).contacts.empty());
  EXPECT_TRUE(log(wall).contacts.empty());
  EXPECT_EQ(a.transform().position(), Vec3(0.5f, 0, 0));
}

TEST_F(PhysicsTest, KinematicBodyIsNotMovedByContacts) {
  GameObject& block = box("Block", Vec3(0, 0, 5), Vec3(2));
  Rigidbody& blockBody = block.addComponent<Rigidbody>();
  blockBody.setKinematic(true);
  // The offset of 0.3 in x, with the large mass and speed, would both push and turn a block that
  // reacted to contacts.
  GameObject& hitter = ball("Hitter", Vec3(0.3f, 0, 0));
  rb(hitter).setUseGravity(false);
  rb(hitter).setMass(500);
  rb(hitter).setVelocity(Vec3(0, 0, 20));

  steps(40);
  EXPECT_EQ(log(hitter).contacts, std::vector<std::string>{"Block"});
  // Compared exactly, since a kinematic body must not drift even by a rounding error.
  EXPECT_EQ(block.transform().position(), Vec3(0, 0, 5));
  EXPECT_EQ(block.transform().rotation(), Quat(1, 0, 0, 0));
  // The block's near face is at z 4, so a centre below that means the ball did not get through.
  EXPECT_LT(hitter.transform().position().z, 4.0f);  // stopped at the block
}

// ---------------------------------------------------------------- constraints and motion

TEST_F(PhysicsTest, FrozenRotationHoldsUnderAnOffCentreHit) {
  // The free pass is the control: it shows that the same hit does turn an unconstrained box, so
  // the frozen pass cannot succeed merely because the hit was too weak.
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    GameObject& target = box("Target", Vec3(0, 0, 5), Vec3(2, 1, 1));
    Rigidbody& body = target.addComponent<Rigidbody>();
    body.setUseGravity(false);
    if (frozen) body.setConstraints(engine::kFreezeRotation);
    // The box spans x -1 to 1, so a shot at 0.9 strikes close to its end and has a long lever arm
    // for turning it.
    GameObject& shot = ball("Shot", Vec3(0.9f, 0, 0), 0.2f);
    rb(shot).setUseGravity(false);
    rb(shot).setMass(5);
    rb(shot).setVelocity(Vec3(0, 0, 15));

    steps(40);
    ASSERT_EQ(log(shot).contacts.size(), 1u);
    EXPECT_GT(target.transform().position().z, 5.1f);  // it was hit and pushed
    if (frozen) {
      EXPECT_EQ(target.transform().rotation(), Quat(1, 0, 0, 0));
      EXPECT_EQ(body.angularVelocity(), Vec3(0.0f));
    } else {
      EXPECT_GT(glm::length(body.angularVelocity()), 0.1f);
    }
    world.destroy(target);
    world.destroy(shot);
    steps(1);
  }
}

TEST_F(PhysicsTest, FrozenVerticalPositionStaysPut) {
  GameObject& b = ball("Rider", Vec3(0, 3, 0));
  Rigidbody& body = rb(b);
  body.setConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
  body.setVelocity(Vec3(1, 5, 0));
  // The constraint already applies when the velocity is written: the y part is gone before any
  // tick has run.
  EXPECT_EQ(body.velocity(), Vec3(1, 0, 0));
  steps(20);
  body.addForce(Vec3(0, 100, 0), ForceMode::Impulse);
  steps(20);
  EXPECT_EQ(b.transform().position().y, 3.0f);  // gravity, the write and the impulse all held off
  EXPECT_EQ(body.velocity().y, 0.0f);
  // x stays free, so 40 ticks at speed 1 give 40 * 0.02 = 0.8.
  EXPECT_NEAR(b.transform().position().x, 0.8f, 1e-4f);
}

// An impulse changes velocity by impulse / mass, so the mass cancels out: 2 - 10 = -8 for the
// light body and the heavy one alike.
TEST_F(PhysicsTest, ImpulseOfTenTimesMassChangesVerticalVelocityByTen) {
  for (float mass : {0.1f, 1.0f, 3.0f, 70.0f, 250.0f}) {
    SCOPED_TRACE(mass);
    GameObject& b = ball("Bike", Vec3(0, 10, 0));
    Rigidbody& body = rb(b);
    body.setMass(mass);
    steps(1);
    // Overwrites what gravity added in the tick before. The impulse is then read back without
    // another tick, so no gravity enters the result.
    body.setVelocity(Vec3(0, 2, 30));
    body.addForce(-10.0f * mass * engine::kUp, ForceMode::Impulse);
    EXPECT_EQ(body.velocity(), Vec3(0, -8, 30));
    world.destroy(b);
  }
}

TEST_F(PhysicsTest, VelocitySetEachStepMovesExactlyVelocityTimesStep) {
  GameObject& b = box("Bike", Vec3(0, 0.5f, 0), Vec3(1));
  Rigidbody& body = b.addComponent<Rigidbody>();
  body.setUseGravity(false);
  const Vec3 v(3, 0, 20);
  Driver& driver = b.addComponent<Driver>(v);
  steps(60);
  // Guards the loop below, which would check nothing if few or no positions had been recorded.
  ASSERT_GE(driver.positions.size(), 50u);
  // Starts at 1 because each check needs the entry before it. With v (3, 0, 20) a step must move
  // 0.06 in x and 0.4 in z.
  for (std::size_t i = 1; i < driver.positions.size(); ++i) {
    const Vec3 moved = driver.positions[i] - driver.positions[i - 1];
    EXPECT_NEAR(moved.x, v.x * kStep, 1e-4f);
    EXPECT_NEAR(moved.z, v.z * kStep, 1e-4f);
  }
}

TEST_F(PhysicsTest, DragSlowsTheBodyEachStep) {
  GameObject& b = ball("Car", Vec3(0, 0, 0));
  Rigidbody& body = rb(b);
  body.setUseGravity(false);
  body.setDrag(15);
  body.setVelocity(Vec3(0, 0, 20));
  steps(1);
  // Drag divides the speed by 1 + drag * step: 20 / 1.3 is about 15.38. Dividing keeps the
  // direction of travel however large the drag is.
  EXPECT_NEAR(body.velocity().z, 20.0f / (1.0f + 15.0f * kStep), 1e-4f);
  // The move uses the speed from before the damping: 0.4, where the damped speed would give about
  // 0.31.
  EXPECT_NEAR(b.transform().position().z, 20.0f * kStep, 1e-5f);
}

// ---------------------------------------------------------------- ray casts

TEST_F(PhysicsTest, RayHitsTriggersHonoursTheMaskAndIgnoresTheColliderItStartsIn) {
  GameObject& probe = box("Probe", Vec3(0, 0, 0), Vec3(2));  // the ray starts inside it
  probe.addComponent<Rigidbody>().setKinematic(true);
  GameObject& marker = box("Attachtrack", Vec3(0, 0, 10), Vec3(4, 4, 1));
  marker.getComponent<Collider>()->setTrigger(true);
  GameObject& wall = box("Wall", Vec3(0, 0, 20), Vec3(4, 4, 1));
  // A layer of its own lets a one-bit mask pick out the wall or leave it out; the other objects
  // stay on the default layer.
  wall.setLayer(13);
  steps(1);

  struct Case {
    const char* what;
    std::uint32_t mask;
    bool hitTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const std::uint32_t all = PhysicsWorld::kAllLayers;
  const Case cases[] = {
      {"defaults hit the trigger", all, true, "Attachtrack", 9.5f},
      {"triggers skipped", all, false, "Wall", 19.5f},
      {"only layer 13", 1u << 13, true, "Wall", 19.5f},
      {"all but 13, no triggers", all & ~(1u << 13), false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = physics->raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 50.0f, c.mask, c.hitTriggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along +z, so the hit's z equals its distance. Both are
    // the near face: centre minus 0.5.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
  // The marker's near face is at 9.5, just beyond this reach of 9.
  EXPECT_FALSE(physics->raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 9.0f).has_value());  // too short
  auto back = physics->raycast(Vec3(0, 0, 5), Vec3(0, 0, -1), 50.0f);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->gameObject->name(), "Probe");  // from outside it is hit like anything else
}

// Unlike a contact, whose gameObject is the body's object, a ray hit names the object that holds
// the collider.
TEST_F(PhysicsTest, RayReportsTheChildColliderOfABody) {
  GameObject& vehicle = object("Vehicle", Vec3(0, 0, 10));
  vehicle.addComponent<Rigidbody>().setUseGravity(false);
  box("Bodyobj", Vec3(2, 0, 10), Vec3(1), &vehicle.transform());
  steps(1);
  // The vehicle's root has no collider, and the child's box spans x 1.5 to 2.5, so a ray along x 0
  // finds nothing.
  EXPECT_FALSE(physics->raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 30.0f).has_value());
  auto hit = physics->raycast(Vec3(2, 0, 0), Vec3(0, 0, 1), 30.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject->name(), "Bodyobj");
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

// ---------------------------------------------------------------- layers

TEST_F(PhysicsTest, IgnoredLayerPairsPassThrough) {
  // The layer that counts is the collider's own, also for a body's child collider.
  struct Case {
    const char* what;
    bool onChild;
    bool ignore;
  };
  for (const Case& c : {Case{"root collider", false, true}, Case{"child collider", true, true},
                        Case{"not ignored", true, false}}) {
    SCOPED_TRACE(c.what);
    // The setting belongs to the world and outlasts a pass, so the last case, which passes false,
    // also checks that an ignored pair can be turned back on.
    physics->ignoreLayerCollision(12, 0, c.ignore);
    GameObject& g = ground();
    GameObject& car = object("Car", Vec3(0, 2, 0));
    car.addComponent<Rigidbody>();
    GameObject& shape = c.onChild ? box("Bodyobj", Vec3(0, 2, 0), Vec3(1), &car.transform()) : car;
    if (!c.onChild) car.addComponent<Collider>();
    // Only the object with the collider changes layer. In the child cases the car's root keeps its
    // default layer, so a rule that looked at the body's object would fail here.
    shape.setLayer(12);
    steps(60);
    if (c.ignore) {
      // 60 ticks are 1.2 seconds, enough to fall about 7 from y 2, far below the ground's top at
      // 0.
      EXPECT_LT(car.transform().position().y, -1.0f);
      EXPECT_TRUE(log(g).contacts.empty());
    } else {
      EXPECT_NEAR(car.transform().position().y, 0.5f, 0.02f);
    }
    world.destroy(g);
    world.destroy(car);
    steps(1);
  }
}

// ---------------------------------------------------------------- lifetime

TEST_F(PhysicsTest, DeactivatedObjectsLeaveContactsAndRaysAndComeBack) {
  ground();
  GameObject& b = ball("Ball", Vec3(0, 1, 0));
  steps(60);
  ASSERT_EQ(log(b).contacts.size(), 1u);
  // Taken while the ball is active, as the reference for the counts below.
  const int simulated = physics->simulatedObjectCount();
  ASSERT_TRUE(physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f)->gameObject == &b);

  const Vec3 resting = b.transform().position();
  rb(b).setVelocity(Vec3(0, 0, 30));  // dropped: it comes back at rest
  b.setActive(false);
  // Read without a tick in between: deactivating takes the body out of the simulation and out of
  // ray casts at once.
  EXPECT_EQ(physics->simulatedObjectCount(), simulated - 1);
  EXPECT_EQ(physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f)->gameObject->name(), "Ground");
  steps(10);
  EXPECT_EQ(b.transform().position(), resting);  // not simulated while inactive

  b.setActive(true);  // back where it rests: it touches the ground afresh
  steps(10);
  EXPECT_EQ(log(b).contacts.size(), 2u);
  // Had the speed of 30 been kept, ten ticks would have carried the ball 6 along z.
  EXPECT_NEAR(b.transform().position().z, resting.z, 1e-3f);
  EXPECT_EQ(physics->simulatedObjectCount(), simulated);
  EXPECT_EQ(physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f)->gameObject, &b);

  // Off and on again between two steps still counts as a new touch.
  b.setActive(false);
  // The log keeps its entries throughout, so the expected total climbs: one from the first
  // landing, two after the reactivation, three after this.
  b.setActive(true);
  steps(2);
  EXPECT_EQ(log(b).contacts.size(), 3u);

  // A disabled collider alone takes the body out of contacts too.
  b.getComponent<Collider>()->setEnabled(false);
  steps(30);
  EXPECT_LT(b.transform().position().y, 0.0f);  // falls through
}

TEST_F(PhysicsTest, DestroyedBodiesLeaveTheWorld) {
  ground();
  steps(1);
  const int baseline = physics->simulatedObjectCount();
  GameObject& coin = ball("Coin", Vec3(0, 1, 0));
  log(coin).destroySelfOnContact = true;  // destroyed from inside its own contact callback
  const engine::Ref<GameObject> coinRef(&coin);
  GameObject& other = ball("Other", Vec3(3, 1, 0));
  box("Child", Vec3(3, 2, 0), Vec3(0.5f), &other.transform());
  steps(2);
  // Two ticks are too few for the coin to fall the 0.5 to the ground, so it still counts. The
  // child box adds nothing because it is part of the other ball's body.
  EXPECT_EQ(physics->simulatedObjectCount(), baseline + 2);
  steps(60);
  EXPECT_FALSE(coinRef);
  world.destroy(other);
  // The count drops right after the destroy call, before the next tick.
  EXPECT_EQ(physics->simulatedObjectCount(), baseline);
  steps(10);  // memory released, the simulation carries on
  EXPECT_EQ(physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f)->gameObject->name(), "Ground");
  // The other ball had time to come to rest on the ground, so a pair left behind by its
  // destruction would show up here.
  EXPECT_EQ(physics->touchingPairCount(), 0u);
}

TEST_F(PhysicsTest, CodeWritesToTheTransformTeleportTheBody) {
  GameObject& b = ball("Bike", Vec3(0, 0, 0));
  Rigidbody& body = rb(b);
  body.setUseGravity(false);
  body.setVelocity(Vec3(0, 0, 10));
  steps(1);
  b.transform().setPosition(Vec3(5, 0, 100));  // as the ride places the bike each step
  steps(1);
  // The tick starts from the written position and then adds one step of movement: 100 + 0.2.
  EXPECT_EQ(b.transform().position(), Vec3(5, 0, 100 + 10 * kStep));
  EXPECT_EQ(body.velocity(), Vec3(0, 0, 10));  // the teleport keeps the velocity
  body.setPosition(Vec3(-5, 0, 0));            // seen by rays at once
  // No tick runs between the body's setter and this ray, which goes straight down through the new
  // place.
  auto hit = physics->raycast(Vec3(-5, 5, 0), Vec3(0, -1, 0), 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject, &b);
}

// Colliders that did not move are skipped at each sync; one moved on its body while the body
// moves too, or grown with a parent's scale, must still be placed afresh.
TEST_F(PhysicsTest, ACollidersOwnMovesAreSeenWhileItsBodyMovesToo) {
  GameObject& rig = object("Rig", Vec3(0, 0, 0));
  GameObject& car = object("Car", Vec3(0, 0, 0), &rig.transform());
  car.addComponent<Rigidbody>().setKinematic(true);
  GameObject& roof = box("Roof", Vec3(0, 1, 0), Vec3(1, 0.2f, 1), &car.transform());
  GameObject& sign = object("Sign", Vec3(0, 2, 0), &car.transform());
  auto& signCollider = sign.addComponent<Collider>();
  signCollider.setBox(Vec3(1, 0.2f, 1));
  signCollider.setTrigger(true);
  steps(2);
  // Looks straight down from the given point and names the first thing met, or "nothing", so that
  // hits and misses can be compared as plain strings.
  auto hitAt = [&](Vec3 from) {
    auto hit = physics->raycast(from, Vec3(0, -1, 0), 10.0f);
    return hit ? hit->gameObject->name() : std::string("nothing");
  };
  // Roof and sign are stacked at y 1 and 2, so the ray from above meets the sign first, trigger or
  // not.
  ASSERT_EQ(hitAt(Vec3(0, 5, 0)), "Sign");

  // Parent and children move before the same tick. The roof must end at (5, 1, 3) and the sign at
  // (5, 2, -3), which needs both the car's move and their own.
  car.transform().setPosition(Vec3(5, 0, 0));
  roof.transform().setLocalPosition(Vec3(0, 1, 3));
  sign.transform().setLocalPosition(Vec3(0, 2, -3));
  steps(1);
  EXPECT_EQ(hitAt(Vec3(5, 5, 3)), "Roof");
  EXPECT_EQ(hitAt(Vec3(5, 5, -3)), "Sign");
  // Where both boxes would be if only the car's move had been taken in.
  EXPECT_EQ(hitAt(Vec3(5, 5, 0)), "nothing");

  rig.transform().setLocalScale(Vec3(3, 1, 3));  // the car moves to x 15, its boxes grow to 3
  steps(1);
  // The roof is now centred at x 15 and spans 13.5 to 16.5. At its old width of 1 it would end at
  // 15.5, so a ray at 16.2 hits only if the size was updated along with the position.
  EXPECT_EQ(hitAt(Vec3(16.2f, 5, 9)), "Roof");
  EXPECT_EQ(hitAt(Vec3(13.8f, 5, -9)), "Sign");
}

}  // namespace
