/*
 * Tests the sign-in, achievement and leaderboard calls of phone.play() against a games service
 * held by ServicesPhone. A test sets the prompt answer or milestones, opens the phone at an hour,
 * calls the play object as a menu or results page would, and lets world time pass before it looks
 * at the outcome. Outcomes are read from the service, the stored "IsGoogleAuthenticate" string,
 * the captured log and the screen in GamesScreen::Current. Parameterised tables cover the sign-in
 * answers and the milestone matching; single tests cover the dialog, a failed silent sign-in, the
 * signed-out state and the results report.
 */
#include <gtest/gtest.h>

#include "monetisation/AdManager.h"
#include "platform/core/Log.h"
#include "platform/games/GamesScreen.h"
#include "platform/games/SignInPrompt.h"
#include "services/ServicesFixture.h"

namespace {

using engine::GamesService;
using services_test::ServicesPhone;

// Runs with the menu visited `visits` times; how many prompts the run showed.
int promptsIn(ServicesPhone& phone, double hour, int visits) {
  // Opening starts a new run on the same phone, and the expected counts rely on promptsShown()
  // starting again with it: an accepted prompt gives 1, then 0, not 1, then 1.
  phone.open(hour);
  for (int i = 0; i < visits; ++i) {
    phone.play().CheckAutoSignIn();
    // The answer needs world time to arrive. Without this step the second visit would come before
    // the first one's outcome was settled.
    phone.world().seconds(0.5);
  }
  return phone.games().promptsShown();
}

struct SignInCase {
  const char* name;
  GamesService::Prompt answer;
  std::vector<int> prompts;  // per run, three runs of two menu visits
  // "absent" is the fallback handed to getString, so this value expects that the key was not
  // stored at all, not that it holds "false".
  const char* storedAfter;
  bool signedInAtLast;
};

class SignInRuns : public ::testing::TestWithParam<SignInCase> {};

TEST_P(SignInRuns, PromptOnTheFirstMenuVisitUntilOneSignInSucceeds) {
  const SignInCase& c = GetParam();
  ServicesPhone phone;
  phone.prompt = c.answer;
  std::vector<int> prompts;
  // The run number doubles as the hour, so the runs open at hours 0, 1 and 2. One phone serves all
  // three, which lets a stored sign-in carry over. Two visits a run show that a declined prompt
  // comes once a run: {1, 1, 1}, not {2, 2, 2}.
  for (int run = 0; run < 3; ++run) prompts.push_back(promptsIn(phone, run, 2));
  EXPECT_EQ(prompts, c.prompts);
  EXPECT_EQ(phone.store().getString("IsGoogleAuthenticate", "absent"), c.storedAfter);
  EXPECT_EQ(phone.games().authenticated(), c.signedInAtLast);
}

INSTANTIATE_TEST_SUITE_P(Answers, SignInRuns,
                         ::testing::Values(SignInCase{"Accepted", GamesService::Prompt::Accept, {1, 0, 0}, "true", true},
                                           SignInCase{"Declined", GamesService::Prompt::Decline, {1, 1, 1}, "absent",
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayServicesTest, TheDialogAnswersThePrompt) {
  ServicesPhone phone;
  phone.prompt = GamesService::Prompt::Dialog;
  phone.open(0);
  phone.play().CheckAutoSignIn();
  phone.world().seconds(0.3);
  // An assertion that ends the test, because the code below calls through Current.
  ASSERT_TRUE(engine::SignInPrompt::Current);
  EXPECT_FALSE(phone.games().authenticated());
  engine::SignInPrompt::Current->Acceptsignin();
  phone.world().seconds(0.3);
  EXPECT_FALSE(engine::SignInPrompt::Current);
  EXPECT_TRUE(phone.games().authenticated());
  EXPECT_EQ(phone.store().getString("IsGoogleAuthenticate"), "true");
}

TEST(PlayServicesTest, ASilentSignInThatFailsDoesNotBringThePromptBack) {
  ServicesPhone phone;
  phone.open(0);
  // Written after open() and before the check, so the stored flag says signed in while this
  // phone's service has had no sign-in. That sends the check down the background path, which fails
  // here.
  phone.store().setString("IsGoogleAuthenticate", "true");  // signed in on another install
  engine::LogCapture log;
  phone.play().CheckAutoSignIn();
  phone.world().seconds(0.5);
  EXPECT_TRUE(log.contains("------------ Google Authenticating in background"));
  EXPECT_TRUE(log.contains("(Dudezazuzid) Sign-in failed..."));
  EXPECT_EQ(phone.games().promptsShown(), 0);
  // The flag outlives the failure, which is why a later check does not go back to prompting.
  EXPECT_EQ(phone.store().getString("IsGoogleAuthenticate"), "true");
}

struct MilestoneCase {
  const char* name;
  std::vector<int> milestones;
  std::vector<int> rides;   // Check_UnlockAchievement calls in order
  std::vector<int> unlocked;  // slots unlocked afterwards
};

class Milestones : public ::testing::TestWithParam<MilestoneCase> {};

// A ride count is looked up in the milestone list and its position there is the slot to unlock.
// With {3, 10, 25}, ride 10 is at position 1, so slot 1 unlocks. With {5, 10, 10} it matches at 1
// and 2, and only slot 1 may unlock.
TEST_P(Milestones, UnlockTheSlotOfTheFirstMatchingPosition) {
  ServicesPhone phone;
  // Set before open(), so the run starts with this list in place.
  phone.milestones = GetParam().milestones;
  phone.open(0);
  phone.play().CheckAutoSignIn();
  phone.world().seconds(0.5);
  for (int ride : GetParam().rides) phone.play().Check_UnlockAchievement(ride);
  phone.world().seconds(0.5);
  std::vector<int> unlocked;
  const auto all = phone.games().achievements();
  // Slots are gathered in index order, so the expected lists must be ascending whatever the order
  // of the rides.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].unlockedAt) unlocked.push_back(static_cast<int>(i));
  EXPECT_EQ(unlocked, GetParam().unlocked);
}

INSTANTIATE_TEST_SUITE_P(Counts, Milestones,
                         ::testing::Values(MilestoneCase{"TenthRideUnlocksSlotOne", {3, 10, 25}, {10}, {1}},
                                           MilestoneCase{"EveryRideUpToTwelve", {3, 10, 25}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1}},
                                           MilestoneCase{"ACountListedTwiceUsesItsFirstPosition", {5, 10, 10}, {10}, {1}},
                                           MilestoneCase{"NotAMilestone", {3, 10, 25}, {4, 26}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayServicesTest, SignedOutNothingIsUnlockedOrSubmittedAndTheScreensStartASignIn) {
  ServicesPhone phone;
  phone.prompt = GamesService::Prompt::Decline;
  phone.open(0);
  engine::LogCapture log;
  phone.play().Check_UnlockAchievement(10);
  phone.play().SubmitScoreToLB(900);
  phone.play().ShowAchievements();
  phone.world().seconds(0.5);
  EXPECT_TRUE(log.contains("Cannot show Achievements, not logged in"));
  // No automatic check runs in this test, so the single prompt comes from the calls above. A
  // second one would mean that more than one of them starts a sign-in.
  EXPECT_EQ(phone.games().promptsShown(), 1);
  EXPECT_FALSE(engine::GamesScreen::Current);
  EXPECT_FALSE(phone.games().achievements().at(1).unlockedAt.has_value());
  for (const auto& e : phone.games().leaderboard("LanesplitRiders011")) EXPECT_FALSE(e.own);
}

TEST(PlayServicesTest, TheScreensShowUnlocksWithTheirDatesAndTheOwnBestMarked) {
  ServicesPhone phone;
  phone.open(0);
  phone.play().CheckAutoSignIn();
  phone.world().seconds(0.5);
  phone.play().Check_UnlockAchievement(3);
  phone.play().SubmitScoreToLB(1500);
  // Two scores go in, and the board row further down must carry 2000, not 1500 or their sum.
  phone.play().SubmitScoreToLB(2000);
  phone.world().seconds(0.5);

  phone.play().ShowAchievements();
  ASSERT_TRUE(engine::GamesScreen::Current);
  const auto rows = engine::GamesScreen::Current->rows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], "Achievement 0 | Unlocked " + engine::DateText::shortDate(engine::WallClock::now()));
  EXPECT_EQ(rows[1], "Achievement 1 | Locked");

  phone.play().ShowLeaderBoards();
  ASSERT_EQ(engine::GamesScreen::Current->kind(), "leaderboard");
  const auto board = engine::GamesScreen::Current->rows();
  const std::string own = "3 | " + phone.games().playerName() + " (you) | 2000";
  // The whole row is searched for, rank included, so the test depends on exactly two entries
  // ranking above 2000. On failure the board is printed.
  EXPECT_NE(std::find(board.begin(), board.end(), own), board.end()) << ::testing::PrintToString(board);
  engine::GamesScreen::Current->Closescreen();
  // The closed screen is expected to be gone only after the next frame.
  phone.world().frames(1);
  EXPECT_FALSE(engine::GamesScreen::Current);
}

}  // namespace

namespace {

// The results page's report: the achievement of the ride count and, for a distance above 0, the score.
TEST(PlayServicesTest, TheResultsReportSubmitsOnlyADistanceAbove0) {
  ServicesPhone phone;
  phone.open(0);
  auto& ad = phone.world().createObject("AdManager").addComponent<AdManager>();
  phone.world().frames(1);
  phone.play().CheckAutoSignIn();
  phone.world().seconds(0.5);
  engine::LogCapture log;
  ad.RunActions(AdManager::PageType::LC, 1, 0);
  phone.world().seconds(0.5);
  // This must come before the second report, since one capture spans both. The text leaves off the
  // result at the end, so a submission with any outcome would be caught.
  EXPECT_FALSE(log.contains("Score submitted to LB"));
  EXPECT_FALSE(phone.games().ownStanding("LanesplitRiders011").has_value());
  ad.RunActions(AdManager::PageType::LC, 2, 340);
  phone.world().seconds(0.5);
  EXPECT_TRUE(log.contains("Score submitted to LBTrue"));
  EXPECT_EQ(phone.games().ownStanding("LanesplitRiders011")->score, 340);
}

}  // namespace
