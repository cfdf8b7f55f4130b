/*
 * These tests drive simulated ad networks through a whole ad: settings text is parsed, a network
 * is initialised and loaded, time is stepped forward, and the ad is shown and closed. NetworkWorld
 * builds the engine and an AdService with known timings, and records what the networks raise as
 * short strings that the tests compare in order. Nothing happens until the world's time is
 * advanced, so each wait is chosen to fall just before or after a configured latency or ad length.
 * The later tests check what the networks share: one screen, the game clock, the master volume and
 * the listener list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdService.h"
#include "platform/audio/Audio.h"
#include "platform/store/Prefs.h"
#include "support/TestWorld.h"

using engine::ads::AdEvent;
using engine::ads::AdEventType;
using engine::ads::AdKind;
using engine::ads::AdNetwork;
using engine::ads::AdService;
using engine::ads::AdSettings;
using engine::ads::PlacementResult;

namespace {

// ------------------------------------------------------------------ settings

struct ItemsCase {
  const char* items;
  // False when some item is refused; apply must then also have filled the error string.
  bool ok;
  // Expected fills after apply, checked for refused text too; 1.0 is the value when nothing has
  // set it.
  double admobFill, vantorFill;
};

class AdSettingsItems : public ::testing::TestWithParam<ItemsCase> {};

// Indexes 0 and 2 are where admob and vantor sit in the networks array, so reordering it would
// break these checks.
TEST_P(AdSettingsItems, ApplyNetworkKeyValueItems) {
  AdSettings s;
  std::string error;
  EXPECT_EQ(s.apply(GetParam().items, error), GetParam().ok) << error;
  EXPECT_EQ(error.empty(), GetParam().ok);
  EXPECT_DOUBLE_EQ(s.networks[0].fill, GetParam().admobFill);
  EXPECT_DOUBLE_EQ(s.networks[2].fill, GetParam().vantorFill);
}

// Items take effect from left to right: "all.fill=0,vantor.fill=1" leaves admob at 0 and vantor at
// 1. A bad item does not undo earlier ones, so "admob.fill=0,unity.fill=0" fails yet admob stays
// at 0, while the out-of-range "admob.fill=2" leaves 1.0 in place.
INSTANTIATE_TEST_SUITE_P(Items, AdSettingsItems,
                         ::testing::Values(ItemsCase{"admob.fill=0.5", true, 0.5, 1.0},
                                           ItemsCase{"all.fill=0,vantor.fill=1", true, 0.0, 1.0},
                                           ItemsCase{" admob.fill = 0.25 # a comment, with a comma\n", true, 0.25, 1.0},
                                           ItemsCase{"admob.fill=2", false, 1.0, 1.0},
                                           ItemsCase{"admob.fill=0,unity.fill=0", false, 0.0, 1.0},
                                           ItemsCase{"admob.colour=red", false, 1.0, 1.0},
                                           ItemsCase{"fill=0", false, 1.0, 1.0}));

// ------------------------------------------------------------------ the networks

struct NetworkWorld {
  explicit NetworkWorld(const std::string& items = {}) {
    world.setPrefs(engine::Prefs::inMemory());
    app::installEngine(world, true);
    AdSettings s;
    std::string error;
    // The baseline goes in first so that a test's own items override it. Errors are not checked
    // here, so a mistyped item shows up only as a test running with other settings than intended.
    s.apply("all.latency=0.5,all.interstitial=4,all.rewarded=2", error);
    s.apply(items, error);
    service = &world.addSubsystem<AdService>(world, s, 3);
    // The index is captured by value because the listener outlives the loop. The listener also
    // holds this, so a NetworkWorld has to stay where it was built.
    for (std::size_t i = 0; i < 3; ++i)
      service->network(static_cast<AdService::Index>(i)).addListener([this, i](const AdEvent& e) {
        events.push_back(std::string(AdSettings::kNames[i]) + ":" + name(e));
      });
  }
  static std::string name(const AdEvent& e) {
    // Indexed by the numeric value of the event type, so the order here must follow the enum's.
    static const char* const kNames[] = {"Loaded", "LoadFailed",      "Opened",        "Started",
                                         "Rewarded", "Ended",         "Closed",        "LeftApplication",
                                         "ShowSucceeded", "ShowFailed", "Clicked",     "AvailabilityChanged"};
    return std::string(e.kind == AdKind::Rewarded ? "R." : "I.") + kNames[static_cast<int>(e.type)];
  }
  testing_support::TestWorld world;
  AdService* service = nullptr;
  std::vector<std::string> events;
};

// With a latency of 0.5 s, the load is still pending at 0.45 s and has ended at 0.55 s. The fill
// alone decides the outcome: 1 gives Loaded, 0 gives LoadFailed.
TEST(AdNetwork, ALoadEndsAfterItsLatencyByTheFillDraw) {
  for (const bool fills : {true, false}) {
    NetworkWorld w(fills ? "" : "admob.fill=0");
    AdNetwork& admob = w.service->admob();
    admob.initialise("app");
    admob.load(AdKind::Rewarded);
    w.world.seconds(0.45);
    EXPECT_TRUE(admob.isLoading(AdKind::Rewarded));
    EXPECT_TRUE(w.events.empty());
    w.world.seconds(0.1);
    EXPECT_EQ(admob.isLoaded(AdKind::Rewarded), fills);
    EXPECT_EQ(w.events, std::vector<std::string>{fills ? "admob:R.Loaded" : "admob:R.LoadFailed"});
  }
}

struct ShowCase {
  const char* name;
  AdService::Index network;
  AdKind kind;
  // The viewer closes the ad half a second in, before the 2 s rewarded video has run out.
  bool closedEarly;
  std::vector<std::string> events;  // from the show on
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ShowCase's namespace;
// failures then print the case name instead of raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class AdShowEvents : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdShowEvents, EachNetworkRaisesItsOwnEvents) {
  const ShowCase& c = GetParam();
  NetworkWorld w;
  AdNetwork& n = w.service->network(c.network);
  // ironSource is initialised once for each kind of ad, the others once for both.
  if (c.network == AdService::kIronSource) {
    n.initialise("key", AdKind::Rewarded);
    n.initialise("key", AdKind::Interstitial);
  } else {
    n.initialise("id");
  }
  if (n.style() == AdNetwork::Style::AdMob && c.kind == AdKind::Interstitial) n.createInterstitial("unit");
  n.load(c.kind);
  w.world.seconds(1.0);
  // Drops the events of loading, so the expected lists begin at the show.
  w.events.clear();
  std::vector<std::string> results;
  // Vantor answers through a callback. Its outcome is appended after the recorded events below, so
  // an expected list holding only a result also proves that no listener event was raised.
  if (n.style() == AdNetwork::Style::Vantor) {
    n.showPlacement(c.kind == AdKind::Rewarded ? "rewardedVideo" : "", [&](PlacementResult r) {
      results.push_back(r == PlacementResult::Finished ? "Finished" : r == PlacementResult::Skipped ? "Skipped" : "Failed");
    });
  } else {
    ASSERT_TRUE(n.show(c.kind));
  }
  w.world.seconds(0.5);
  EXPECT_TRUE(w.service->screenUp());
  if (c.closedEarly) w.service->closeByViewer();
  // Makes 5 s since the show, enough for the 4 s interstitial as well as the 2 s video to end
  // unaided.
  w.world.seconds(4.5);
  EXPECT_FALSE(w.service->screenUp());
  for (const auto& r : results) w.events.push_back("result:" + r);
  EXPECT_EQ(w.events, c.events);
}

// An early close costs the viewer the Rewarded event, or turns Finished into Skipped. ironSource
// also reports AvailabilityChanged twice for a video, after it starts and after it closes. The
// case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Styles, AdShowEvents,
    ::testing::Values(
        ShowCase{"admobInterstitial", AdService::kAdMob, AdKind::Interstitial, false, {"admob:I.Opened", "admob:I.Closed"}},
        ShowCase{"admobRewardedWatched", AdService::kAdMob, AdKind::Rewarded, false,
                 {"admob:R.Opened", "admob:R.Started", "admob:R.Rewarded", "admob:R.Closed"}},
        ShowCase{"admobRewardedClosedEarly", AdService::kAdMob, AdKind::Rewarded, true,
                 {"admob:R.Opened", "admob:R.Started", "admob:R.Closed"}},
        ShowCase{"ironSourceInterstitial", AdService::kIronSource, AdKind::Interstitial, false,
                 {"ironsource:I.Opened", "ironsource:I.ShowSucceeded", "ironsource:I.Closed"}},
        ShowCase{"ironSourceRewardedWatched", AdService::kIronSource, AdKind::Rewarded, false,
                 {"ironsource:R.Opened", "ironsource:R.Started", "ironsource:R.AvailabilityChanged",
                  "ironsource:R.Ended", "ironsource:R.Rewarded", "ironsource:R.Closed",
                  "ironsource:R.AvailabilityChanged"}},
        ShowCase{"ironSourceRewardedClosedEarly", AdService::kIronSource, AdKind::Rewarded, true,
                 {"ironsource:R.Opened", "ironsource:R.Started", "ironsource:R.AvailabilityChanged",
                  "ironsource:R.Closed", "ironsource:R.AvailabilityChanged"}},
        ShowCase{"vantorRewardedWatched", AdService::kVantor, AdKind::Rewarded, false, {"result:Finished"}},
        ShowCase{"vantorRewardedClosedEarly", AdService::kVantor, AdKind::Rewarded, true, {"result:Skipped"}},
        ShowCase{"vantorInterstitial", AdService::kVantor, AdKind::Interstitial, false, {"result:Finished"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdNetwork, AShowThatFailsReportsItInTheNetworksOwnWay) {
  NetworkWorld w("all.showfail=1");
  AdNetwork& iron = w.service->ironSource();
  iron.initialise("key", AdKind::Rewarded);
  AdNetwork& vantor = w.service->vantor();
  vantor.initialise("game");
  w.world.seconds(1.0);
  w.events.clear();
  // show still returns true: the failure arrives later, as an event here and as the callback's
  // result for Vantor. No load call was needed, since initialising for rewarded ads and waiting
  // past the latency was enough.
  ASSERT_TRUE(iron.show(AdKind::Rewarded));
  std::vector<PlacementResult> results;
  vantor.showPlacement("rewardedVideo", [&](PlacementResult r) { results.push_back(r); });
  w.world.seconds(0.3);
  EXPECT_FALSE(w.service->screenUp());
  EXPECT_EQ(w.events, std::vector<std::string>{"ironsource:R.ShowFailed"});
  EXPECT_EQ(results, std::vector<PlacementResult>{PlacementResult::Failed});
}

TEST(AdService, AnAdStopsTheGameAndLowersItsSoundUntilItCloses) {
  NetworkWorld w;
  auto* audio = w.world.subsystem<engine::Audio>();
  ASSERT_NE(audio, nullptr);
  audio->setMasterVolume(0.8f);
  w.world.clock().setTimeScale(1.0f);
  AdNetwork& iron = w.service->ironSource();
  iron.initialise("key", AdKind::Rewarded);
  w.world.seconds(1.0);
  ASSERT_TRUE(iron.show(AdKind::Rewarded));
  w.world.frames(1);
  // Read one frame after the show, when the ad already holds the game; from here the game clock
  // must stand still while the world keeps stepping.
  const double gameTime = w.world.clock().time();
  w.world.seconds(1.0);
  EXPECT_DOUBLE_EQ(w.world.clock().time(), gameTime);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.8f * AdService::kDuckedVolume);
  // Another network's ad meanwhile fails: one screen at a time.
  AdNetwork& admob = w.service->admob();
  // This load completes although the game clock is stopped, so latency does not depend on game
  // time.
  admob.initialise("app");
  admob.load(AdKind::Rewarded);
  w.world.seconds(0.6);
  ASSERT_TRUE(admob.show(AdKind::Rewarded));
  EXPECT_EQ(w.service->showingNetwork(), &iron);
  // Carries the 2 s video past its end. The volume must return to the 0.8 set before the ad, not
  // to full.
  w.world.seconds(1.5);
  EXPECT_FALSE(w.service->screenUp());
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.8f);
  EXPECT_GT(w.world.clock().time(), gameTime);
}

TEST(AdScreen, AnInterstitialCanBeClosedOnlyAfterAFewSecondsAVideoAtOnce) {
  for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    // Ten-second ads cannot run out by themselves during the checks, so a closed screen is the
    // work of CloseAd.
    NetworkWorld w("all.rewarded=10,all.interstitial=10");
    AdNetwork& admob = w.service->admob();
    admob.initialise("app");
    if (kind == AdKind::Interstitial) admob.createInterstitial("unit");
    admob.load(kind);
    w.world.seconds(0.6);
    ASSERT_TRUE(admob.show(kind));
    w.world.frames(1);
    auto* screen = w.world.findComponent<engine::ads::AdScreen>();
    ASSERT_NE(screen, nullptr);
    auto* close = w.world.findObject("Ad close");
    EXPECT_EQ(close != nullptr, kind == AdKind::Rewarded);
    // For an interstitial this comes too early and must be ignored, even though it is called
    // directly rather than through the button, which does not exist yet.
    screen->CloseAd();
    w.world.frames(1);
    EXPECT_EQ(w.service->screenUp(), kind == AdKind::Interstitial);
    if (kind == AdKind::Interstitial) {
      w.world.seconds(engine::ads::AdScreen::kCloseAfter);
      ASSERT_NE(w.world.findObject("Ad close"), nullptr);
      screen->CloseAd();
      w.world.frames(1);
      EXPECT_FALSE(w.service->screenUp());
    }
  }
}

// The newest listener takes events instead of the older ones, not alongside them: R.Loaded reaches
// only twin, and once that is removed I.Loaded goes to the listener NetworkWorld added.
TEST(AdNetwork, EventsGoToTheNewestListenerUntilItIsRemoved) {
  NetworkWorld w;
  AdNetwork& admob = w.service->admob();
  admob.initialise("app");
  std::vector<std::string> twin;
  const int id = admob.addListener([&](const AdEvent& e) { twin.push_back(NetworkWorld::name(e)); });
  admob.load(AdKind::Rewarded);
  w.world.seconds(0.6);
  admob.removeListener(id);
  admob.createInterstitial("unit");
  admob.load(AdKind::Interstitial);
  w.world.seconds(0.6);
  EXPECT_EQ(twin, std::vector<std::string>{"R.Loaded"});
  EXPECT_EQ(w.events, std::vector<std::string>{"admob:I.Loaded"});
}

}  // namespace
