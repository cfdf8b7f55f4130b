#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::kCloseMenuAd;
using testing_support::readFile;
using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

constexpr int kWalletBefore = 300;

double number(const std::string& json, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  const std::size_t at = json.find(quoted);
  return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + quoted.size());
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The ride's rewarded videos, played through the real program: a free ride held at full
// throttle into the traffic (it crashes within a minute), the continue offer, the results.
struct RideVideos : ::testing::Test {
  TempDir dir;
  int runs = 0;

  struct Run {
    testing_support::ProgramResult program;
    std::string report;
    long long wallet = -1;
  };

  // `noAds`: an ads-removal purchase, so no interstitial comes between the script and a page.
  Run play(const std::string& script, std::vector<std::string> extra = {}, bool noAds = true) {
    const auto data = dir / ("data" + std::to_string(++runs));
    {
      auto prefs = engine::Prefs::open(data);
      prefs->setInt("CarsTotalcash", kWalletBefore);
      if (noAds) prefs->setString("NoAds", "true");
    }
    const auto report = dir / ("r" + std::to_string(runs) + ".json");
    std::vector<std::string> args{"--headless", "--seed", "5", "--data-dir", data.string(), "--script",
                                  dir.write("s" + std::to_string(runs) + ".txt", script), "--report",
                                  report.string(), "--max-seconds", "400"};
    args.insert(args.end(), extra.begin(), extra.end());
    Run run;
    run.program = runLanesplit(args);
    run.report = readFile(report);
    StoreFile store(data);
    if (store.open()) run.wallet = store.intValue("CarsTotalcash").value_or(-1);
    return run;
  }

  static std::string tail(const Run& r) {
    const std::string& o = r.program.output;
    return o.substr(o.size() > 4000 ? o.size() - 4000 : 0);
  }
};

// Up to the continue offer after the first crash.
const std::string kToTheOffer =
    "at 6.5\n"
    "press Accelnow\n"
    "wait-for watchvideobuttonclicked within 90\n";

// From the offer left alone: it runs out and the results page pays the ride.
const std::string kToTheResults = "wait-for Nextbuttonclicked within 8\n";

}  // namespace

TEST_F(RideVideos, AWatchedVideoAfterACrashContinuesTheRide) {
  // The same ride twice: stopped at the offer, and continued by a video and ridden on.
  const Run stopped = play(kToTheOffer + "quit\n", {"--ride", "free"});
  ASSERT_EQ(stopped.program.status, 0) << tail(stopped);
  const Run continued = play(kToTheOffer +
                                 "click watchvideobuttonclicked\n"
                                 "expect-log \"ad on screen\" within 2\n"
                                 "expect-log \"Closed event IsVideoRewarded=True\" within 12\n"
                                 "wait 10                          # the countdown, then riding again\n"
                                 "quit\n",
                             {"--ride", "free"});
  ASSERT_EQ(continued.program.status, 0) << tail(continued);
  const double atTheOffer = number(stopped.report, "distance");
  ASSERT_GT(atTheOffer, 0.0) << stopped.report;
  EXPECT_GT(number(continued.report, "distance"), atTheOffer + 20.0) << continued.report;
  // No results page: the ride went on instead.
  EXPECT_EQ(number(continued.report, "payout"), 0.0) << continued.report;
  EXPECT_EQ(continued.wallet, kWalletBefore);
}

TEST_F(RideVideos, AVideoClosedEarlyDoesNotContinueAndTheResultsFollow) {
  const Run r = play(kToTheOffer +
                         "click watchvideobuttonclicked\n"
                         "expect-log \"ad on screen\" within 2\n"
                         "wait 2\n"
                         "click CloseAd\n"
                         "expect-log \"Closed event IsVideoRewarded=False\" within 2\n" +
                         kToTheResults + "quit\n",
                     {"--ride", "free"});
  ASSERT_EQ(r.program.status, 0) << tail(r);
  EXPECT_EQ(r.wallet, kWalletBefore + static_cast<long long>(number(r.report, "payout"))) << r.report;
}

TEST_F(RideVideos, TheResultsVideoPaysAThousandOncePerWatchedVideo) {
  const Run r = play(kToTheOffer + kToTheResults +
                         "click watchvideoRewardclicked\n"
                         "expect-log \"ad on screen\" within 2\n"
                         "wait 10                          # it plays to its end; the page under it is covered\n"
                         "click watchvideoRewardclicked    # a second video, from the next network, watched too\n"
                         "expect-log \"ad on screen\" within 2\n"
                         "wait 10\n"
                         "click watchvideoRewardclicked    # a third, closed early: no coins\n"
                         "expect-log \"ad on screen\" within 2\n"
                         "wait 1\n"
                         "click CloseAd\n"
                         "wait 2\n"
                         "quit\n",
                     {"--ride", "free"});
  ASSERT_EQ(r.program.status, 0) << tail(r);
  EXPECT_EQ(r.wallet, kWalletBefore + static_cast<long long>(number(r.report, "payout")) + 2000) << r.report;
  EXPECT_EQ(occurrences(r.program.output, "ad on screen: "), 3u);
}

TEST_F(RideVideos, WithEveryNetworkEmptyTheOfferSaysSoAndStillRunsOut) {
  const Run r = play(kToTheOffer +
                         "click watchvideobuttonclicked\n"
                         "expect-log \"notice: Video not ready to display\" within 1\n" +
                         kToTheResults + "quit\n",
                     {"--ride", "free", "--ads", "all.fill=0"});
  ASSERT_EQ(r.program.status, 0) << tail(r);
  EXPECT_EQ(r.program.output.find("ad on screen"), std::string::npos);
  // The notice a player reads is plain, and shown once.
  EXPECT_EQ(occurrences(r.program.output, "notice: "), 1u) << tail(r);
  EXPECT_EQ(r.wallet, kWalletBefore + static_cast<long long>(number(r.report, "payout"))) << r.report;
}

TEST_F(RideVideos, TheDoubleCoinsOfferBeforeTheThirdRideDoublesItsPayoutOnce) {
  // Three rides of a run, each left from the pause menu; the third is offered double coins.
  const std::string ride =
      "wait-for Showpauseset within 15\n"
      "wait 30\n"
      "click Showpauseset\n"
      "click Homeclicked\n"
      "wait-for Nextbuttonclicked within 3\n";
  const std::string back =
      "click Nextbuttonclicked\n"
      "expect-log \"Menu ready\" within 10\n";
  const std::string again =
      "click ShowModesNow\n"
      "wait-for ShowDayNightmodeselection within 3\n"
      "click ShowDayNightmodeselection\n"
      "wait-for Onewayclicked(0) within 3\n"
      "click Onewayclicked(0)\n"
      "wait-for Playbuttonclicked within 3\n"
      "click Playbuttonclicked\n";
  // The second ride brings the rate prompt, over the day and night page the menu reopens on
  // (where the ride was chosen): closed as a player does, then on from that page.
  const std::string againRated =
      "wait-for #Rate close within 5\n"
      "click #Rate close\n"
      "wait-for Onewayclicked(0) within 3\n"
      "click Onewayclicked(0)\n"
      "wait-for Playbuttonclicked within 3\n"
      "click Playbuttonclicked\n";
  const Run r = play(ride + back + kCloseMenuAd + again + ride + back + againRated +
                         "expect-log \"pre-ride offer: double coins\" within 15\n"
                         "wait-for WatchVideo within 3\n"
                         "click WatchVideo\n"
                         "expect-log \"Give Double coins as reward\" within 12\n" +
                         ride + "quit\n",
                     {"--ride", "free", "--autopilot", "--shielded"});
  ASSERT_EQ(r.program.status, 0) << tail(r);
  EXPECT_EQ(occurrences(r.program.output, "pre-ride offer"), 1u);
  const double coins = number(r.report, "coins");
  ASSERT_GT(coins, 0.0) << r.report;
  EXPECT_EQ(number(r.report, "payout"), 2.0 * coins) << r.report;
}
