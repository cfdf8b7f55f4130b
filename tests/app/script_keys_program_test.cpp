#include <gtest/gtest.h>

#include <string>

#include "support/Program.h"

using testing_support::runLanesplit;
using testing_support::TempDir;

// A play script's key reaches the menus' navigation as a real key does in the window: Escape on
// the main menu (offline, so no exit page) asks whether to quit, and Escape again closes it.
TEST(ScriptKeys, EscapeOnTheMainMenuOpensTheQuitPromptAndClosesItAgain) {
  TempDir dir;
  testing_support::markWelcomeGiftOffered(dir / "data");
  const std::string script =
      "expect-log \"Menu ready\" within 12\n"
      "wait 1\n"
      "key Escape down\n"
      "key Escape up\n"
      "wait-for Quitgame within 2\n"
      "key Escape down\n"
      "key Escape up\n"
      "wait 1\n"
      "wait-for ShowModesNow within 2\n"
      "quit\n";
  const auto result = runLanesplit({"--headless", "--offline", "--seed", "3", "--data-dir", (dir / "data").string(),
                                    "--script", dir.write("keys.txt", script), "--max-seconds", "60"});
  const std::string tail = result.output.substr(result.output.size() > 3000 ? result.output.size() - 3000 : 0);
  EXPECT_EQ(result.status, 0) << tail;
}
