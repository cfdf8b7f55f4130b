#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace content {

// The reminder notifications: their texts in rotation order, what each carries, and the chain.
struct Reminder {
  const char* text;
  int rewardType;  // NotificationController::RewardType
  int coins;       // for a coin gift
};
const std::vector<Reminder>& reminders();
inline constexpr int kReminderHours = 48;
inline constexpr int kRemindersAhead = 1;
// The push service's built-in application ids by game category (0 to 7).
const std::vector<std::string>& builtInPushAppIds();

// The games service's achievements (slots 0 to 9), the ride counts that unlock them and the
// leaderboard of ride distances.
struct AchievementDef {
  const char* id;
  const char* title;
  const char* description;
};
const std::array<AchievementDef, 10>& achievements();
const std::vector<int>& achievementMilestones();
inline constexpr const char* kLeaderboardId = "LanesplitRiders011";
inline constexpr const char* kLeaderboardTitle = "Longest rides";

// The two long-lived controllers of the first scene, set up with the tables above, and the
// games service told about the achievements and the leaderboard.
void addPlayerServices(engine::World& w);

}  // namespace content
