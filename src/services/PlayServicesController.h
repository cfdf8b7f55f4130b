#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GamesService;
}

// Connects the game to the games service: activates it at start, signs the player in once per
// run (with the prompt until one sign-in has succeeded, silently afterwards), unlocks the
// achievement of a milestone ride count, posts each finished ride's distance to the
// leaderboard and opens the service's two screens. A single object of the first scene,
// reached through `instance`, mostly by way of the ad scheduler.
class PlayServicesController : public engine::Component {
 public:
  static inline engine::Ref<PlayServicesController> instance;

  std::vector<int> UnlockAchievementsInLvls;
  std::array<std::string, 10> AchievementIds;
  bool IsCheckedSignIn = false;
  // The build's ids: the ten achievements and the leaderboard.
  std::array<std::string, 10> ConfiguredAchievementIds;
  std::string LeaderboardId;

  void CheckAutoSignIn();
  void SignIn();
  void SignInCallback(bool success);
  void ShowLeaderBoards();
  void ShowAchievements();
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "PlayServicesController"; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  engine::GamesService& games();
  void authenticate(bool silent);
  // Opens one of the service's screens, or starts a sign-in when signed out.
  void showScreen(const char* called, const char* shown, const char* refused, void (engine::GamesService::*open)());
};
