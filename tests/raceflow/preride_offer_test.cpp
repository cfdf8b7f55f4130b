/*
 * Checks which offer, if any, comes up before a given ride of a run, and what the booster video
 * does when watched to the end or closed early. OfferRide sets up the ad service and ad components
 * and lets them run before startRide, because an offer depends on a video being ready by then.
 */
#include <gtest/gtest.h>

#include <string>

#include "monetisation/AdController.h"
#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/ServiceHooks.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "raceflow/FlowFixture.h"
#include "ride/Gamecontrol.h"

namespace {

// A ride of the game's flow with the run's ad objects and three local networks beside it.
struct OfferRide : testing_support::FlowRide {
  explicit OfferRide(const std::string& networks = {}) {
    engine::Log::instance().setEchoToStderr(false);
    engine::ads::AdSettings s;
    std::string error;
    s.apply("all.latency=0.1,all.rewarded=1,all.interstitial=1," + networks, error);
    ads = &world.addSubsystem<engine::ads::AdService>(world, s, 9);
    engine::GameObject& o = world.createObject("AdManager");
    // Created ahead of startRide, so it has to outlive the scene loads that follow.
    o.setSurvivesSceneLoads(true);
    auto& manager = o.addComponent<AdManager>();
    manager.ConfigHost = "file:///";
    o.addComponent<CallbacksController>();
    o.addComponent<AdController>();
    world.frames(2);
    world.seconds(0.5);  // the networks load their first videos
  }
  // The hooks and the log's echo setting are shared by the whole process, so they are put back for
  // the tests that run next.
  ~OfferRide() {
    ServiceHooks::clear();
    engine::Log::instance().setEchoToStderr(true);
  }
  const std::string offered() {
    if (shown(PopupManager::_instance->doubleCoinsPopup)) return "double coins";
    if (shown(PopupManager::_instance->boosterPopup)) return "booster";
    return "";
  }
  engine::ads::AdService* ads = nullptr;
};

struct RideCase {
  int ride;  // of the run, from 1
  const char* networks;
  const char* offer;
};

class PreRideOffer : public ::testing::TestWithParam<RideCase> {};

TEST_P(PreRideOffer, ComesBeforeEveryThirdRideWhenAVideoIsReady) {
  OfferRide r(GetParam().networks);
  // The counter holds the rides already made, so ride 3 is set up with 2.
  UIcontrol::Nooftimesintogame = GetParam().ride - 1;
  r.startRide();
  r.seconds(0.1);
  EXPECT_EQ(r.offered(), GetParam().offer);
  EXPECT_EQ(PopupManager::_instance->isShowingPopup, !std::string(GetParam().offer).empty());
}

// The offers alternate: double coins before ride 3, booster before 6, double coins before 9. The
// last case is ride 3 again with all.fill=0, which leaves no offer.
INSTANTIATE_TEST_SUITE_P(Rides, PreRideOffer,
                         ::testing::Values(RideCase{1, "", ""}, RideCase{2, "", ""}, RideCase{3, "", "double coins"},
                                           RideCase{4, "", ""}, RideCase{6, "", "booster"},
                                           RideCase{9, "", "double coins"}, RideCase{3, "all.fill=0", ""}));

// A plain TEST can share this suite name because the parameterised cases run as
// Rides/PreRideOffer.
TEST(PreRideOffer, TheBoosterVideoWatchedFillsTheChargeAndStartsTheCountdown) {
  for (const bool watched : {true, false}) {
    OfferRide r;
    UIcontrol::Nooftimesintogame = 5;  // the sixth ride: the booster offer
    r.startRide();
    r.seconds(0.1);
    ASSERT_EQ(r.offered(), "booster");
    ASSERT_TRUE(r.click("WatchVideo"));
    r.seconds(0.2);
    ASSERT_TRUE(r.ads->screenUp());
    // Left alone, the video finishes within the next 1.5 s and the charge reaches 100; closed
    // here, it stays at 0.
    if (!watched) r.ads->closeByViewer();
    r.seconds(1.5);
    ASSERT_TRUE(Gamecontrol::Obj);
    EXPECT_FLOAT_EQ(Gamecontrol::Obj->Boostercount, watched ? 100.0f : 0.0f);
    // Unwatched, the offer stays for the player to close; the countdown waits for it.
    EXPECT_EQ(r.offered(), watched ? "" : "booster");
    EXPECT_EQ(PopupManager::_instance->isShowingPopup, !watched);
  }
}

}  // namespace
