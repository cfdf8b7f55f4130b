/*
 * Checks which ad network ends up on screen when the facade, or its diagnostic twin, is asked for
 * an ad, and what the game hears afterwards. Tables pair the networks that have ads with an entry
 * operation, the expected network and a log line or notice that proves which path ran. Each test
 * builds its own AdWorld, requests the ads it needs, lets simulated time pass for loading, and
 * only then shows one. The remaining tests cover load retries, refusal of a second video, failed
 * shows and the handover of network events between facade and twin.
 */
#include <gtest/gtest.h>

#include <string>

#include "monetisation/AdWorld.h"
#include "monetisation/AdsDisplayCheck.h"
#include "platform/host/Notice.h"

using ad_test::AdWorld;

namespace {

// What each network has ready before the facade is asked; the flags the scheduler sets.
struct Ready {
  // The first three become fill settings of the simulated networks. vantorEnabled is a flag on the
  // facade instead, so Vantor can have an ad and still not be allowed to stand in for another
  // network.
  bool admob = false;
  bool ironSource = false;
  bool vantor = false;
  bool vantorEnabled = false;
  bool vantorShowFails = false;
};

// Builds the settings text for AdWorld. With only vantor and vantorShowFails set it gives
// "admob.fill=0,ironsource.fill=0,vantor.fill=1,vantor.showfail=1". Every fill is written out, so
// no network falls back on a default.
std::string networksFor(const Ready& r) {
  auto fill = [](bool on) { return std::string(on ? "1" : "0"); };
  return "admob.fill=" + fill(r.admob) + ",ironsource.fill=" + fill(r.ironSource) + ",vantor.fill=" +
         fill(r.vantor) + (r.vantorShowFails ? ",vantor.showfail=1" : "");
}

struct FallbackCase {
  const char* name;
  const char* entry;  // the facade's operation
  Ready ready;
  const char* shows;  // the network on screen at the end, "" for none
  const char* line;   // a line the path logs, or a notice ("notice: ...")
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class InterstitialFallback : public ::testing::TestWithParam<FallbackCase> {};

// Each case asks for one entry and checks both the network shown and the logged line. The line
// matters when nothing shows, since an empty screen alone does not tell which branch was taken.
TEST_P(InterstitialFallback, TheFirstReadyNetworkOfTheEntrysOrderShows) {
  const FallbackCase& c = GetParam();
  AdWorld ads(networksFor(c.ready));
  ads.facade->RequestAdmobInterstitial();
  ads.facade->LoadIronSourceInterstitial();
  ads.facade->IsEnableVantorInterstital = c.ready.vantorEnabled;
  // The loads need simulated time to finish; an entry called before this would find AdMob and
  // IronSource still empty.
  ads.settle();
  ASSERT_TRUE(ads.facade->callOperation(c.entry));
  ads.settle(0.3);  // a failed Vantor ad reports, and its fallback opens
  EXPECT_EQ(ads.onScreen(), c.shows);
  EXPECT_TRUE(ads.log.contains(c.line)) << c.line;
}

// The rows fix the order of each entry. AdMob and IronSource try each other first, then Vantor if
// it is enabled. ShowVantorAd shows Vantor even with the flag off, so the flag matters only when
// Vantor is the substitute. An empty Vantor shows nothing although AdMob is ready; a fallback
// follows only a Vantor ad that was started and failed, and then AdMob goes before IronSource.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialFallback,
    ::testing::Values(
        FallbackCase{"admobReady", "ShowAdmobInterstitial", {.admob = true}, "admob",
                     "---------- Show Admob Interstitial Ad call.."},
        FallbackCase{"admobEmptyIronSourceReady", "ShowAdmobInterstitial", {.ironSource = true}, "ironsource",
                     "---------- Show Irsonsource Interstitial Ad call.. as admob not ready"},
        FallbackCase{"admobEmptyVantorEnabled", "ShowAdmobInterstitial", {.vantor = true, .vantorEnabled = true},
                     "vantor", "---------- Show Vantor Interstitial Ad call.. as admob not ready"},
        FallbackCase{"admobEmptyVantorNotEnabled", "ShowAdmobInterstitial", {.vantor = true}, "",
                     "---------- Show Admob Interstitial Ad"},
        FallbackCase{"ironSourceReady", "ShowIronSourceInterstitial", {.admob = true, .ironSource = true},
                     "ironsource", "---- Show Ironsource Interstitial call"},
        FallbackCase{"ironSourceEmptyAdmobReady", "ShowIronSourceInterstitial", {.admob = true}, "admob",
                     "------ Show Admob Interstitial call as IronSource Failed"},
        FallbackCase{"ironSourceEmptyVantorEnabled", "ShowIronSourceInterstitial",
                     {.vantor = true, .vantorEnabled = true}, "vantor",
                     "------ Show Vantor Interstitial call as IronSource Failed"},
        FallbackCase{"nothingReady", "ShowIronSourceInterstitial", {.vantor = true}, "",
                     "------- Interstital ads not ready to display"},
        FallbackCase{"vantorReady", "ShowVantorAd", {.vantor = true}, "vantor",
                     "--------- Show VantorAd isRequested=False::IsReady=True"},
        FallbackCase{"vantorEmpty", "ShowVantorAd", {.admob = true}, "", "::IsReady=False"},
        FallbackCase{"vantorFailsAdmobReady", "ShowVantorAd",
                     {.admob = true, .ironSource = true, .vantor = true, .vantorShowFails = true}, "admob",
                     "--------show Admob Interstitial call as Vantor Failed"},
        FallbackCase{"vantorFailsIronSourceReady", "ShowVantorAd",
                     {.ironSource = true, .vantor = true, .vantorShowFails = true}, "ironsource",
                     "-------- Show IronSrouce Interstitial call as Vantor Failed"},
        FallbackCase{"vantorFailsNothingElse", "ShowVantorAd", {.vantor = true, .vantorShowFails = true}, "",
                     "-------- Vantor Ads Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

class RewardedFallback : public ::testing::TestWithParam<FallbackCase> {};

// The callback is set straight on the manager because the test calls the facade directly. Counting
// the calls, and not just keeping the last value, catches an outcome that is reported twice along
// a fallback path.
TEST_P(RewardedFallback, TheFirstReadyNetworkShowsAndTheOutcomeArrivesOnce) {
  const FallbackCase& c = GetParam();
  AdWorld ads(networksFor(c.ready));
  ads.facade->RequestAdmobRewardBasedVideo();
  ads.facade->IsEnableVantorReward = c.ready.vantorEnabled;
  ads.settle();
  int outcomes = 0;
  bool rewarded = false;
  ads.manager->RewardSuccessEvent = [&](bool r) {
    ++outcomes;
    rewarded = r;
  };
  ASSERT_TRUE(ads.facade->callOperation(c.entry));
  // With nothing to show the callback hears at once (a Vantor video first fails, shortly after).
  if (std::string(c.shows).empty() && std::string(c.entry) != "ShowVantorRewardedVideoAd") {
    EXPECT_EQ(outcomes, 1);
  }
  // Long enough for a failed Vantor video to report and its fallback to open, yet short enough
  // that the video is still on screen for the next check.
  ads.settle(0.3);
  EXPECT_EQ(ads.onScreen(), c.shows);
  const std::string line = c.line;
  // A line that starts with "notice: " is compared with the on-screen notice, not the log. The
  // prefix has 8 characters, so substr(8) leaves "Video not ready to display".
  if (line.rfind("notice: ", 0) == 0) {
    EXPECT_EQ(engine::Notice::current(ads.world), line.substr(8));
  } else {
    EXPECT_TRUE(ads.log.contains(line)) << line;
  }
  // The video plays to its end here, so a shown video must report true and an empty screen false.
  // Either way the in-progress flag has to be down again, or the next video would be refused.
  ads.settle(1.5);
  EXPECT_EQ(outcomes, 1);
  EXPECT_EQ(rewarded, !std::string(c.shows).empty());
  EXPECT_FALSE(ads.facade->IsRewardVideoRequested);
}

// The order differs from the interstitial table in two ways. A Vantor video with no fill does fall
// back, and it tries IronSource before AdMob: with both ready, vantorFailsIronSourceReady expects
// IronSource.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardedFallback,
    ::testing::Values(
        FallbackCase{"admobLoaded", "ShowAdmobRewardBasedVideo", {.admob = true, .ironSource = true}, "admob",
                     "---------- Show Admob RewardBased Video call.. "},
        FallbackCase{"admobEmptyIronSourceReady", "ShowAdmobRewardBasedVideo", {.ironSource = true}, "ironsource",
                     "---------- Show IronSource RewardBased Video call.. as Admob not ready "},
        FallbackCase{"admobEmptyVantorEnabled", "ShowAdmobRewardBasedVideo", {.vantor = true, .vantorEnabled = true},
                     "vantor", "---------- Show Vantor RewardBased Video call.. as Admob not ready "},
        FallbackCase{"admobNothing", "ShowAdmobRewardBasedVideo", {.vantor = true}, "",
                     "notice: Video not ready to display"},
        FallbackCase{"ironSourceReady", "ShowIronSourceRewardVideo", {.admob = true, .ironSource = true},
                     "ironsource", "---- Show IronSource RewardVideo call"},
        FallbackCase{"ironSourceEmptyAdmobLoaded", "ShowIronSourceRewardVideo", {.admob = true}, "admob",
                     "---- Show Admob RewardVideo call as IronSource Reward Failed"},
        FallbackCase{"ironSourceEmptyVantorEnabled", "ShowIronSourceRewardVideo",
                     {.vantor = true, .vantorEnabled = true}, "vantor",
                     "---- Show Vantor RewardVideo call as IronSource Reward Failed"},
        FallbackCase{"ironSourceNothing", "ShowIronSourceRewardVideo", {}, "", "notice: Video not ready to display"},
        FallbackCase{"vantorReady", "ShowVantorRewardedVideoAd", {.admob = true, .ironSource = true, .vantor = true},
                     "vantor", "--------- Show Vantor RewardBasedVideo IsVantorVideoRequested=False"},
        FallbackCase{"vantorFailsIronSourceReady", "ShowVantorRewardedVideoAd", {.admob = true, .ironSource = true},
                     "ironsource", "-------- Show IronSource Reward video call as Vantor Failed.."},
        FallbackCase{"vantorFailsAdmobLoaded", "ShowVantorRewardedVideoAd", {.admob = true}, "admob",
                     "-------- Show Admobe Reward video call as Vantor Failed.."},
        FallbackCase{"vantorFailsNothing", "ShowVantorRewardedVideoAd", {}, "", "notice: Video not ready to display"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* entry;
  const char* line;
};

class RewardedRefusal : public ::testing::TestWithParam<RefusalCase> {};

// AdMob's video is loaded beforehand, so its entry has something to show and is turned down only
// because another video is running. The final count of 1 shows that the refused request reports
// nothing and leaves the first video's callback in place.
TEST_P(RewardedRefusal, ASecondVideoIsRefusedWhileOneIsOnScreen) {
  AdWorld ads;
  ads.facade->RequestAdmobRewardBasedVideo();
  ads.settle();
  int outcomes = 0;
  ads.manager->RewardSuccessEvent = [&](bool) { ++outcomes; };
  ads.facade->ShowIronSourceRewardVideo();
  ASSERT_EQ(ads.onScreen(), "ironsource");
  // The second request must come while the first video still plays; after its close the same call
  // would be accepted.
  ads.facade->callOperation(GetParam().entry);
  EXPECT_TRUE(ads.log.contains(GetParam().line));
  EXPECT_EQ(ads.onScreen(), "ironsource");
  ads.settle(1.5);
  EXPECT_EQ(outcomes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RewardedRefusal,
    ::testing::Values(
        RefusalCase{"ShowAdmobRewardBasedVideo", "-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true"},
        RefusalCase{"ShowIronSourceRewardVideo", "-------- Show IronSource Reward is returning ISRewardVideoRequested true"},
        RefusalCase{"ShowVantorRewardedVideoAd", "-------- Show Vantor RewardVideo returning as IsRewardVideoRequested"}));

// Compares whole lines, so other messages that merely contain this text are not counted. The log
// covers the world's whole life, which makes the counts in the test below running totals.
int loadCalls(const AdWorld& ads) {
  int n = 0;
  for (const auto& l : ads.log.lines()) n += l.text == "---------- Request Admob RewardBasedVideo Load call..";
  return n;
}

// Follows the load count through a full cycle: 2 failed loads at the start, 1 that succeeds once
// the network fills, then 2 more failures after the close, 5 in all. A total of 4 would mean that
// the single retry had not become available again.
TEST(AdFacade, AnAdmobRewardedLoadThatFailsTwiceStopsUntilTheNextVideoCloses) {
  AdWorld ads("admob.fill=0");
  ads.facade->RequestAdmobRewardBasedVideo();
  ads.world.seconds(3.0);
  EXPECT_EQ(loadCalls(ads), 2) << "one immediate retry, then no more";
  // The network fills again: a requested video loads, plays and closes; loading starts afresh.
  ads.ads->applySettings(ad_test::quickNetworks());
  ads.facade->RequestAdmobRewardBasedVideo();
  ads.settle();
  ASSERT_TRUE(ads.ads->admob().isLoaded(engine::ads::AdKind::Rewarded));
  // The network is emptied after the video has loaded but before it is shown. The loaded video
  // still plays, while the load that follows its close fails and uses the retry.
  ads.ads->applySettings(ad_test::quickNetworks("admob.fill=0"));
  ads.facade->ShowAdmobRewardBasedVideo();
  ads.world.seconds(3.0);
  EXPECT_EQ(loadCalls(ads), 5) << "the next load after the close, and its one retry";
}

// No time passes between the two requests, so the second one meets a load that is still under way.
// It must log that it returns, and the load line must appear just once.
TEST(AdFacade, AnAdmobInterstitialStillLoadingIsNotRequestedAgain) {
  AdWorld ads;
  ads.facade->RequestAdmobInterstitial();
  ads.facade->RequestAdmobInterstitial();
  EXPECT_TRUE(ads.log.contains("------ Admob Ad Ready Already(interstitial) so returning"));
  int creates = 0;
  for (const auto& l : ads.log.lines()) creates += l.text == "---------- Admob RequestInterstitial Load ad call ..";
  EXPECT_EQ(creates, 1);
}

TEST(AdFacade, AFailedIronSourceShowClearsTheInProgressFlagAndReportsFalse) {
  AdWorld ads("ironsource.showfail=1");
  ads.settle();
  // The optional tells a callback that was never called (empty) from one that was called with
  // false.
  std::optional<bool> outcome;
  ads.manager->RewardSuccessEvent = [&](bool r) { outcome = r; };
  ads.facade->ShowIronSourceRewardVideo();
  ads.settle();
  EXPECT_EQ(outcome, std::optional<bool>(false));
  EXPECT_FALSE(ads.facade->IsRewardVideoRequested);
  // A later video is not refused.
  ads.ads->applySettings(ad_test::quickNetworks());
  // IronSource gets time to load again under the new settings. Without the wait the last check
  // could fail for want of a video instead of a flag left standing.
  ads.world.seconds(6.0);
  ads.facade->ShowIronSourceRewardVideo();
  EXPECT_EQ(ads.onScreen(), "ironsource");
}

// The reward must come from the video that really played. Vantor's failure alone may not settle
// the outcome, because the IronSource video that takes over later closes as watched and reports
// true.
TEST(AdFacade, AVantorVideoThatFailsPlaysTheIronSourceOneWhichReportsThroughItsOwnEvents) {
  AdWorld ads("vantor.fill=0");
  ads.settle();
  std::optional<bool> outcome;
  ads.manager->RewardSuccessEvent = [&](bool r) { outcome = r; };
  ads.facade->ShowVantorRewardedVideoAd();
  ads.settle();
  EXPECT_EQ(ads.onScreen(), "ironsource");
  ads.settle(1.5);
  EXPECT_EQ(outcome, std::optional<bool>(true));
  EXPECT_TRUE(ads.log.contains("----- IronSource Reward video Closed event IsVideoRewarded=True"));
}

}  // namespace

namespace {

struct TwinCase {
  const char* entry;
  const char* notice;
};

class DiagnosticTwin : public ::testing::TestWithParam<TwinCase> {};

TEST_P(DiagnosticTwin, ANetworkWithNothingReadySaysSoAndNoOtherStandsIn) {
  // Every other network is ready; the one asked for has nothing.
  AdWorld ads("all.fill=0");
  // The twin is created while all networks are empty, so nothing can load for it yet. The networks
  // fill afterwards, but AdMob loads only on request, which leaves it empty beside ready rivals.
  auto& twin = ads.world.createObject("AdsDisplayCheck").addComponent<AdsDisplayCheck>();
  ads.settle();
  ads.ads->applySettings(ad_test::quickNetworks());
  ads.world.seconds(6.0);
  if (std::string(GetParam().entry).find("Admob") == std::string::npos) {
    twin.RequestAdmobInterstitial();
    twin.RequestAdmobRewardBasedVideo();
    ads.settle();
  }
  ASSERT_TRUE(twin.callOperation(GetParam().entry));
  ads.settle(0.3);
  // The facade would let another network stand in here. The twin must not, since a substitute
  // would hide which network has nothing to show.
  EXPECT_EQ(ads.onScreen(), "");
  EXPECT_EQ(engine::Notice::current(ads.world), GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(Entries, DiagnosticTwin,
                         ::testing::Values(TwinCase{"ShowAdmobInterstitial", "Admob ad not ready to display"},
                                           TwinCase{"ShowAdmobRewardBasedVideo", "Admob Video not ready to display"}));

// A plain TEST may share this name, because the parameterised suite is registered with the prefix
// Entries/. The test plays one video through the twin, removes it, then plays one through the
// facade, whose flag can only clear if the close event reaches it again.
TEST(DiagnosticTwin, TakesTheNetworksEventsWhileItLivesAndHandsThemBack) {
  AdWorld ads;
  ads.settle();
  int gameOutcomes = 0;
  ads.manager->RewardSuccessEvent = [&](bool) { ++gameOutcomes; };
  {
    engine::GameObject& o = ads.world.createObject("AdsDisplayCheck");
    auto& twin = o.addComponent<AdsDisplayCheck>();
    ads.settle();
    twin.ShowIronSourceRewardVideo();
    ads.settle(1.5);
    EXPECT_FALSE(twin.IsRewardVideoRequested);
    // The references o and twin end with this block, so nothing below can touch the destroyed
    // object.
    ads.world.destroy(o);
  }
  // One frame is run so that the removal has taken effect before the instance pointers are
  // checked.
  ads.world.frames(1);
  EXPECT_FALSE(AdsDisplayCheck::instance);
  EXPECT_EQ(AdController::instance.get(), ads.facade);
  ads.world.seconds(1.0);
  ads.facade->ShowIronSourceRewardVideo();
  ads.settle(1.5);
  EXPECT_FALSE(ads.facade->IsRewardVideoRequested) << "the game's facade missed its video's close";
  EXPECT_EQ(gameOutcomes, 1);  // the twin's video reported once, through the scheduler
}

}  // namespace
