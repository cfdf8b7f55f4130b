/*
 * Runs the whole program headless on a temporary data folder and checks when the welcome gift is
 * offered, paid and remembered. Tests launch the program with a play script, read its output or
 * log, then open the store file it left behind to see what is in the wallet, so a launch has to be
 * over before the wallet is read. The expected amount comes from the game's own settings file. The
 * data folder lives as long as the test, which is what makes a later launch on it a returning
 * player's.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DataPath.h"
#include "platform/net/Xml.h"
#include "support/LoopbackHost.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::readFile;
using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

// The gift as the first scene's settings file gives it.
int giftCoins() {
  engine::XmlDocument doc;
  // parse() answers with an error text, so an empty string means the file was read.
  EXPECT_EQ(doc.parse(readFile(engine::dataPath("first_scene.xml"))), "");
  const auto coins = doc.root("FirstScene").child("Rewards").attribute("WelcomeGift");
  // A missing attribute gives -1, while wallet() gives 0 for a missing total, so the two cannot
  // agree merely because both values are absent.
  return coins ? engine::parseInt(*coins).value_or(-1) : -1;
}

// A store without the total counts as 0 coins, the amount expected where the gift was left
// unclaimed. The integrity check matters most after a kill, which may come in the middle of a
// write.
long long wallet(const std::filesystem::path& data) {
  StoreFile store(data);
  EXPECT_TRUE(store.open());
  EXPECT_EQ(store.integrity(), "ok");
  return store.intValue("CarsTotalcash").value_or(0);
}

// dir has to stay declared before data: members are initialised in that order and data is built
// from dir.
struct WelcomeGift : ::testing::Test {
  TempDir dir;
  std::filesystem::path data = dir / "data";

  // Writes the script to play.txt, runs the program to its end and returns its status and output.
  // The 30 second limit is added only if the caller gave no limit of its own.
  testing_support::ProgramResult launch(const std::string& script, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--script",
                                  dir.write("play.txt", script)};
    args.insert(args.end(), more.begin(), more.end());
    if (std::find(args.begin(), args.end(), "--max-seconds") == args.end()) {
      args.emplace_back("--max-seconds");
      args.emplace_back("30");
    }
    return runLanesplit(args);
  }

  // The returning player's launch: straight to the menu, no gift, the wallet as it was.
  void expectStraightToTheMenu(long long walletBefore) {
    const auto second = launch("expect-log \"Menu ready\" within 2\nquit\n");
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("welcomegift open"), std::string::npos) << second.output;
    EXPECT_EQ(wallet(data), walletBefore);
  }
};

TEST_F(WelcomeGift, TheFirstLaunchPaysTheGiftBeforeTheMenuAndTheSecondGoesStraightToTheMenu) {
  // Any web server that serves the embedded host's folder is a configuration host.
  testing_support::LoopbackHost host;
  host.mount("/", engine::dataPath("confighost"));
  host.start();
  const auto first = launch(
      "expect-log \"----------- welcomegift open\" within 2\n"
      // Headless game time runs far ahead of the host's real time: the gift waits regardless.
      "expect-log \"Menuloaded=False\" within 100000\n"
      "wait 10\n"
      "click claimBtnClick\n"
      "expect-log \"Menu ready\" within 1\n"
      "quit\n",
      {"--config-host", host.url(), "--max-seconds", "200000"});
  ASSERT_EQ(first.status, 0) << first.output;
  // The menu waited for the claim although its picture was in long before.
  const auto picture = first.output.find("---------- OpenMenuScene from XML Reader is Menuloaded=False");
  const auto menu = first.output.find("Menu ready");
  // find() gives npos, the largest value, for text that is not there. Without this check the
  // comparison of the gift's opening with the picture could pass with no picture at all.
  ASSERT_NE(picture, std::string::npos) << first.output;
  EXPECT_LT(picture, menu);
  EXPECT_LT(first.output.find("welcomegift open"), picture);
  EXPECT_EQ(host.requests("/ads2018/allcomman.xml"), 1);
  EXPECT_EQ(host.requests("/ads2018/Racing.xml"), 1);
  EXPECT_EQ(wallet(data), giftCoins());
  // A gift of 0 would let the wallet comparison above pass with nothing paid.
  EXPECT_GT(giftCoins(), 0);
  expectStraightToTheMenu(giftCoins());
}

TEST_F(WelcomeGift, TheClaimButtonIsGoneOnceClaimed) {
  const auto run = launch(
      "wait-for claimBtnClick within 2\n"
      "click claimBtnClick\n"
      "click claimBtnClick\n");
  EXPECT_EQ(run.status, 3) << run.output;  // the second press finds no button
  // The script's third line is the second click, so this message shows that the first click was
  // accepted.
  EXPECT_NE(run.output.find("line 3: no visible button claimBtnClick"), std::string::npos) << run.output;
  EXPECT_EQ(wallet(data), giftCoins());
}

TEST_F(WelcomeGift, KilledWithTheGiftOpenOrJustAfterTheClaimItIsNeverPaidTwice) {
  struct Case {
    const char* name;
    const char* script;
    const char* killAt;  // the log line after which the program is killed
    bool paid;
  };
  const Case cases[] = {
      {"gift open", "wait 100000\n", "----------- welcomegift open", false},
      {"just claimed", "wait-for claimBtnClick within 2\nclick claimBtnClick\nwait 100000\n", "------OpenMenuScene",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's folder. Data kept from the case before would make this a
    // returning player, and an old log could already hold the awaited line.
    std::filesystem::remove_all(data);
    const std::string log = (dir / "log.txt").string();
    std::filesystem::remove(log);
    const int pid = testing_support::spawnLanesplit({"--headless", "--data-dir", data.string(), "--log", log,
                                                     "--script", dir.write("kill.txt", c.script), "--max-seconds",
                                                     "100000"});
    ASSERT_GT(pid, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool seen = false;
    // Polling each millisecond brings the kill as close behind the log line as it can, while the
    // script's long wait keeps the program running.
    while (!seen && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      seen = readFile(log).find(c.killAt) != std::string::npos;
    }
    // The kill and the waitpid come before the assertions, so a line that was not seen in time
    // still leaves no process behind.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(seen);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended before it was killed";
    const long long paid = c.paid ? giftCoins() : 0;
    EXPECT_EQ(wallet(data), paid);
    // This holds for the unpaid case too: a gift that was open when the program died is not
    // offered again, and the wallet stays at 0.
    expectStraightToTheMenu(paid);
  }
}

}  // namespace

namespace {

TEST_F(WelcomeGift, ALaunchStraightIntoARideKeepsTheGiftForTheFirstLaunchThatOpensTheMenu) {
  const auto ride = launch("expect-log \"------------------------ loaded\" within 5\nwait 9\nquit\n",
                           {"--ride", "free", "--report", (dir / "r.json").string()});
  ASSERT_EQ(ride.status, 0) << ride.output;
  EXPECT_NE(readFile(dir / "r.json").find(R"("scenes":["first","Ingame"])"), std::string::npos);
  EXPECT_EQ(ride.output.find("welcomegift open"), std::string::npos) << ride.output;
  {
    StoreFile store(data);
    ASSERT_TRUE(store.open());
    // The key must be absent, not merely false: the ride counted as a session but left the gift
    // untouched for the menu launch below.
    EXPECT_FALSE(store.textValue("IsGotWelcomeGift"));
    EXPECT_EQ(store.intValue("SessionCount").value_or(-1), 1);
  }
  const auto menu = launch("wait-for claimBtnClick within 2\nclick claimBtnClick\nexpect-log \"Menu ready\" within 1\nquit\n");
  EXPECT_EQ(menu.status, 0) << menu.output;
  EXPECT_EQ(wallet(data), giftCoins());
}

}  // namespace
