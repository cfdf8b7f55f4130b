#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/Program.h"

using testing_support::readFile;
using testing_support::runLanesplit;
using testing_support::TempDir;

namespace {

// The text of a string value in the report, or empty.
std::string stringValue(const std::string& json, const std::string& key) {
  const std::string quoted = "\"" + key + "\":\"";
  const std::size_t at = json.find(quoted);
  if (at == std::string::npos) return {};
  const std::size_t from = at + quoted.size();
  return json.substr(from, json.find('"', from) - from);
}

}  // namespace

TEST(RaceProgram, TheAutopilotAgainstTheComputerRiderDecidesEveryRaceAndEachSideWinsSome) {
  TempDir dir;
  const std::string script = dir.write("race.txt",
                                       "# the race is over once its results page offers the next button\n"
                                       "wait-for Nextbuttonclicked within 600\n"
                                       "quit\n");
  std::map<std::string, int> wins;
  // Forty seeds: the computer rider draws a speed cap of up to 140 against the bike's 50, so it
  // wins most races; a player wins when it draws low and the ride goes cleanly.
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const auto report = dir / ("r" + std::to_string(seed) + ".json");
    const auto result = runLanesplit({"--headless", "--ride", "race", "--autopilot", "--seed", std::to_string(seed),
                                      "--data-dir", (dir / ("d" + std::to_string(seed))).string(), "--script",
                                      script, "--max-seconds", "700", "--report", report.string()});
    ASSERT_EQ(result.status, 0) << result.output.substr(0, 2000);
    const std::string json = readFile(report);
    EXPECT_EQ(stringValue(json, "exit_reason"), "quit") << json;
    const std::string winner = stringValue(json, "race_winner");
    EXPECT_TRUE(winner == "player" || winner == "computer") << json;
    ++wins[winner];
  }
  EXPECT_GE(wins["player"], 1);
  EXPECT_GE(wins["computer"], 1);
}
