/*
 * Runs a local games service: sign-in consent, achievements and scores live in an SQL file beside
 * the world's store. The game calls configure, initialize and activate in that order, then
 * authenticate; until it is both active and signed in, reports and screens are refused. Results
 * don't come back inside the call: they are queued with a due time and handed out by frameEnd, so
 * the world has to keep ticking for callbacks to arrive. The screens are filled from fresh queries
 * each time they are opened.
 */
#include "platform/games/GamesService.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/games/GamesScreen.h"
#include "platform/games/SignInPrompt.h"
#include "platform/store/ServiceFile.h"

namespace engine {

namespace {

// IF NOT EXISTS lets this run again on a file that already has its tables. The primary key on
// achievements is what makes a second unlock of the same id a duplicate that can be ignored, while
// scores gain a row for each post.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS account(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, unlocked_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY AUTOINCREMENT, leaderboard TEXT NOT NULL, "
    "player TEXT NOT NULL, own INTEGER NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL);";

// Other riders on the board, as a fresh account would find it.
struct Rival {
  const char* name;
  long long score;
};
constexpr Rival kRivals[] = {{"Mira Okafor", 3120}, {"Jonas Lind", 2410}, {"Priya Raman", 1875},
                             {"Tom Becker", 1260},  {"Ana Sousa", 840},   {"Kenji Mori", 415}};

std::string localPlayerName() {
  const char* user = std::getenv("USER");
  // An unset and an empty USER both give "Rider", so the name has at least one character and
  // name[0] below is valid.
  std::string name = user && *user ? user : "Rider";
  // The cast to unsigned char is needed because toupper is undefined for negative char values,
  // which bytes outside ASCII can have.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace

GamesService::GamesService(World& world) : world_(world), playerName_(localPlayerName()) {}
GamesService::~GamesService() = default;

// Creates the service on first use and leaves its ownership to the world, which as a subsystem
// also gives it the frameEnd call.
GamesService& GamesService::of(World& world) {
  if (auto* s = world.subsystem<GamesService>()) return *s;
  return world.addSubsystem<GamesService>(world);
}

ServiceFile& GamesService::file() {
  // Opened at the first query, beside the prefs the world has at that moment; a setPrefs after
  // that does not move it.
  if (!file_) file_ = ServiceFile::besideStore(world_.prefs(), kFileName, kSchema);
  return *file_;
}

void GamesService::say(const std::string& line) const {
  if (debugLog_) Log::info("games: " + line);
}

void GamesService::later(std::function<void()> call) {
  // Due times use the unscaled clock, the same one frameEnd compares against; the two must stay on
  // one clock.
  pending_.add(world_.clock().unscaledTime() + kCallbackDelay, std::move(call));
}

// Has to come before initialize, which needs the leaderboard id to place the rivals' scores.
void GamesService::configure(std::vector<AchievementInfo> achievements, std::string leaderboardId,
                             std::string leaderboardTitle) {
  catalogue_ = std::move(achievements);
  leaderboardId_ = std::move(leaderboardId);
  leaderboardTitle_ = std::move(leaderboardTitle);
}

void GamesService::initialize(const ClientConfiguration&) {
  initialised_ = true;
  bool seeded = false;
  file().run("SELECT value FROM account WHERE key = 'seeded'", {}, [&](const ServiceFile::Row&) { seeded = true; });
  // The marker row keeps the rivals from being inserted again at the next start. With no
  // leaderboard id nothing is inserted or marked, so a later initialize can still do it.
  if (!seeded && !leaderboardId_.empty()) {
    for (const Rival& r : kRivals)
      file().run("INSERT INTO scores(leaderboard, player, own, score, at) VALUES(?1, ?2, 0, ?3, ?4)",
                 {leaderboardId_, std::string(r.name), r.score, WallClock::toUnix(WallClock::now())});
    file().run("INSERT OR REPLACE INTO account(key, value) VALUES('seeded', 'yes')");
  }
  say("initialised");
}

void GamesService::activate() {
  // Takes effect only after initialize; called earlier it leaves the service inactive and has to
  // be repeated.
  active_ = initialised_;
  say(active_ ? "active as the social platform" : "activate refused: not initialised");
}

void GamesService::setDefaultLeaderboardForUi(const std::string& leaderboardId) { defaultLeaderboard_ = leaderboardId; }

std::string GamesService::describe() const {
  return std::string("GamesService(") + (active_ ? "active" : "inactive") + ", " +
         (signedIn_ ? "signed in as " + playerName_ : std::string("signed out")) + ")";
}

bool GamesService::consented() {
  bool yes = false;
  // The row callback runs only if a matching row exists, so a missing consent leaves the answer
  // false.
  file().run("SELECT value FROM account WHERE key = 'consent' AND value = 'granted'", {},
             [&](const ServiceFile::Row&) { yes = true; });
  return yes;
}

// Answers in one of three ways: false when inactive, at once from the known state when signed in
// or silent, and otherwise through a prompt. A signed-out interactive call goes to the prompt even
// if consent is stored; only silent calls read it.
void GamesService::authenticate(bool silent, Result callback) {
  if (!active_) {
    later([callback] {
      if (callback) callback(false);
    });
    return;
  }
  if (signedIn_ || silent) {
    const bool ok = signedIn_ || consented();
    if (ok) signedIn_ = true;
    say(std::string(silent ? "silent" : "interactive") + " sign-in " + (ok ? "succeeded" : "failed"));
    later([callback, ok] {
      if (callback) callback(ok);
    });
    return;
  }
  // Queued before the check for an open prompt, so a caller arriving while it is shown still gets
  // its answer.
  waitingForPrompt_.push_back(std::move(callback));
  if (promptOpen_) return;  // one prompt answers every caller
  promptOpen_ = true;
  ++promptsShown_;
  say("sign-in prompt shown");
  switch (prompt_) {
    case Prompt::Dialog: SignInPrompt::open(world_, *this); break;
    // The automatic answers are deferred too, so they take the same path as a dialog answered
    // after this call has returned.
    case Prompt::Accept: later([this] { answerPrompt(true); }); break;
    case Prompt::Decline: later([this] { answerPrompt(false); }); break;
  }
}

void GamesService::answerPrompt(bool accepted) {
  // Only the first answer to a prompt counts; a repeated one would otherwise run the sign-in
  // again.
  if (!promptOpen_) return;
  promptOpen_ = false;
  // Only acceptance is written down, and it is what lets a silent sign-in succeed in a later run.
  if (accepted) file().run("INSERT OR REPLACE INTO account(key, value) VALUES('consent', 'granted')");
  finishSignIn(accepted);
}

void GamesService::finishSignIn(bool success) {
  signedIn_ = success;
  say(success ? "signed in as " + playerName_ : "sign-in declined");
  std::vector<Result> waiting;
  // Emptied before the results go out, so a callback that calls authenticate again joins a new
  // round.
  waiting.swap(waitingForPrompt_);
  for (Result& r : waiting)
    later([r, success] {
      if (r) r(success);
    });
}

bool GamesService::ready(const char* what) const {
  if (active_ && signedIn_) return true;
  say(std::string(what) + " refused: not signed in");
  return false;
}

void GamesService::reportProgress(const std::string& achievementId, double progress, Result callback) {
  const auto known = std::find_if(catalogue_.begin(), catalogue_.end(),
                                  [&](const AchievementInfo& a) { return a.id == achievementId; });
  // ready comes first so that a refusal is logged; an id outside the catalogue fails as well.
  bool ok = ready("progress") && known != catalogue_.end();
  // Only full progress is stored: a report of 40 is answered with success but leaves no record.
  if (ok && progress >= 100.0) {
    // The first unlock keeps its date.
    ok = file().run("INSERT OR IGNORE INTO achievements(id, unlocked_at) VALUES(?1, ?2)",
                    {achievementId, WallClock::toUnix(WallClock::now())});
    say("achievement " + achievementId + " unlocked");
  }
  later([callback, ok] {
    if (callback) callback(ok);
  });
}

void GamesService::reportScore(long long score, const std::string& leaderboardId, Result callback) {
  // Scores go only to the configured board, and zero is accepted while negative values are not.
  bool ok = ready("score") && leaderboardId == leaderboardId_ && score >= 0;
  if (ok) {
    ok = file().run("INSERT INTO scores(leaderboard, player, own, score, at) VALUES(?1, ?2, 1, ?3, ?4)",
                    {leaderboardId, playerName_, score, WallClock::toUnix(WallClock::now())});
    say("score " + std::to_string(score) + " posted to " + leaderboardId);
  }
  later([callback, ok] {
    if (callback) callback(ok);
  });
}

std::vector<GamesService::Achievement> GamesService::achievements() {
  std::vector<Achievement> out;
  // Follows the catalogue's order; an id has at most one row, and without one the achievement
  // stays locked.
  for (const AchievementInfo& info : catalogue_) {
    Achievement a{info, std::nullopt};
    file().run("SELECT unlocked_at FROM achievements WHERE id = ?1", {info.id},
               [&](const ServiceFile::Row& r) { a.unlockedAt = WallClock::fromUnix(r.integer(0)); });
    out.push_back(std::move(a));
  }
  return out;
}

// One entry per player with their best score. Grouping by own as well keeps a rival who shares the
// player's name apart, and on equal scores the player is listed first.
std::vector<GamesService::Entry> GamesService::leaderboard(const std::string& leaderboardId, std::size_t limit) {
  std::vector<Entry> out;
  file().run(
      "SELECT player, own, MAX(score) AS best FROM scores WHERE leaderboard = ?1 GROUP BY player, own "
      "ORDER BY best DESC, own DESC, player LIMIT ?2",
      {leaderboardId, static_cast<long long>(limit)}, [&](const ServiceFile::Row& r) {
        // The rank is the position in the result, so equal scores still get successive ranks.
        out.push_back({static_cast<int>(out.size()) + 1, r.text(0), r.integer(2), r.integer(1) != 0});
      });
  return out;
}

std::optional<GamesService::Entry> GamesService::ownStanding(const std::string& leaderboardId) {
  std::optional<Entry> own;
  file().run("SELECT MAX(score) FROM scores WHERE leaderboard = ?1 AND own = 1", {leaderboardId},
             [&](const ServiceFile::Row& r) {
               // MAX over no rows still yields one row, holding NULL, so the null check is what
               // tells "no score yet" from a real one.
               if (!std::holds_alternative<std::nullptr_t>(r.columns.at(0))) own = Entry{0, playerName_, r.integer(0), true};
             });
  // The rank is one more than the number of rivals with a strictly higher best, which agrees with
  // the player-first order of leaderboard(). Against the seeded rivals a best of 2000 is beaten by
  // 3120 and 2410, giving rank 3.
  if (!own) return own;
  // Riders whose best beats it stand above it.
  file().run("SELECT COUNT(*) FROM (SELECT player FROM scores WHERE leaderboard = ?1 AND own = 0 GROUP BY player "
             "HAVING MAX(score) > ?2)",
             {leaderboardId, own->score}, [&](const ServiceFile::Row& r) { own->rank = static_cast<int>(r.integer(0)) + 1; });
  return own;
}

void GamesService::showLeaderboardUi() {
  if (!ready("leaderboard screen")) return;
  // Falls back to the configured board when no default was set for the screen.
  const std::string id = defaultLeaderboard_.empty() ? leaderboardId_ : defaultLeaderboard_;
  GamesScreen::openLeaderboard(world_, leaderboardTitle_, leaderboard(id), ownStanding(id));
}

void GamesService::showAchievementsUi() {
  if (!ready("achievements screen")) return;
  GamesScreen::openAchievements(world_, achievements());
}

// Runs after the frame's deferred calls and routines, so callbacks delivered here see that frame's
// work done.
void GamesService::frameEnd(World&) {
  pending_.runDue(world_.clock().unscaledTime());
}

}  // namespace engine
