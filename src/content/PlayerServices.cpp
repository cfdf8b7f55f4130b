/*
 * Holds the tables behind the reminders, push ids, achievements and leaderboard, and copies them
 * into the objects that use them. addPlayerServices() configures the games service first, then
 * creates the two controllers and fills their public fields. The tables are function-local
 * statics, built on the first call and handed out by reference. Several of them are matched by
 * position, so their rows have to stay in step.
 */
#include "content/PlayerServices.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/games/GamesService.h"
#include "services/NotificationController.h"
#include "services/PlayServicesController.h"

namespace content {

const std::vector<Reminder>& reminders() {
  using R = NotificationController;
  // The first text spells out the 200 coins that its last field pays, so a change to one needs the
  // other.
  static const std::vector<Reminder> table{
      {"Your bike misses you! Ride today and pick up 200 free coins.", R::Coins, 200},
      {"The traffic is thick and the gaps are waiting. Time for a ride?", R::None, 0},
      {"Garage sale: all fifteen bikes at a special price. Tap to see the offer.", R::DiscountUpgrades, 0},
      {"Your best distance is still out there. The city roads are open.", R::None, 0},
      {"All fifteen missions unlocked at a discount. Tap to take the challenge!", R::DiscountLevels, 0},
      {"Tired of ad breaks? All fifteen bikes at a discount, and the ads go too.", R::NoAds, 0},
  };
  return table;
}

// The index is the game category, so the shared id is repeated at 2, 5 and 7; dropping a repeat
// would shift the ids after it.
const std::vector<std::string>& builtInPushAppIds() {
  static const std::string shared = "9a4237bb-6ebb-4186-8ef6-993cfb85a5fa";  // Action, Tapping, Other
  static const std::vector<std::string> ids{
      "91f6c118-e564-43b2-91c6-a6abaee6797e",  // Driving
      "107085a5-3424-4150-99f2-acbc6ecd1486",  // Simulation
      shared,
      "1feec729-ab1f-4263-b2fd-eac86be68458",  // Racing
      "74589350-fecb-4685-9887-160865a3975d",  // Casual
      shared,
      "f2e6792d-6265-4641-9008-20f023dc4580",  // Match3
      shared,
  };
  return ids;
}

const std::array<AchievementDef, 10>& achievements() {
  static const std::array<AchievementDef, 10> table{{
      {"LanesplitRiders001", "First Ride", "Finish a ride"},
      {"LanesplitRiders002", "Warming Up", "Finish 3 rides in one session"},
      {"LanesplitRiders003", "Regular", "Finish 5 rides in one session"},
      {"LanesplitRiders004", "Lane Splitter", "Finish 10 rides in one session"},
      {"LanesplitRiders005", "Road Hog", "Finish 15 rides in one session"},
      {"LanesplitRiders006", "Commuter", "Finish 25 rides in one session"},
      {"LanesplitRiders007", "Night Shift", "Finish 40 rides in one session"},
      {"LanesplitRiders008", "Iron Rider", "Finish 60 rides in one session"},
      {"LanesplitRiders009", "Highway Legend", "Finish 80 rides in one session"},
      {"LanesplitRiders010", "Centurion", "Finish 100 rides in one session"},
  }};
  return table;
}

// Entry i is the ride count for achievement slot i: the 5 at index 2 belongs to
// LanesplitRiders003. Both tables need the same length and order.
const std::vector<int>& achievementMilestones() {
  static const std::vector<int> counts{1, 3, 5, 10, 15, 25, 40, 60, 80, 100};
  return counts;
}

// Meant for one call per world: both objects outlast scene loads, so a second call would add
// another pair.
void addPlayerServices(engine::World& w) {
  std::vector<engine::GamesService::AchievementInfo> catalogue;
  for (const AchievementDef& a : achievements()) catalogue.push_back({a.id, a.title, a.description});
  engine::GamesService::of(w).configure(std::move(catalogue), kLeaderboardId, kLeaderboardTitle);

  engine::GameObject& reminderObject = w.createObject("NotificationController");
  reminderObject.setSurvivesSceneLoads(true);
  auto& notes = reminderObject.addComponent<NotificationController>();
  // The three lists grow together, so one index reads a reminder's text, reward type and coins.
  for (const Reminder& r : reminders()) {
    notes.LocalNotifications.emplace_back(r.text);
    notes.RewardTypeList.push_back(r.rewardType);
    notes.RewardCoins.push_back(r.coins);
  }
  notes.duration = kReminderHours;
  notes.TotalNotivationsCount = kRemindersAhead;
  notes.BuiltInAppIds = builtInPushAppIds();

  engine::GameObject& gamesObject = w.createObject("PlayServicesController");
  gamesObject.setSurvivesSceneLoads(true);
  auto& games = gamesObject.addComponent<PlayServicesController>();
  games.UnlockAchievementsInLvls = achievementMilestones();
  // Takes the same ids, in the same order, as the catalogue given to the games service above.
  for (std::size_t i = 0; i < achievements().size(); ++i) games.ConfiguredAchievementIds[i] = achievements()[i].id;
  games.LeaderboardId = kLeaderboardId;
}

}  // namespace content
