#include <gtest/gtest.h>

#include <string>

#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::kCloseMenuAd;
using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

// A first launch through the menus: the welcome gift, the main menu's video for coins and the
// coins-added pop-up's second video, then the ad networks' diagnostic scene from the settings
// page and back to the game.
TEST(MenuAdsProgram, CoinsVideosAndTheDiagnosticPageWorkFromTheMenus) {
  TempDir dir;
  const auto data = dir / "data";
  const auto result = runLanesplit(
      {"--headless", "--seed", "6", "--data-dir", data.string(), "--max-seconds", "120", "--script",
       dir.write("play.txt",
                 "wait-for claimBtnClick within 8\n"
                 "click claimBtnClick\n"
                 "expect-log \"Menu ready\" within 12\n"
                 "wait 3                                 # the networks load their videos\n" +
                     std::string(kCloseMenuAd) +  // it came up over the menu
                     "click WatchVideoForCoins(500)\n"
                 "expect-log \"ad on screen\" within 2\n"
                 "wait-for WatchVideoClick within 12     # the coins-added pop-up, after the video\n"
                 "click WatchVideoClick\n"
                 "expect-log \"ad on screen\" within 2\n"
                 "expect-log \"notice: 250 coins added successfully\" within 12\n"
                 "click ShowSettingsnow\n"
                 "wait-for OpenAdsCheck within 3\n"
                 "click OpenAdsCheck\n"
                 "wait-for AdmobRewardedShow within 5\n"
                 "click IronSourceInterstitialShow      # nothing loaded there yet\n"
                 "expect-log \"notice: Ironsource ad not ready to display\" within 1\n"
                 "click IronSourceInterstitalLoad\n"
                 "wait 2\n"
                 "click IronSourceInterstitialShow\n"
                 "expect-log \"ad on screen: ironsource interstitial\" within 1\n"
                 "wait-for CloseAd within 5\n"
                 "click CloseAd\n"
                 "wait-for IronSourceValidate within 2   # the page again, once the ad has gone\n"
                 "click IronSourceValidate\n"
                 "expect-log \"---- IronSource integration valid\" within 1\n"
                 "click BackToGame\n"
                 "expect-log \"Menu ready\" within 5\n"
                 "quit\n")});
  ASSERT_EQ(result.status, 0) << result.output.substr(result.output.size() > 4000 ? result.output.size() - 4000 : 0);
  StoreFile store(data);
  ASSERT_TRUE(store.open());
  // The gift, the video's coins and the second video's.
  EXPECT_EQ(store.intValue("CarsTotalcash").value_or(-1), 500 + 500 + 250);
  // Two coin notices would be one too many.
  std::size_t notices = 0;
  for (std::size_t at = result.output.find("coins added successfully"); at != std::string::npos;
       at = result.output.find("coins added successfully", at + 1))
    ++notices;
  EXPECT_EQ(notices, 1u);
}
