/*
 * Plays a short free ride in the real program, leaves it from the pause menu and presses the
 * social buttons on the results page. The script checks the order of events while the game runs.
 * Afterwards the test compares the log, the JSON report and the saved store, which must agree on
 * what was opened and what was paid.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::readFile;
using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

// Moves on by one character, so overlapping matches count too: "aaa" holds "aa" twice.
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// stoll stops at the first character that is not part of the number, so `"payout":150,` gives 150.
// A report without the label gives -1.
long long payout(const std::string& report) {
  const std::string label = "\"payout\":";
  const std::size_t at = report.find(label);
  return at == std::string::npos ? -1 : std::stoll(report.substr(at + label.size()));
}

}  // namespace

// The results page's rate, share and scores buttons each do what they say: the share copies
// the link, the rate button opens the rate prompt once (five stars pay its coins once) and does
// nothing more once rated, the scores button asks for the leaderboard.
TEST(ResultsSocialProgram, TheResultsPagesRateShareAndScoresButtonsWork) {
  TempDir dir;
  const auto data = dir / "data";
  // A step whose button or log line does not turn up in time ends the program with a non-zero
  // status, so the status check below covers the whole script.
  const auto result =
      runLanesplit({"--headless", "--ride", "free", "--autopilot", "--seed", "1", "--data-dir", data.string(),
                    "--report", (dir / "r.json").string(), "--max-seconds", "80", "--script",
                    dir.write("play.txt",
                              "wait-for Showpauseset within 15\n"
                              "wait 10\n"
                              "click Showpauseset\n"
                              "click Homeclicked\n"
                              "wait-for Nextbuttonclicked within 5\n"
                              "wait-for CloseAd within 10           # the interstitial over the results\n"
                              "click CloseAd\n"
                              "wait-for #Share link button within 2\n"
                              "click #Share link button\n"
                              "expect-log \"notice: Link copied\" within 1\n"
                              "click #Rate us button\n"
                              "wait-for StarClick(5) within 3\n"
                              "click StarClick(5)\n"
                              "click RateClick\n"
                              "expect-log \"host: open https://play.google.com/store/apps/details?id="
                              "com.lanesplit.game\" within 1\n"
                              "wait-for WatchVideoClick within 2.5  # the coins-added pop-up\n"
                              "wait 3\n"
                              "click #Coins popup close\n"
                              "wait-for #Rate us button within 2\n"
                              "click #Rate us button                # rated: nothing opens\n"
                              "click #Leaderboard link button\n"
                              "expect-log \"--- Show Leaderboards click\" within 1\n"
                              "wait 1\n"
                              "quit\n")});
  // Shows the last 4000 characters, where a failed step is reported. The size test keeps the
  // unsigned subtraction from wrapping on shorter output.
  ASSERT_EQ(result.status, 0) << result.output.substr(result.output.size() > 4000 ? result.output.size() - 4000 : 0);
  EXPECT_EQ(occurrences(result.output, "host: FBShare("), 1u);
  // The script clicks the rate button twice, so a count of one shows that the click after rating
  // opened nothing.
  EXPECT_EQ(occurrences(result.output, "---- open rate prompt"), 1u);
  const long long paid = payout(readFile(dir / "r.json"));
  // Stops here when the payout is missing; otherwise the wallet would be compared with -1 + 300 =
  // 299.
  ASSERT_GE(paid, 0);
  StoreFile store(data);
  ASSERT_TRUE(store.open());
  EXPECT_EQ(store.textValue("IsRated").value_or(""), "true");
  // The folder was new, so the wallet holds just this ride and the rating: a payout of 120 would
  // leave 420, and a rating paid twice would leave 720.
  EXPECT_EQ(store.intValue("CarsTotalcash").value_or(-1), paid + 300) << "the rating's coins, once";
}
