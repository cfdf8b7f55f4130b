/*
 * Follows one reminder from being scheduled to being shown, opened and paid, by launching the real
 * program again and again with its clock moved forward. The launches share a single data folder
 * and must run in order, since each depends on what the earlier ones saved there.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

// Launches of the real program on one data folder, the wall clock moved `hours` ahead.
struct Launches {
  TempDir dir;
  std::string data = (dir / "data").string();

  testing_support::ProgramResult launch(double hours, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", data, "--max-seconds", "4", "--shift-clock",
                                  std::to_string(hours)};
    args.insert(args.end(), extra.begin(), extra.end());
    return runLanesplit(args);
  }
  // Opens the store for this one read, so the test does not hold it during the next launch. A
  // missing value counts as 0.
  long long wallet() { return StoreFile(dir / "data").intValue("CarsTotalcash").value_or(0); }
};

bool has(const testing_support::ProgramResult& r, const std::string& text) {
  return r.output.find(text) != std::string::npos;
}

}  // namespace

TEST(ReminderProgram, ARemindersGiftIsShownAtTheNextLaunchAndPaidWhenOpened) {
  Launches phone;
  const auto first = phone.launch(0);
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_TRUE(has(first, "push: notification 1 scheduled for ")) << first.output;

  // The reminder is not due at 24 hours but is at 49, so this launch must neither show it nor
  // schedule another.
  const auto early = phone.launch(24);
  EXPECT_FALSE(has(early, "shown:")) << early.output;
  EXPECT_FALSE(has(early, "scheduled for")) << "a launch within the interval adds nothing\n" << early.output;

  const auto later = phone.launch(49);
  ASSERT_TRUE(has(later, "push: notification 1 shown: Your bike misses you! Ride today and pick up 200 free coins."))
      << later.output;
  EXPECT_TRUE(has(later, "push: notification 2 scheduled for ")) << later.output;
  // Read after the 49-hour launch, so the difference below is what opening the reminder paid.
  const long long before = phone.wallet();

  const auto opened = phone.launch(50, {"--open-notification", "1"});
  EXPECT_TRUE(has(opened, "coins=200")) << opened.output;
  EXPECT_EQ(phone.wallet(), before + 200);

  // Opening the same notification twice must pay once: the wallet stays at `before` + 200, not
  // `before` + 400.
  const auto again = phone.launch(51, {"--open-notification", "1"});
  EXPECT_TRUE(has(again, "push: notification 1 was opened already")) << again.output;
  EXPECT_EQ(phone.wallet(), before + 200);
}
