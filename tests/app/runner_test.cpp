/*
 * Checks the program from the outside: most tests launch it headless with flags or a play script,
 * then look at its exit status, output, JSON report and saved store. The fixture supplies a
 * private folder and the common flags, so a test adds just what it is about. Status 0 means a
 * clean end, 1 a folder or report that cannot be used, 2 flags or scripts refused before play, and
 * 3 a script step that failed during play. The report's format is also tested directly, by
 * building a RunReport in this process.
 */
#include <gtest/gtest.h>

#include "app/Runner.h"
#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::readFile;
using testing_support::runLanesplit;
using testing_support::TempDir;

namespace {

struct RunnerTest : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so saved state does not leak from one
  // test to another.
  TempDir dir;
  // A returning player's folder: these runs go straight to the menu.
  RunnerTest() { testing_support::markWelcomeGiftOffered(dir / "data"); }
  // Common flags of a headless test run with its own data folder and report.
  std::vector<std::string> headless(std::vector<std::string> more = {}) const {
    std::vector<std::string> args{"--headless", "--seed", "1", "--data-dir", (dir / "data").string(),
                                  "--report", (dir / "report.json").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  std::string report() const { return readFile(dir / "report.json"); }
};

}  // namespace

// Pins the fixed step of a headless run: 2 game seconds at 60 frames a second are exactly 120
// frames, however long they took on the wall clock.
TEST_F(RunnerTest, MaxSecondsEndsCleanlyWithAReport) {
  auto r = runLanesplit(headless({"--max-seconds", "2"}));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string json = report();
  EXPECT_NE(json.find("\"frames\":120"), std::string::npos) << json;
  EXPECT_NE(json.find("\"game_seconds\":2.0"), std::string::npos) << json;
  EXPECT_NE(json.find("\"wall_seconds\":"), std::string::npos) << json;
  EXPECT_NE(json.find("\"scenes\":[\"first\",\"Menu\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"exit_reason\":\"max-seconds\""), std::string::npos) << json;
  testing_support::StoreFile store(dir / "data");
  ASSERT_TRUE(store.open());
  // The folder had no earlier session, so one launch must leave a count of 1; -1 would mean that
  // nothing was saved.
  EXPECT_EQ(store.intValue("SessionCount").value_or(-1), 1);  // the program's own write
}

TEST_F(RunnerTest, ScriptClicksThroughToTheRideAndQuits) {
  // The log line "Cam view 3" shows that the ride has loaded, so the camera button is not clicked
  // before then. The script has to reach its quit within the 20-second limit, or the exit reason
  // would be "max-seconds".
  const std::string script = dir.write("play.txt",
                                       "# from the menu into a ride\n"
                                       "expect-log \"Menu ready\" within 1\n" +
                                           std::string(testing_support::kCloseMenuAd) +
                                           "click ShowModesNow\nwait 0.6\n"
                                       "click ShowDayNightmodeselection\nwait 0.6\n"
                                       "click Onewayclicked(0)\nwait 0.6\n"
                                       "click Playbuttonclicked\n"
                                       "wait-for CloseAd within 8  # the garage's interstitial, closed as a player does\n"
                                       "click CloseAd\n"
                                       "expect-log \"Cam view 3\" within 8\n"
                                       "click #Camera button\n"
                                       "expect-log \"Cam view 2\" within 1\n"
                                       "wait 0.5\n"
                                       "quit\n");
  auto r = runLanesplit(headless({"--script", script, "--max-seconds", "20"}));
  ASSERT_EQ(r.status, 0) << r.output;
  // The closing bracket is part of the match, so a further scene or a second load would fail the
  // test.
  EXPECT_NE(report().find("[\"first\",\"Menu\",\"Ingame\"]"), std::string::npos) << report();
  EXPECT_NE(report().find("\"exit_reason\":\"quit\""), std::string::npos);
  EXPECT_NE(report().find("\"ride\":{\"distance\":"), std::string::npos) << report();
}

// A run that stays in the menu must leave the "ride" object out altogether, rather than report it
// filled with zeros.
TEST_F(RunnerTest, NoRideNoRideFigures) {
  auto r = runLanesplit(headless({"--max-seconds", "1"}));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(report().find("\"ride\""), std::string::npos) << report();
}

// The autopilot rides through the HUD's throttle button (its "Accel" line): without it the bike
// idles at its start speed of 10, a distance of 2.5 units a second.
TEST_F(RunnerTest, TheAutopilotRidesAndTheReportCarriesTheRide) {
  // The distance must lie from `atLeast` up to but not including `below`; `accel` says whether the
  // throttle's log line must be present or absent.
  struct Case {
    std::vector<std::string> flags;
    double atLeast, below;
    bool accel;
  };
  // The idling ride covers about 20 s * 2.5 = 50 units, hence the range of 40 to 60. The 1e9
  // leaves the autopilot's ride without a practical upper limit.
  const Case cases[] = {
      {{"--ride", "twoway", "--autopilot", "--shielded"}, 150.0, 1e9, true},
      {{"--ride", "free"}, 40.0, 60.0, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.flags;
    for (const char* more : {"--max-seconds", "20", "--log"}) args.emplace_back(more);
    // This path is the value of `--log`, the last flag added above, so it has to follow it
    // directly.
    args.push_back((dir / "log.txt").string());
    auto r = runLanesplit(headless(args));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string json = report();
    const auto ride = json.find("\"ride\":{\"distance\":");
    ASSERT_NE(ride, std::string::npos) << json;
    // The matched text `"ride":{"distance":` is 19 characters long, so the number starts right
    // after it, and stod stops at the comma that follows.
    const double distance = std::stod(json.substr(ride + 19));
    EXPECT_GE(distance, c.atLeast) << json;
    EXPECT_LT(distance, c.below) << json;
    // The search starts at the ride object, so a key of the same name earlier in the report does
    // not count.
    for (const char* key : {"coins", "overtakes", "heavy_overtakes", "crashes", "boosts", "magnets",
                            "vehicles_instantiated", "vehicles_parked", "peak_active_bodies"})
      EXPECT_NE(json.find("\"" + std::string(key) + "\":", ride), std::string::npos) << key << json;
    // Compares both ways: the line must appear when the autopilot rides and must be missing when
    // nobody touches the throttle.
    EXPECT_EQ(readFile(dir / "log.txt").find("Accel\n") != std::string::npos, c.accel);
  }
}

TEST_F(RunnerTest, UntilSceneStopsOnceTheSceneHasLoaded) {
  // The script has no quit step, so the run can end by reaching the scene or by the time limit,
  // and the exit reason tells which one it was.
  const std::string script = dir.write("play.txt",
                                       "at 0.5\n" + std::string(testing_support::kCloseMenuAd) +
                                           "click ShowUpgradenow\nwait 0.6\nclick Playbuttonclicked\n");
  auto r = runLanesplit(headless({"--script", script, "--until-scene", "Ingame", "--max-seconds", "20"}));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(report().find("\"exit_reason\":\"until-scene\""), std::string::npos) << report();
}

TEST_F(RunnerTest, ScriptAndFlagErrorsGiveTheirStatusAndLine) {
  struct Case {
    const char* script;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\njump 3\n", 2, "line 2: unknown step"},
      {"wait 0.2\nclick Nothingclicked\n", 3, "line 2: no visible button Nothingclicked"},
      {"# none\nclick #No such object\n", 3, "line 2: no visible button #No such object"},
      {"expect-log \"never said\" within 0.5\n", 3, "line 1: no log line containing \"never said\" within 0.5 s"},
  };
  for (const Case& c : cases) {
    const std::string script = dir.write("case.txt", c.script);
    auto r = runLanesplit(headless({"--script", script, "--max-seconds", "10"}));
    EXPECT_EQ(r.status, c.status) << c.script << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << r.output;
  }
  // "soon" is not a number, so the flag is refused with the usage text.
  auto bad = runLanesplit({"--headless", "--max-seconds", "soon"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("usage: lanesplit"), std::string::npos) << bad.output;
  // A script file that does not exist also gives status 2, as a refusal at the start rather than a
  // failed step.
  auto missing = runLanesplit({"--headless", "--script", (dir / "nope.txt").string()});
  EXPECT_EQ(missing.status, 2) << missing.output;
}

// Refused before anything runs: no frame is played.
TEST_F(RunnerTest, FlagsThatCannotWorkAreRefusedAtTheStart) {
  // The extra flags for one launch, with the status and the part of the message it must produce.
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // The report's folder is never created, and a screenshot cannot go with --headless. /dev/zero
  // has no end, so the reader must stop at a size limit instead of waiting for the end of the
  // file.
  const Case cases[] = {
      {{"--report", (dir / "no-folder" / "r.json").string()}, 1, "cannot write the report"},
      {{"--until-scene", "Garage"}, 2, "--until-scene names no scene: Garage"},
      {{"--screenshot", (dir / "s.png").string()}, 2, "--screenshot needs a window"},
      {{"--script", "/dev/zero"}, 2, "too large for a play script"},
  };
  for (const Case& c : cases) {
    // The flags are built here because headless() already passes a --report path, while the first
    // case needs its own.
    std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--max-seconds", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = runLanesplit(args);
    EXPECT_EQ(r.status, c.status) << c.message << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Menu ready"), std::string::npos) << c.message;
  }
}

// Each copy would save its own wallet over the other's: the second one on a folder stops at once.
TEST_F(RunnerTest, ASecondCopyOnTheSameDataFolderRefusesToStartAndChangesNothing) {
  const auto data = dir / "data";
  // This open Prefs object plays the part of the running copy, so the folder counts as taken for
  // as long as `first` lives.
  auto first = engine::Prefs::open(data);  // the copy already running
  first->setInt("CarsTotalcash", 5015);
  auto second = runLanesplit({"--headless", "--data-dir", data.string(), "--ride", "free", "--autopilot",
                              "--max-seconds", "60"});
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("another copy of the game is using the data folder"), std::string::npos)
      << second.output;
  // The second launch asked for an autopilot ride, which logs "Accel" once it is under way; its
  // absence shows that no ride began.
  EXPECT_EQ(second.output.find("Accel"), std::string::npos) << "it rode";
  // The refused launch must not have disturbed the first copy, which can still save: 5035 replaces
  // 5015.
  first->setInt("CarsTotalcash", 5035);
  // Gives the folder up before it is opened again below. The Prefs in the next line is a temporary
  // that ends with its statement, so the last launch finds the folder free too.
  first.reset();
  EXPECT_EQ(engine::Prefs::open(data)->getInt("CarsTotalcash"), 5035);
  // Once the first copy is gone the folder is free again.
  auto again = runLanesplit(headless({"--max-seconds", "1"}));
  EXPECT_EQ(again.status, 0) << again.output;
}

TEST_F(RunnerTest, ScriptTimesCountUnscaledSecondsFromTheStart) {
  // The placeholder ride offers no pause button yet, so this checks the clock the limit uses:
  // a script's `at` and --max-seconds both count unscaled seconds.
  const std::string script = dir.write("play.txt", "at 1.5\nquit\n");
  // The quit at 1.5 s comes after 1.5 * 60 = 90 frames; running on to the 3-second limit would
  // give 180.
  auto r = runLanesplit(headless({"--script", script, "--max-seconds", "3"}));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(report().find("\"frames\":90"), std::string::npos) << report();
}

TEST(RunnerReport, RideFiguresUnderTheirKeys) {
  app::RunReport report;
  // The fields are filled by position, and the numbers all differ, so two swapped fields or keys
  // would show up in the text below.
  report.ride = app::RideFigures{12.5, 3, 15, 4, 1, 2, 5, 6, 10, 7, 8, 9, "", ""};
  const std::string json = app::reportJson(report);
  EXPECT_NE(json.find(R"("ride":{"distance":12.500000,"coins":3,"payout":15,"overtakes":4,"heavy_overtakes":1,)"
                      R"("crashes":2,"boosts":5,"magnets":6,"jumps":10,"vehicles_instantiated":7,"vehicles_parked":8,)"
                      R"("peak_active_bodies":9})"),
            std::string::npos)
      << json;
  EXPECT_EQ(json.find("race_winner"), std::string::npos) << "no race, no winner";
  // The expected text ends with the closing brace, so the winner must be the last key and no
  // mission result may follow it.
  report.ride->raceWinner = "computer";
  EXPECT_NE(app::reportJson(report).find(R"("peak_active_bodies":9,"race_winner":"computer"})"), std::string::npos);
  EXPECT_EQ(app::reportJson(report).find("mission_result"), std::string::npos) << "no mission, no result";
  // The winner has to be cleared first, or it would stand between the last figure and the mission
  // result and break the match.
  report.ride->raceWinner.clear();
  report.ride->missionResult = "won";
  EXPECT_NE(app::reportJson(report).find(R"("peak_active_bodies":9,"mission_result":"won"})"), std::string::npos);
}

TEST(RunnerReport, JsonEscapesSceneNames) {
  app::RunReport report;
  // The names are a"b and c\d once C++ has read the literals; in the JSON the quote and the
  // backslash must each gain a backslash in front.
  report.scenes = {"a\"b", "c\\d"};
  report.exitReason = "quit";
  const std::string json = app::reportJson(report);
  EXPECT_NE(json.find(R"(["a\"b","c\\d"])"), std::string::npos) << json;
}

TEST(RunnerHelp, HelpAndVersionExitZero) {
  auto help = runLanesplit({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--max-seconds"), std::string::npos);
  auto version = runLanesplit({"--version"});
  EXPECT_EQ(version.status, 0);
  // With a start position of 0, rfind can match nowhere but at the very beginning, so this tests
  // that the output starts with the program's name.
  EXPECT_EQ(version.output.rfind("lanesplit ", 0), 0u) << version.output;
}
