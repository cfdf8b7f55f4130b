// A ride nothing draws (the headless game) leaves out what only poses the looks: the coins'
// spin and the rider's arms. The ride itself must not notice, and a picture taken afterwards
// must show the looks where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/Autopilot.h"
#include "app/EngineSetup.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "content/RideStart.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Animator.h"
#include "platform/tween/IkArm.h"
#include "platform/render/Camera.h"
#include "ride/Camfollow.h"
#include "ride/Gamecontrol.h"
#include "ride/hands.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// The autopilot at the buttons of a seeded ride, as `lanesplit --headless --autopilot` rides it.
struct AutopilotRide {
  TestWorld world;
  // The order matters: the static ride flags, the seed and the drawn switch are set before
  // anything is installed or started, so two rides differ only in what the arguments say. The
  // flags are static and keep what an earlier ride left, hence each is set afresh.
  AutopilotRide(const char* name, std::uint64_t seed, bool shielded, bool drawn) {
    Gamecontrol::Intronow = true;
    Gamecontrol::Gamestopnow = false;
    Gamecontrol::Shieldedride = shielded;
    Gamecontrol::Steerinput = 0.0f;
    world.random().setSeed(seed);
    world.setDrawn(drawn);
    app::installEngine(world, true);
    content::registerAll(world);
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(content::startRide(world, name)) << name;
    world.createObject("Autopilot").addComponent<app::Autopilot>();
  }
  // Shieldedride is static, so without this a shielded ride would protect the riders of later
  // tests.
  ~AutopilotRide() { Gamecontrol::Shieldedride = false; }
};

// Plain values copied out of a ride, so that they can be compared after its world is gone.
struct Outcome {
  engine::Vec3 bikeAt{0.0f};
  engine::Quat bikeTurn{1.0f, 0.0f, 0.0f, 0.0f};
  app::RideFigures figures;
};

// Runs a whole ride and tears it down before returning, so two calls never have rides alive
// together. If there is no Gamecontrol::Obj at the end, the pose stays at the origin with no turn.
Outcome ride(const char* name, std::uint64_t seed, bool shielded, bool drawn, double seconds) {
  AutopilotRide r(name, seed, shielded, drawn);
  r.world.seconds(seconds);
  Outcome o;
  if (Gamecontrol::Obj) {
    o.bikeAt = Gamecontrol::Obj->transform().position();
    o.bikeTurn = Gamecontrol::Obj->transform().rotation();
  }
  o.figures = app::RideFigures::current();
  return o;
}

// Stricter than comparing with ==: 0.0 and -0.0 count as different, and there is no tolerance, so
// the smallest drift between two rides shows.
bool sameBits(const float* a, const float* b, std::size_t n) { return std::memcmp(a, b, n * sizeof(float)) == 0; }

struct RideCase {
  const char* ride;
  std::uint64_t seed;
  bool shielded;
};

class UndrawnRide : public testing::TestWithParam<RideCase> {};

// Rides the same case twice for 60 simulated seconds, drawn and then undrawn, and wants the same
// pose bit for bit and the same figures. Anything that poses looks must therefore neither draw
// from the ride's random numbers nor feed back into its physics.
TEST_P(UndrawnRide, RidesExactlyAsADrawnOne) {
  const RideCase& c = GetParam();
  const Outcome drawn = ride(c.ride, c.seed, c.shielded, true, 60.0);
  const Outcome undrawn = ride(c.ride, c.seed, c.shielded, false, 60.0);
  const app::RideFigures& a = drawn.figures;
  const app::RideFigures& b = undrawn.figures;
  // Two rides that both stood still would also agree, so the ride has to have met something.
  EXPECT_GT(a.overtakes + a.coins, 0) << "a ride that meets nothing shows nothing";
  EXPECT_TRUE(sameBits(&drawn.bikeAt.x, &undrawn.bikeAt.x, 3)) << drawn.bikeAt.z << " against " << undrawn.bikeAt.z;
  // Reads four floats in a row starting at x, so it relies on x being the first of the
  // quaternion's components in memory.
  EXPECT_TRUE(sameBits(&drawn.bikeTurn.x, &undrawn.bikeTurn.x, 4));
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.coins, b.coins);
  EXPECT_EQ(a.overtakes, b.overtakes);
  EXPECT_EQ(a.crashes, b.crashes);
  EXPECT_EQ(a.boosts, b.boosts);
  EXPECT_EQ(a.magnets, b.magnets);
  EXPECT_EQ(a.vehiclesInstantiated, b.vehiclesInstantiated);
}

INSTANTIATE_TEST_SUITE_P(Rides, UndrawnRide,
                         testing::Values(RideCase{"twoway", 3, true}, RideCase{"twoway", 5, false},
                                         RideCase{"free", 2, false}));

// The turns of every spinning look, in the world's order.
std::vector<engine::Quat> spins(TestWorld& world) {
  // Two worlds built in the same way list their animators in the same order, which is what lets
  // the results be compared entry by entry.
  std::vector<engine::Quat> turns;
  world.forEachComponent<engine::Animator>([&](engine::Animator& a) {
    if (a.currentState() != "Spin") return;
    const engine::Transform* turn = a.gameObject().transform().find("Spin");
    EXPECT_NE(turn, nullptr) << a.gameObject().name();
    if (turn) turns.push_back(turn->localRotation());
  });
  return turns;
}

// The local poses of the bar, the grips and the rider, and the camera's pose: only the looks
// follow them.
std::vector<engine::Quat> riderPoses() {
  // Reads the ride that is alive now, through the static objects, so it must be called before that
  // ride is destroyed. Without a grip it records a failure and returns an empty list.
  std::vector<engine::Quat> poses;
  const hands* grip = Gamecontrol::Obj ? Gamecontrol::Obj->gameObject().getComponentInChildren<hands>() : nullptr;
  EXPECT_TRUE(grip && grip->Steeringobj && grip->leftIkTarget && grip->rightIkTarget);
  if (!grip) return poses;
  for (const engine::GameObject* o : {grip->Steeringobj.get(), grip->leftIkTarget.get(), grip->rightIkTarget.get(),
                                      &grip->gameObject()}) {
    const engine::Vec3 at = o->transform().localPosition();
    poses.push_back(o->transform().localRotation());
    // A position travels as a quaternion with w = 0, so one list holds both kinds: (1, 2, 3)
    // becomes Quat(0, 1, 2, 3). Each object gives two entries.
    poses.push_back(engine::Quat(0.0f, at.x, at.y, at.z));
  }
  if (Camfollow::Obj && Camfollow::Obj->_Camobj) {
    // The lens is taken in world space, unlike the local poses above, so it also shows whether the
    // camera has kept up with the bike.
    const engine::Transform& lens = Camfollow::Obj->_Camobj->transform();
    const engine::Vec3 at = lens.position();
    poses.push_back(lens.rotation());
    poses.push_back(engine::Quat(0.0f, at.x, at.y, at.z));
  }
  return poses;
}

// The first drawn frame after an undrawn stretch shows each spinning look as a ride drawn all
// along does, the bar, grips and rider as well, and both hands on the grips of a bar that has
// turned meanwhile.
TEST(UndrawnRideLooks, TheFirstDrawnFrameCatchesUp) {
  constexpr double kUndrawn = 20.0;
  std::vector<engine::Quat> drawnAllAlong;
  std::vector<engine::Quat> drawnRider;
  {
    // The reference ride lives in its own block, because both rides use the same static state and
    // this one has to end before the next begins.
    AutopilotRide r("twoway", 3, true, true);
    r.world.seconds(kUndrawn);
    r.world.frames(1);
    drawnAllAlong = spins(r.world);
    drawnRider = riderPoses();
  }
  ASSERT_FALSE(drawnAllAlong.empty());
  // At least one look must have left its starting turn, or the comparison further down would prove
  // nothing.
  EXPECT_NE(std::count(drawnAllAlong.begin(), drawnAllAlong.end(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)),
            static_cast<std::ptrdiff_t>(drawnAllAlong.size()))
      << "drawn, the looks spin";

  AutopilotRide r("twoway", 3, true, false);
  // The same 20 seconds as the reference; the single frame after setDrawn then brings both rides
  // to the same moment.
  r.world.seconds(kUndrawn);
  for (const engine::Quat& turn : spins(r.world))
    EXPECT_EQ(turn, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)) << "posed while nothing draws";
  const hands* grip = Gamecontrol::Obj ? Gamecontrol::Obj->gameObject().getComponentInChildren<hands>() : nullptr;
  ASSERT_TRUE(grip && grip->leftArm && grip->rightArm);
  // The steering angle moves on even undrawn, so the arms have a real change to catch up with.
  EXPECT_NE(grip->steerangle, 0.0f) << "the bar has turned";
  std::vector<engine::ParticleEffect*> emitting;
  r.world.forEachComponent<engine::ParticleEffect>([&](engine::ParticleEffect& e) {
    EXPECT_TRUE(e.particles().empty()) << e.gameObject().name();
    // Remembered by pointer and looked at again 31 frames later, so these effects have to live
    // that long.
    if (e.isEmitting()) emitting.push_back(&e);
  });
  EXPECT_FALSE(emitting.empty()) << "an effect plays on, unseen";

  r.world.setDrawn(true);
  r.world.frames(1);
  EXPECT_EQ(spins(r.world), drawnAllAlong);
  EXPECT_EQ(riderPoses(), drawnRider) << "the bar, the grips, the rider and the lens as in a ride drawn all along";
  // Walks from the arm to its hand by name, for "Left" through ElbowLeft to HandLeft.
  const auto handOf = [](const engine::IkArm& arm, const char* side) {
    return arm.gameObject().transform().find(std::string("Elbow") + side)->find(std::string("Hand") + side);
  };
  EXPECT_LT(glm::distance(handOf(*grip->leftArm, "Left")->position(), grip->leftIkTarget->transform().position()), 1e-3f);
  EXPECT_LT(glm::distance(handOf(*grip->rightArm, "Right")->position(), grip->rightIkTarget->transform().position()),
            1e-3f);
  // Particles are not expected in the first drawn frame; the effects get 30 more frames to put
  // some out.
  r.world.frames(30);
  for (const engine::ParticleEffect* e : emitting) EXPECT_FALSE(e->particles().empty()) << e->gameObject().name();
}

}  // namespace
