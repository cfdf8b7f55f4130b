/*
 * Starts whole rides by name on the game's content and checks the road, the look and the modes
 * they lead to. A world gets the engine installed first, then the content registered, and only
 * then startRide, which returns whether it accepted the name. The chosen modes end up in statics
 * of Menupage and UIcontrol that outlive the world, so several tests switch modes off again at
 * their end.
 */
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "content/Content.h"
#include "content/RideStart.h"
#include "menus/Menupage.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"
#include "support/TestWorld.h"
#include "world/AIvehilcecontrol.h"
#include "world/Loopcontrol.h"

using testing_support::TestWorld;

namespace {

struct Ride {
  TestWorld world;
  explicit Ride(const char* name, std::uint64_t seed = 7) {
    Gamecontrol::Intronow = true;
    Gamecontrol::Gamestopnow = false;
    // Seeded before anything is installed or started, so draws from this source repeat from run to
    // run.
    world.random().setSeed(seed);
    app::installEngine(world, true);
    content::registerAll(world);
    EXPECT_TRUE(content::startRide(world, name)) << name;
  }
  // True when a ray straight down from above the bike meets the road surface.
  bool overRoad() {
    const engine::Vec3 at = Gamecontrol::Obj->transform().position();
    // From inside the bike's own box, which a ray never reports.
    auto hit = engine::PhysicsWorld::of(world)->raycast(at + engine::Vec3(0, 0.3f, 0), {0, -1, 0}, 10.0f);
    if (!(hit && hit->gameObject && hit->gameObject->compareTag("Base")))
      std::fprintf(stderr, "at %f %f %f hit %s\n", at.x, at.y, at.z, hit && hit->gameObject ? hit->gameObject->name().c_str() : "-");
    return hit && hit->gameObject && hit->gameObject->compareTag("Base");
  }
};

}  // namespace

TEST(RideContent, TwentyMinutesAtFullThrottleNeverRunOutOfRoad) {
  engine::LogCapture log;
  Ride ride("free");
  // A straight ride through traffic would end at the first vehicle; this one is about the road.
  AIvehilcecontrol::Obj->gameObject().setActive(false);
  ride.world.frames(2);
  Gamecontrol::Accel = true;  // the throttle button held all the way
  int seconds = 0;
  // One check per 60 frames; the assertion ends the test at the first gap, so its message gives
  // the second and the place.
  for (; seconds < 20 * 60; ++seconds) {
    ride.world.frames(60);
    ASSERT_TRUE(ride.overRoad()) << "off the road after " << seconds << " s at z "
                                 << Gamecontrol::Obj->transform().position().z;
  }
  Gamecontrol::Accel = false;
  // 1200 s at 50 units a second is 60000 units, or 15000 in distance units; the bound leaves 1000
  // for getting up to speed.
  EXPECT_GT(Gamecontrol::Travelleddistance, 14000.0f);  // 50 units a second, 4 units a distance unit
  // The pop-up check is an error-level line on purpose; nothing else may be.
  for (const auto& line : log.lines()) {
    if (line.text == "is popup showing : False") continue;
    EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
  }
}

TEST(RideContent, EveryRideStartsStraightAndNightRidesTakeTheNightSky) {
  Ride night("night");
  night.world.frames(2);
  ASSERT_TRUE(UIcontrol::Obj);
  // Without this an empty list would let the loop below pass with nothing checked.
  EXPECT_FALSE(UIcontrol::Obj->allMaterials.empty());
  for (const auto& m : UIcontrol::Obj->allMaterials) EXPECT_EQ(m->getVector("_QOffset"), engine::Vec4(0.0f));
  auto* renderer = night.world.subsystem<engine::Renderer>();
  EXPECT_EQ(renderer->settings().fog.colour, UIcontrol::Obj->Nightfogcolor);
  EXPECT_TRUE(Menupage::Nightmode);
  Menupage::Nightmode = false;
}

TEST(RideContent, RideNamesSetTheModesOrAreRefused) {
  TestWorld world;
  app::installEngine(world, true);
  content::registerAll(world);
  EXPECT_TRUE(content::startRide(world, "mission 6"));
  EXPECT_TRUE(Menupage::Missionmode);
  EXPECT_TRUE(Menupage::Checkistwoway);
  // Names count missions from 1 and the index from 0, so mission 6 is 5.
  EXPECT_EQ(UIcontrol::Missionnumber, 5);
  EXPECT_TRUE(content::startRide(world, "mission 5"));
  EXPECT_FALSE(Menupage::Checkistwoway);
  EXPECT_TRUE(content::startRide(world, "race"));
  EXPECT_TRUE(Menupage::IsMultiplayer);
  EXPECT_FALSE(Menupage::Missionmode);
  // A name must fit as a whole: "races" is refused though it begins with the valid "race", and
  // "mission" needs its number.
  for (const char* bad : {"mission 0", "mission 16", "mission", "races", ""})
    EXPECT_FALSE(content::startRide(world, bad)) << bad;
  Menupage::Missionmode = Menupage::IsMultiplayer = false;
}

TEST(RideContent, RacesDrawNightAndTwoWayTrafficAsTheRaceButtonDoes) {
  TestWorld world;
  app::installEngine(world, true);
  content::registerAll(world);
  int nights = 0, twoWays = 0;
  constexpr int kRaces = 120;
  for (int i = 0; i < kRaces; ++i) {
    ASSERT_TRUE(content::startRide(world, "race"));
    nights += Menupage::Nightmode;
    twoWays += Menupage::Checkistwoway;
  }
  // Of 120 races about 72 should be at night; the tolerance of 0.12 lets 58 to 85 pass, some 2.7
  // standard deviations either way, so chance alone seldom fails it.
  EXPECT_NEAR(nights / double(kRaces), 59.0 / 99.0, 0.12);
  EXPECT_NEAR(twoWays / double(kRaces), 5.0 / 9.0, 0.12);
  Menupage::IsMultiplayer = Menupage::Nightmode = Menupage::Checkistwoway = false;
}
