/*
 * Builds bikes from their templates in a small physics world and checks their wiring, their
 * chassis animation, the choice of the player's bike and the rider's grip on the bar; the
 * catalogue's figures are checked on their own. A BikeWorld gives a test or a loop pass fresh
 * objects, but much of the ride's state is static and outlives it. Its constructor therefore
 * resets part of that state, and tests that change more put it back themselves.
 */
#include "content/Bikes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "menus/Menupage.h"
#include "menus/Upgradepage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Animator.h"
#include "platform/tween/IkArm.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"
#include "ride/hands.h"
#include "support/TestWorld.h"
#include "world/AIcontrol.h"
#include "world/Createplayer.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A flat road (top at y = 0) and every bike registered; the ride's switchboard as at start.
struct BikeWorld {
  testing_support::TestWorld world;

  BikeWorld() {
    // These statics keep whatever an earlier test left in them, so they are set before a bike
    // exists that could read them.
    Gamecontrol::Steerinput = 0.0f;
    Gamecontrol::Gamestopnow = false;
    Gamecontrol::Intronow = true;
    Menupage::Nightmode = Menupage::Missionmode = Menupage::IsMultiplayer = false;
    UIcontrol::IsTilt = false;
    world.addSubsystem<engine::PhysicsWorld>();
    content::registerBikes(world);
    GameObject& road = world.createObject("Road");
    road.setTag("Base");
    // The box is 1 high and centred at y = -0.5, which puts its top at 0.
    road.addComponent<engine::Collider>().setBox({20.0f, 1.0f, 2000.0f}, {0.0f, -0.5f, 0.0f});
  }
  GameObject& bike(int n) {
    GameObject* b = world.instantiate("SportCar" + std::to_string(n), Vec3(0.0f));
    EXPECT_NE(b, nullptr);
    return *b;
  }
};

// Lowest point and length along z of everything drawn under `root`.
struct Extent {
  // The starting values lie far outside a bike's size, so the first corner replaces them. A root
  // with nothing drawn keeps them and fails the size checks.
  float bottom = 1e9f, back = 1e9f, front = -1e9f;
};
Extent drawnExtent(GameObject& root) {
  Extent e;
  // The lambda is handed itself as self because it cannot name itself while it is being defined.
  const auto visit = [&](auto& self, engine::Transform& t) -> void {
    if (auto* r = t.gameObject().getComponent<engine::MeshRenderer>()) {
      const engine::Bounds& b = r->mesh()->bounds();
      // The three bits of corner pick the maximum or minimum on x, y and z: corner 5, binary 101,
      // takes the maximum x, minimum y and maximum z. All eight are needed because a rotated part
      // may have its lowest or foremost point at another corner than the one its local box
      // suggests. For such parts the result bounds the box, which can reach beyond the mesh
      // itself.
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z);
        const Vec3 p = t.transformPoint(local);
        e.bottom = std::min(e.bottom, p.y);
        e.back = std::min(e.back, p.z);
        e.front = std::max(e.front, p.z);
      }
    }
    for (engine::Transform* c : t.children()) self(self, *c);
  };
  visit(visit, root.transform());
  return e;
}

// An empty reference counts as not hidden, so a missing effect fails the check just as a visible
// one does.
bool hidden(const engine::Ref<GameObject>& o) { return o && !o->activeSelf(); }

TEST(BikeTemplates, EveryBikeCarriesBothControlsAndAFullyWiredPlayerControl) {
  BikeWorld w;
  for (int n = 1; n <= content::kBikeCount; ++n) {
    SCOPED_TRACE("SportCar" + std::to_string(n));
    GameObject& bike = w.bike(n);
    ASSERT_NE(bike.getComponent<AIcontrol>(), nullptr);
    const Gamecontrol* c = bike.getComponent<Gamecontrol>();
    ASSERT_NE(c, nullptr);

    const auto* body = bike.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 200.0f);
    EXPECT_EQ(body->drag(), 0.0f);
    const auto* box = bike.getComponent<engine::Collider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->center().y - box->size().y * 0.5f, 0.0f, 1e-6f) << "the box stands on the road";

    // Sounds: four sources with their clips, and the clip lists.
    EXPECT_EQ(bike.getComponents<engine::AudioSource>().size(), 4u);
    // Asserted and not merely expected, because the lines below follow these references.
    ASSERT_TRUE(c->Bikesound && c->Nitrosound && c->Crashsound && c->Landsoundsource);
    ASSERT_TRUE(c->Bikesound->clip());
    EXPECT_TRUE(c->Bikesound->loop());
    for (const auto* source : {c->Nitrosound.get(), c->Crashsound.get(), c->Landsoundsource.get()})
      EXPECT_TRUE(source->clip() && !source->loop());
    ASSERT_EQ(c->Crashsounds.size(), 1u);
    ASSERT_EQ(c->Carlandclips.size(), 1u);
    EXPECT_TRUE(c->Crashsounds[0] && c->Carlandclips[0]);
    EXPECT_EQ(c->Crashsound->clip(), c->Crashsounds[0]);

    // The objects the ride switches on and off start hidden.
    ASSERT_EQ(c->Coineffect.size(), 1u);
    for (const auto& effect : {c->Nitroeffect, c->Magneteffect, c->Shieldobj, c->Coineffect[0]}) {
      EXPECT_TRUE(hidden(effect));
      EXPECT_NE(effect->getComponent<engine::ParticleEffect>(), nullptr);
    }
    ASSERT_TRUE(c->Sportlightobj);
    EXPECT_FALSE(c->Sportlightobj->gameObject().activeSelf());
    EXPECT_EQ(c->Sportlightobj->type, engine::Light::Type::Spot);
    // forward() has length 1, so z above 0.9 keeps the beam within about 26 degrees of straight
    // ahead and leaves room for it to dip towards the road.
    EXPECT_GT(c->Sportlightobj->transform().forward().z, 0.9f) << "the headlight shines ahead";

    // The leaning chassis holds the look; the bar and the camera mount are on it.
    ASSERT_TRUE(c->Chasisobj && c->handle && c->Fpsviewobj && c->Carjumpanim);
    EXPECT_EQ(c->Chasisobj->transform().parent(), &bike.transform());
    EXPECT_TRUE(c->handle->transform().isChildOf(c->Chasisobj->transform()));
    EXPECT_TRUE(c->Fpsviewobj->transform().isChildOf(c->Chasisobj->transform()));
    // The animator sits on the chassis itself, so its clips move the look while the root with its
    // body and collider is left to the physics.
    EXPECT_EQ(&c->Carjumpanim->gameObject(), c->Chasisobj.get());
    EXPECT_GT(c->Fpsviewobj->transform().position().y, 1.3f) << "at the rider's eyes";
    EXPECT_FALSE(c->speedometerText);

    // The rider's hands hold the bar.
    const hands* rider = bike.getComponentInChildren<hands>();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->Steeringobj.get(), c->handle.get());
    ASSERT_TRUE(rider->leftIkTarget && rider->rightIkTarget && rider->hintLeft && rider->hintRight);
    EXPECT_TRUE(rider->leftArm && rider->rightArm);
    // As children of the bar the targets turn with it and lead the hands along. Parented elsewhere
    // they would stay behind when the bar turns.
    EXPECT_EQ(rider->leftIkTarget->transform().parent(), &c->handle->transform());
    EXPECT_EQ(rider->rightIkTarget->transform().parent(), &c->handle->transform());

    // Motorbike-sized, wheels on the road.
    const Extent e = drawnExtent(bike);
    EXPECT_NEAR(e.bottom, 0.0f, 0.01f);
    EXPECT_GT(e.front - e.back, 1.9f);
    EXPECT_LT(e.front - e.back, 2.5f);
  }
}

TEST(BikeTemplates, TheChassisAnimatorJumpsAndLeansTheBodyAndComesBackToRest) {
  struct Case {
    const char* trigger;
    Vec3 peak;  // Body's local position or roll (z, degrees) at the clip's height
  };
  for (const Case& k : {Case{"Jump", {0.0f, 1.5f, 0.0f}}, Case{"Leftdrift", {0.0f, 0.0f, -14.0f}},
                        Case{"Rightdrift", {0.0f, 0.0f, 14.0f}}}) {
    SCOPED_TRACE(k.trigger);
    BikeWorld w;
    GameObject& bike = w.bike(1);
    // Without the player control and with a kinematic body, neither the ride's code nor gravity
    // takes part in the movement being measured.
    bike.removeComponent(*bike.getComponent<Gamecontrol>());
    bike.getComponent<engine::Rigidbody>()->setKinematic(true);
    engine::Animator& anim = *bike.transform().find("Chassis")->gameObject().getComponent<engine::Animator>();
    engine::Transform& look = *bike.transform().find("Chassis")->find("Body");
    w.world.frames(2);
    anim.setTrigger(k.trigger);
    // At 60 frames a second, 24 frames are 0.4 s and 18 are 0.3 s. These counts follow the clips'
    // timing, so a clip that peaks at another moment needs another count here.
    w.world.frames(k.peak.y > 0.0f ? 24 : 18);  // the top of the hop, the deepest lean
    if (k.peak.y > 0.0f) {
      EXPECT_NEAR(look.localPosition().y, k.peak.y, 0.05f);
    } else {
      const float roll = look.localEulerAngles().z;
      // Angles may read back from 0 to 360, so a lean of -14 can appear as 346; taking off 360
      // gives -14 again.
      EXPECT_NEAR(roll > 180.0f ? roll - 360.0f : roll, k.peak.z, 0.5f);
    }
    w.world.frames(40);
    EXPECT_EQ(anim.currentState(), "Ride");
    EXPECT_NEAR(glm::length(look.localPosition()), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so w may be 1 or -1 when the body is
    // upright again.
    EXPECT_NEAR(std::abs(look.localRotation().w), 1.0f, 1e-5f);
  }
}

TEST(BikeTemplates, CreateplayerBringsTheChosenBikeAsThePlayerWithOnlyItsPlayerControl) {
  for (const int index : {0, 6, 19}) {
    SCOPED_TRACE(index);
    BikeWorld w;
    // The index counts from 0 and the template names from 1: index 6 has to bring SportCar7.
    Upgradepage::Bikeindexvalue = index;
    w.world.createObject("Spawn").addComponent<Createplayer>();
    // No frame runs between adding the component and this search, so the player must exist as soon
    // as addComponent returns.
    GameObject* player = w.world.findObject("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->getComponent<Gamecontrol>(), nullptr);
    EXPECT_EQ(player->getComponent<AIcontrol>(), nullptr);
    EXPECT_EQ(Gamecontrol::Obj.get(), player->getComponent<Gamecontrol>());
    // It is the chosen bike: its paint is that bike's.
    const std::string paint = "SportCar" + std::to_string(index + 1) + "/Paint";
    bool painted = false;
    const auto visit = [&](auto& self, engine::Transform& t) -> void {
      // One mesh with this material is enough. The material's name carries the bike's number,
      // which tells the templates apart even if two looked alike.
      if (auto* r = t.gameObject().getComponent<engine::MeshRenderer>()) painted |= r->material()->name() == paint;
      for (engine::Transform* c : t.children()) self(self, *c);
    };
    visit(visit, player->transform());
    EXPECT_TRUE(painted);
    // Obj is static and outlives this pass's world, so it is cleared before that world and its
    // player go.
    Gamecontrol::Obj = nullptr;
  }
  // Later tests in the same process would otherwise start with the last bike chosen.
  Upgradepage::Bikeindexvalue = 0;
}

TEST(BikeCatalogue, TwentyDistinctBikesPricedUpFromAFreeFirstOne) {
  const auto& bikes = content::bikeCatalogue();
  ASSERT_EQ(bikes.size(), 20u);
  EXPECT_EQ(bikes[0].price, 0);
  // Sets drop duplicates, so a size of 20 at the end proves that no two bikes share a paint or a
  // name.
  std::set<std::uint32_t> paints;
  std::set<std::string> names;
  std::set<content::BikeStyle> stylesInGarage;
  for (std::size_t i = 0; i < bikes.size(); ++i) {
    SCOPED_TRACE(bikes[i].name);
    if (i > 0) {
      // Strictly greater: two neighbours at the same price fail as well.
      EXPECT_GT(bikes[i].price, bikes[i - 1].price);
    }
    paints.insert(bikes[i].paint);
    names.insert(bikes[i].name);
    // Only the first 15 bikes count here, so a style that appears only among the last five would
    // not satisfy the check.
    if (i < 15) stylesInGarage.insert(bikes[i].style);
    for (const float bar : {bikes[i].speed, bikes[i].acceleration, bikes[i].handling}) {
      EXPECT_GE(bar, 0.0f);
      EXPECT_LE(bar, 1.0f);
    }
  }
  EXPECT_EQ(paints.size(), 20u);
  EXPECT_EQ(names.size(), 20u);
  EXPECT_EQ(stylesInGarage.size(), 5u) << "the garage shows every style";
  // Dearer bikes are better on the whole: the bars' mean rises from group to group of five.
  float previous = 0.0f;
  for (std::size_t group = 0; group < 4; ++group) {
    float sum = 0.0f;
    // Each group adds up the same 15 bars, five bikes with three each, so comparing sums is the
    // same as comparing means.
    for (std::size_t i = group * 5; i < group * 5 + 5; ++i) sum += bikes[i].speed + bikes[i].acceleration + bikes[i].handling;
    EXPECT_GT(sum, previous) << "group " << group;
    previous = sum;
  }
  EXPECT_EQ(bikes.back().speed, 1.0f);
}

// At 60 frames a second a held full left lock brings the bar within 0.01 degree of -30 in 15
// frames, and both hands stay on their grips all the way, on every bike.
TEST(BikeRider, HandsStayOnTheGripsWhileTheBarTurnsToFullLock) {
  for (int n = 1; n <= content::kBikeCount; ++n) {
    SCOPED_TRACE("SportCar" + std::to_string(n));
    BikeWorld w;
    GameObject& bike = w.bike(n);
    Gamecontrol::Leftlean = true;  // keeps the steering at full lock once the ride is on
    // This has to follow the construction of BikeWorld, which sets the steering back to 0.
    Gamecontrol::Steerinput = -1.0f;
    hands& rider = *bike.getComponentInChildren<hands>();
    // Kept from before the first frame, to show at the end that the targets did not move relative
    // to the bar.
    const Vec3 leftGrip = rider.leftIkTarget->transform().localPosition();
    const Vec3 rightGrip = rider.rightIkTarget->transform().localPosition();
    // The hand lies two levels below the arm's object: for the left arm, ElbowLeft and then
    // HandLeft.
    const auto handOf = [](engine::IkArm& arm, const char* side) {
      return arm.gameObject().transform().find(std::string("Elbow") + side)->find(std::string("Hand") + side);
    };
    engine::Transform* leftHand = handOf(*rider.leftArm, "Left");
    engine::Transform* rightHand = handOf(*rider.rightArm, "Right");
    ASSERT_TRUE(leftHand && rightHand);
    // Checking after each frame, and not only at full lock, catches a hand that trails the turning
    // bar and catches up once it stops.
    for (int frame = 1; frame <= 15; ++frame) {
      w.world.frames(1);
      // The distances and the final angle mean something only while the input is held; if the
      // steering eased back, the bar would not reach -30 in these frames.
      ASSERT_EQ(Gamecontrol::Steerinput, -1.0f);
      EXPECT_LT(glm::distance(leftHand->position(), rider.leftIkTarget->transform().position()), 1e-3f) << frame;
      EXPECT_LT(glm::distance(rightHand->position(), rider.rightIkTarget->transform().position()), 1e-3f) << frame;
    }
    EXPECT_NEAR(rider.steerangle, -30.0f, 0.01f);
    // Taking rider.rot out leaves only the turn itself, whatever tilt the bar has when it is
    // straight.
    const engine::Quat turn = glm::inverse(rider.rot) * rider.Steeringobj->transform().localRotation();
    // The angle carries no direction: 30 degrees to the right would pass here too. The check on x
    // below tells left from right.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.0f, 0.01f);
    EXPECT_LT((turn * engine::kForward).x, 0.0f) << "turned to the left";
    // Exact equality is meant. The hands must have reached the targets by moving the arms, not by
    // the targets being shifted towards the hands.
    EXPECT_EQ(rider.leftIkTarget->transform().localPosition(), leftGrip) << "the targets ride on the bar";
    EXPECT_EQ(rider.rightIkTarget->transform().localPosition(), rightGrip);
    // BikeWorld's constructor does not reset this flag, so left on it would carry over into later
    // tests.
    Gamecontrol::Leftlean = false;
  }
  Gamecontrol::Steerinput = 0.0f;
}

}  // namespace
