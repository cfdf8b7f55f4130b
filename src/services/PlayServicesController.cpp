/*
 * Passes the game's requests to the platform's games service. Scores and achievements are dropped
 * while the player is signed out, whereas asking for a screen starts a sign-in instead. A sign-in
 * answers later through SignInCallback, which stores a flag on success, and CheckAutoSignIn reads
 * that flag to choose between a prompt and a silent attempt. onStart sets the service up and fills
 * the achievement ids that the unlocking reads.
 */
#include "services/PlayServicesController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/games/GamesService.h"
#include "platform/store/Prefs.h"

using engine::Log;

namespace {
// Key of a stored preference that holds the text "true" or "false". Under another key, a player
// who has already signed in would be prompted again.
constexpr const char* kAuthenticated = "IsGoogleAuthenticate";
std::string yesNo(bool b) { return b ? "True" : "False"; }
}  // namespace

const engine::Operations& PlayServicesController::operations() const {
  static const engine::Operations ops{
      engine::op("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn),
      engine::op("SignIn", &PlayServicesController::SignIn),
      engine::op("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards),
      engine::op("ShowAchievements", &PlayServicesController::ShowAchievements),
      engine::op("Check_UnlockAchievement", &PlayServicesController::Check_UnlockAchievement),
      engine::op("SubmitScoreToLB", &PlayServicesController::SubmitScoreToLB),
  };
  return ops;
}

engine::GamesService& PlayServicesController::games() { return engine::GamesService::of(world()); }

void PlayServicesController::onCreate() {
  instance = this;
  IsCheckedSignIn = false;
}

void PlayServicesController::onDestroy() {
  // Another object may have taken over the shared reference by now, so it is cleared only while it
  // still points here.
  if (instance.get() == this) instance = nullptr;
}

void PlayServicesController::onStart() {
  engine::GamesService& service = games();
  service.enableDebugLog(true);
  service.initialize(engine::GamesService::defaultConfiguration());
  service.activate();
  service.setDefaultLeaderboardForUi(LeaderboardId);
  Log::info("---------- play services authenticated=" + yesNo(service.authenticated()));
  // Unlocking reads this copy, so ids configured after the start do not reach it.
  AchievementIds = ConfiguredAchievementIds;
}

void PlayServicesController::authenticate(bool silent) {
  engine::Ref<PlayServicesController> self(this);
  // The answer comes through a callback, which tests the captured reference first and drops the
  // answer if the controller is gone.
  games().authenticate(silent, [self](bool success) {
    if (self) self->SignInCallback(success);
  });
}

void PlayServicesController::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  Log::info("----------------CheckAutoSignIn 111111");
  // A missing value reads as "false", so a first run takes the prompt. SignInCallback leaves the
  // flag alone on failure, so a failed silent attempt does not bring the prompt back on the next
  // run.
  if (world().prefs().getString(kAuthenticated, "false") == "false") {
    Log::info("----------------CheckAutoSignIn 222222222");
    SignIn();
  } else {
    Log::info("----------------CheckAutoSignIn 333333");
    Log::info("------------ Google Authenticating in background");
    authenticate(true);
  }
  // Set once an attempt has been started, whatever its result, so later calls do nothing until
  // onCreate clears it.
  IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
  Log::info("----------- playservices 111111111");
  if (games().authenticated()) return;
  Log::info("----------- playservices 222222222");
  authenticate(false);
}

void PlayServicesController::SignInCallback(bool success) {
  if (success) {
    Log::info(" Signed in!");
    world().prefs().setString(kAuthenticated, "true");
  } else {
    Log::info("(Dudezazuzid) Sign-in failed...");
  }
}

void PlayServicesController::ShowLeaderBoards() {
  showScreen("ShowLeaderBoards called", "ShowLeaderBoards UI called instance=",
             "Cannot show leaderboard: not authenticated", &engine::GamesService::showLeaderboardUi);
}

void PlayServicesController::ShowAchievements() {
  showScreen("ShowAchievements called", "ShowAchievements UI called=", "Cannot show Achievements, not logged in",
             &engine::GamesService::showAchievementsUi);
}

void PlayServicesController::showScreen(const char* called, const char* shown, const char* refused,
                                        void (engine::GamesService::*open)()) {
  Log::info(called);
  if (games().authenticated()) {
    Log::info(shown + games().describe());
    (games().*open)();
  } else {
    // The screen does not open when this sign-in succeeds; the player has to ask for it again.
    SignIn();
    Log::info(refused);
  }
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
  Log::info("--------------- CheckUnlockAchievement 1111 lvlno=" + std::to_string(LvlNo));
  const auto found = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  if (found == UnlockAchievementsInLvls.end()) return;
  // The position in the milestone list picks the id: with milestones 5, 10 and 20, LvlNo 10 gives
  // index 1 and so AchievementIds[1]. An eleventh milestone would give index 10, which the size
  // check below turns away.
  const auto i = static_cast<std::size_t>(found - UnlockAchievementsInLvls.begin());
  Log::info("--------------- CheckUnlockAchievement 22222222 indx=" + std::to_string(i));
  if (i >= AchievementIds.size() || !games().authenticated()) return;
  games().reportProgress(AchievementIds[i], 100.0,
                         [](bool ok) { Log::info("Achievement unlocked" + yesNo(ok)); });
}

void PlayServicesController::SubmitScoreToLB(int score) {
  if (!games().authenticated()) return;
  games().reportScore(score, LeaderboardId, [](bool ok) { Log::info("Score submitted to LB" + yesNo(ok)); });
}
