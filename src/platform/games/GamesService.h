#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LaterCalls.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"

namespace engine {

class ServiceFile;

// The games service (sign-in, achievements, leaderboards), standing in locally. It speaks the
// calls of the real client: a default configuration, its debug log, initialisation and
// activation as the game's social platform, the default leaderboard of its screens, the
// signed-in state, interactive or silent authentication, achievement progress and scores
// (each answered through a bool callback), and its two screens.
//
// What the real service keeps on its servers lives in games.sqlite3 in the game's data folder:
// whether the player has agreed to sign in (so later silent sign-ins succeed), the unlock date
// of each achievement and every submitted score (with a few other riders' scores, so the board
// has company). Being signed in lasts for the run only. The interactive prompt is a real dialog
// in the window; headless, a setting answers it. Callbacks arrive on the main thread in a later
// frame, kCallbackDelay seconds of real time after the call (the prompt's once it is answered).
class GamesService : public Subsystem {
 public:
  static constexpr const char* kFileName = "games.sqlite3";
  static constexpr double kCallbackDelay = 0.1;

  struct ClientConfiguration {
    bool savedGames = false;
  };
  // One achievement as the service's console describes it.
  struct AchievementInfo {
    std::string id;
    std::string title;
    std::string description;
  };
  struct Achievement {
    AchievementInfo info;
    std::optional<WallClock::TimePoint> unlockedAt;
  };
  struct Entry {
    int rank = 0;
    std::string player;
    long long score = 0;
    bool own = false;
  };
  // How the interactive sign-in is answered: a dialog the player clicks, or a setting.
  enum class Prompt { Dialog, Accept, Decline };
  using Result = std::function<void(bool)>;

  explicit GamesService(World& world);
  ~GamesService() override;
  static GamesService& of(World& world);

  // The build's configuration: the achievements and the leaderboard the service knows.
  void configure(std::vector<AchievementInfo> achievements, std::string leaderboardId, std::string leaderboardTitle);

  // --- the client's calls ---
  static ClientConfiguration defaultConfiguration() { return {}; }
  void enableDebugLog(bool on) { debugLog_ = on; }
  void initialize(const ClientConfiguration& configuration);
  void activate();
  void setDefaultLeaderboardForUi(const std::string& leaderboardId);
  bool authenticated() const { return signedIn_; }
  void authenticate(bool silent, Result callback);
  void reportProgress(const std::string& achievementId, double progress, Result callback);
  void reportScore(long long score, const std::string& leaderboardId, Result callback);
  void showLeaderboardUi();
  void showAchievementsUi();
  // For log lines: what the service is and who is signed in.
  std::string describe() const;

  // --- the stand-in's own controls and views ---
  void setPrompt(Prompt prompt) { prompt_ = prompt; }
  Prompt prompt() const { return prompt_; }
  int promptsShown() const { return promptsShown_; }
  // The prompt's answer, from its dialog.
  void answerPrompt(bool accepted);
  bool promptOpen() const { return promptOpen_; }
  const std::string& playerName() const { return playerName_; }
  std::vector<Achievement> achievements();
  // The best score of each player, best first, the top `limit`.
  std::vector<Entry> leaderboard(const std::string& leaderboardId, std::size_t limit = 10);
  // The player's best and its rank, when the player has a score.
  std::optional<Entry> ownStanding(const std::string& leaderboardId);
  const std::string& leaderboardTitle() const { return leaderboardTitle_; }

  void frameEnd(World& world) override;

 private:
  ServiceFile& file();
  void later(std::function<void()> call);
  bool consented();
  void finishSignIn(bool success);
  bool ready(const char* what) const;
  void say(const std::string& line) const;

  World& world_;
  std::unique_ptr<ServiceFile> file_;
  LaterCalls pending_;
  std::vector<AchievementInfo> catalogue_;
  std::string leaderboardId_;
  std::string leaderboardTitle_ = "Leaderboard";
  std::string defaultLeaderboard_;
  std::string playerName_;
  std::vector<Result> waitingForPrompt_;
  Prompt prompt_ = Prompt::Accept;
  int promptsShown_ = 0;
  bool debugLog_ = false;
  bool initialised_ = false;
  bool active_ = false;
  bool signedIn_ = false;
  bool promptOpen_ = false;
};

}  // namespace engine
