/*
 * Checks the content tables of reminders, achievement and leaderboard ids, and push ids for their
 * form, without a world or a running ride. Sets do much of the work: inserting drops repeats, so a
 * set that comes out smaller than expected gives away a doubled entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/PlayerServices.h"
#include "services/NotificationController.h"

namespace {

TEST(PlayerServicesContent, RemindersCarryAGiftAndEachOffer) {
  std::set<int> kinds;
  for (const auto& r : content::reminders()) {
    EXPECT_FALSE(std::string(r.text).empty());
    EXPECT_LE(std::string(r.text).size(), 100u) << r.text;  // one line on a phone's lock screen
    kinds.insert(r.rewardType);
    if (r.rewardType == NotificationController::Coins) {
      EXPECT_GT(r.coins, 0) << r.text;
    }
  }
  // Equality works both ways: a kind with no reminder fails, and so does a kind not listed here.
  EXPECT_EQ(kinds, (std::set<int>{NotificationController::None, NotificationController::Coins,
                                  NotificationController::DiscountUpgrades, NotificationController::DiscountLevels,
                                  NotificationController::NoAds}));
}

TEST(PlayerServicesContent, GamesIdsShareOnePrefixAndNumberTheirEntries) {
  std::set<std::string> ids;
  for (const auto& a : content::achievements()) ids.insert(a.id);
  ids.insert(content::kLeaderboardId);
  ASSERT_EQ(ids.size(), 11u) << "every id distinct";
  const std::string prefix = std::string(content::kLeaderboardId).substr(0, 16);
  for (const std::string& id : ids) {
    EXPECT_EQ(id.size(), 18u) << id;
    EXPECT_EQ(id.substr(0, 16), prefix) << id;
  }
  const auto& milestones = content::achievementMilestones();
  EXPECT_LE(milestones.size(), content::achievements().size());
  EXPECT_TRUE(std::is_sorted(milestones.begin(), milestones.end()));
  // Sorting alone accepts equal neighbours such as 3, 3; the set's size rules them out.
  EXPECT_EQ(std::set<int>(milestones.begin(), milestones.end()).size(), milestones.size());
}

TEST(PlayerServicesContent, EveryCategoryHasAPushIdOfGuidForm) {
  const auto& ids = content::builtInPushAppIds();
  ASSERT_EQ(ids.size(), 8u);
  for (const std::string& id : ids) {
    ASSERT_EQ(id.size(), 36u) << id;
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-') << id;
  }
  EXPECT_EQ(ids[2], ids[5]);  // Action, Tapping and Other share one
  EXPECT_EQ(ids[2], ids[7]);
  // Three of the eight ids are one and the same, so 8 - 2 = 6 remain if the others all differ.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 6u);
}

}  // namespace
