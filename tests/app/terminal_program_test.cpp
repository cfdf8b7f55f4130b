#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Program.h"

using testing_support::runLanesplitAsPlayer;
using testing_support::TempDir;

// What a player sees in the terminal: by default the version, where the data and the progress
// are, and errors; every line with --verbose; the targets and the ride's figures when asked.
TEST(TerminalProgram, EachFlagShowsWhatItPromisesAndNoMore) {
  struct Case {
    std::vector<std::string> flags;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  const Case cases[] = {
      {{"--max-seconds", "1"}, {"lanesplit 0.1", "(revision ", "game data: ", "progress: "}, {"Menu ready"}},
      {{"--max-seconds", "1", "--verbose"}, {"game data: ", "Menu ready"}, {}},
      {{"--list-targets"},
       {"ShowSettingsnow  #Settings button", "ShowModesNow  #Play button"},
       {"Menu ready"}},
      {{"--ride", "free", "--max-seconds", "1", "--summary"}, {"ride: distance ", ", crashes 0"}, {"Accel"}},
      {{"--max-seconds", "1", "--summary"}, {"no ride this run"}, {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testing_support::markWelcomeGiftOffered(dir / "data");
    std::vector<std::string> args{"--headless", "--seed", "1", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = runLanesplitAsPlayer(args);
    ASSERT_EQ(r.status, 0) << c.flags[0] << "\n" << r.output;
    for (const std::string& text : c.shown)
      EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
    for (const std::string& text : c.hidden)
      EXPECT_EQ(r.output.find(text), std::string::npos) << text << "\n" << r.output;
  }
}
