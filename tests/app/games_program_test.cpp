/*
 * Plays two free rides through the menus in one run of the program, then opens the achievements
 * and leaderboard screens to see both rides reflected there. A text script drives the buttons and
 * waits on log lines, so a step that misses its time limit should surface in the exit status.
 * After the run the test searches the captured output, counting sign-in prompts and score reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/Program.h"

using testing_support::runLanesplit;
using testing_support::TempDir;

namespace {

// From the main menu through the garage: a free ride the autopilot rides for a while, paused
// and left through its results, which lead back to the main menu.
constexpr const char* kFreeRide =
    "wait-for ShowUpgradenow within 5\n"
    "click ShowUpgradenow\n"
    "wait-for Playbuttonclicked within 3\n"
    "click Playbuttonclicked\n"
    "wait-for Showpauseset within 15\n"
    "wait 20\n"
    "click Showpauseset\n"
    "wait-for Homeclicked within 2\n"
    "click Homeclicked\n"
    "wait-for Nextbuttonclicked within 5\n"
    "click Nextbuttonclicked\n"
    "expect-log \"Menu ready\" within 10\n"
    "wait 1                           # the service answers the ride's report\n";

}  // namespace

// The script plays kFreeRide twice in the same process, so the counts below can tell what happens
// once per run from what happens once per ride.
TEST(GamesProgram, TheMenusScreensShowTheAchievementAndTheDistanceOfTheRidesJustPlayed) {
  TempDir dir;
  testing_support::markWelcomeGiftOffered(dir / "data");
  // The std::string wrapper is needed because a literal and kFreeRide are both plain character
  // pointers, which cannot be added.
  const std::string script = std::string("expect-log \"Menu ready\" within 5\n"
                                         "expect-log \" Signed in!\" within 3  # the first menu visit's prompt\n") +
                             kFreeRide + kFreeRide +
                             "wait-for #Rate close within 5      # the second ride's rate prompt, closed\n"
                             "click #Rate close\n"
                             "wait-for Showachievements within 5\n"
                             "click Showachievements\n"
                             "expect-log \"games screen achievements: First Ride | Unlocked \" within 2\n"
                             "expect-log \"games screen achievements: Warming Up | Locked\" within 1\n"
                             "click Closescreen\n"
                             "click Showleaderboard\n"
                             "expect-log \"(you) | \" within 2\n"
                             "click Closescreen\n"
                             "quit\n";
  const auto result = runLanesplit({"--headless", "--autopilot", "--seed", "3", "--sign-in", "accept", "--data-dir",
                                    (dir / "data").string(), "--script", dir.write("play.txt", script),
                                    "--max-seconds", "600"});
  // The size check keeps the unsigned subtraction from wrapping: 5000 characters start at 1000,
  // but 1500 start at 0.
  const std::string tail = result.output.substr(result.output.size() > 4000 ? result.output.size() - 4000 : 0);
  ASSERT_EQ(result.status, 0) << tail;
  // One prompt for the run, two rides reported, each with its distance.
  std::size_t prompts = 0, scores = 0;
  // Each search resumes one character past the last match, so a match at 10 continues from 11, and
  // npos ends the loop before the increment.
  for (std::size_t at = 0; (at = result.output.find("games: sign-in prompt shown", at)) != std::string::npos; ++at)
    ++prompts;
  for (std::size_t at = 0; (at = result.output.find("Score submitted to LBTrue", at)) != std::string::npos; ++at)
    ++scores;
  // The menu is reached three times, at launch and after each ride, yet the prompt may show once.
  EXPECT_EQ(prompts, 1u) << tail;
  EXPECT_EQ(scores, 2u) << tail;
  EXPECT_NE(result.output.find("--------------- CheckUnlockAchievement 22222222 indx=0"), std::string::npos);
}
