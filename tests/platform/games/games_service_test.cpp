/*
 * Runs the games service on a simulated phone, from sign-in through achievements to leaderboard
 * scores. Each test launches at a given hour, sets what the sign-in prompt will answer, then makes
 * calls whose results come back through a callback while the world's clock runs. Starting the same
 * GamesPhone again stands for a later run: a granted sign-in and an unlock date carry over to it,
 * but the signed-in state has to be gained again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/games/GamesScreen.h"
#include "platform/games/GamesService.h"
#include "support/Phone.h"

namespace {

using engine::GamesService;
using testing_support::Phone;

constexpr const char* kBoard = "LanesplitRiders011";

struct GamesPhone : Phone {
  GamesService& start(double hour, GamesService::Prompt prompt = GamesService::Prompt::Accept) {
    launch(hour);
    // Looked up after launch, so the reference is for the world of this run. games() also asks
    // each time, so that no reference is kept across runs.
    GamesService& games = GamesService::of(world());
    games.configure({{"A1", "One", ""}, {"A2", "Two", ""}}, kBoard, "Longest rides");
    games.setPrompt(prompt);
    games.initialize(GamesService::defaultConfiguration());
    games.activate();
    return games;
  }
  GamesService& games() { return GamesService::of(world()); }
  // Calls with a result callback and settles; the result.
  std::optional<bool> settle(const std::function<void(GamesService::Result)>& call) {
    // Stays empty if no callback comes within the 0.3 seconds, so a comparison with false fails on
    // a missing answer and passes only on a real refusal.
    std::optional<bool> result;
    call([&](bool ok) { result = ok; });
    world().seconds(0.3);
    return result;
  }
  std::optional<bool> signIn(bool silent) {
    return settle([&](auto done) { games().authenticate(silent, done); });
  }
};

TEST(GamesServiceTest, AnAcceptedPromptLetsLaterRunsSignInSilently) {
  GamesPhone phone;
  phone.start(0, GamesService::Prompt::Decline);
  EXPECT_EQ(phone.signIn(true), false);
  EXPECT_EQ(phone.signIn(false), false);
  phone.start(1);
  EXPECT_EQ(phone.signIn(true), false) << "a declined prompt grants nothing";
  EXPECT_EQ(phone.signIn(false), true);
  // The prompt would decline in this run, so the silent sign-in can only rest on the consent given
  // in the run before. The count of 0 prompts confirms it.
  phone.start(2, GamesService::Prompt::Decline);
  EXPECT_FALSE(phone.games().authenticated()) << "signed in for one run only";
  EXPECT_EQ(phone.signIn(true), true);
  EXPECT_EQ(phone.games().promptsShown(), 0);
}

TEST(GamesServiceTest, UnlocksKeepTheirFirstDateAndScoresNeedASignedInPlayer) {
  GamesPhone phone;
  phone.start(0);
  const auto progress = [&](const std::string& id) {
    return phone.settle([&](auto done) { phone.games().reportProgress(id, 100.0, done); });
  };
  EXPECT_EQ(progress("A1"), false) << "signed out";
  EXPECT_EQ(phone.settle([&](auto done) { phone.games().reportScore(700, kBoard, done); }), false);
  phone.signIn(false);
  EXPECT_EQ(progress("A1"), true);
  EXPECT_EQ(progress("no-such-achievement"), false);
  // The second unlock of A1, 30 hours later, succeeds too, but the date must still be that of hour
  // 0, give or take a minute.
  phone.start(30);
  phone.signIn(true);
  EXPECT_EQ(progress("A1"), true);
  const auto all = phone.games().achievements();
  ASSERT_EQ(all.size(), 2u);
  ASSERT_TRUE(all[0].unlockedAt.has_value());
  EXPECT_LE(std::chrono::abs(*all[0].unlockedAt - phone.at(0)), std::chrono::minutes(1));
  EXPECT_FALSE(all[1].unlockedAt.has_value());
  // The player is signed in here, so these refusals come from the negative score and the unknown
  // board.
  EXPECT_EQ(phone.settle([&](auto done) { phone.games().reportScore(-5, kBoard, done); }), false);
  EXPECT_EQ(phone.settle([&](auto done) { phone.games().reportScore(5, "another board", done); }), false);
}

TEST(GamesServiceTest, TheBoardKeepsEachRidersBestAndAlwaysShowsThePlayers) {
  GamesPhone phone;
  phone.start(0);
  phone.signIn(false);
  // The lower 1500 comes last on purpose: a board that kept the latest score instead of the best
  // would not show 2000.
  for (long long score : {100, 2000, 1500})
    phone.settle([&](auto done) { phone.games().reportScore(score, kBoard, done); });
  const auto board = phone.games().leaderboard(kBoard);
  int own = 0;
  for (const auto& e : board) own += e.own ? 1 : 0;
  EXPECT_EQ(own, 1);
  const auto standing = phone.games().ownStanding(kBoard);
  ASSERT_TRUE(standing.has_value());
  EXPECT_EQ(standing->score, 2000);
  EXPECT_EQ(standing->rank, 3);  // under two of the six riders the board starts with

  // Below the best three, the screen still shows the player's own line last.
  const auto top = phone.games().leaderboard(kBoard, 3);
  phone.settle([&](auto done) { phone.games().reportScore(2000, kBoard, done); });
  // Rank 3 lies outside the best two asked for, so the player's line must come from the standing:
  // 2 + 1 = 3 rows.
  auto& screen = engine::GamesScreen::openLeaderboard(phone.world(), "Longest rides",
                                                      phone.games().leaderboard(kBoard, 2), standing);
  ASSERT_EQ(screen.rows().size(), 3u);
  EXPECT_EQ(screen.rows().back(), "3 | " + phone.games().playerName() + " (you) | 2000");
  EXPECT_EQ(top.size(), 3u);
}

}  // namespace
