#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/DataPath.h"
#include "support/LoopbackHost.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::readFile;
using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

// Every attribute `name="..."` of the text given the value.
std::string withAttribute(std::string text, const std::string& name, const std::string& value) {
  const std::string opening = name + "=\"";
  for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
    const std::size_t start = at + opening.size();
    const std::size_t end = text.find('"', start);
    if (end == std::string::npos) break;
    text.replace(start, end - start, value);
    at = start + value.size();
  }
  return text;
}

// The embedded configuration host, with the prompts due after the first ride and the menu
// picture's link replaced by `menuAdLink` (and no menu picture at all without `menuPicture`).
std::filesystem::path configHost(const TempDir& dir, const std::string& name, const std::string& rateLevels, const std::string& shareLevels,
                                 const std::string& menuAdLink, bool menuPicture = true) {
  const auto root = dir / name;
  std::filesystem::copy(engine::dataPath("confighost"), root, std::filesystem::copy_options::recursive);
  const auto common = root / "ads2018" / "allcomman.xml";
  std::string text = readFile(common);
  text = withAttribute(text, "RateInLvls", rateLevels);
  text = withAttribute(text, "ShareInLvls", shareLevels);
  dir.write(name + "/ads2018/allcomman.xml", text);
  const auto racing = root / "ads2018" / "Racing.xml";
  std::string games = withAttribute(readFile(racing), "linkto", menuAdLink);
  dir.write(name + "/ads2018/Racing.xml", menuPicture ? games : withAttribute(games, "mimg", ""));
  return root;
}

long long intField(const std::string& json, const std::string& key) {
  const std::string label = "\"" + key + "\":";
  const std::size_t at = json.find(label);
  if (at == std::string::npos) return -1;
  std::size_t used = 0;
  try {
    const long long value = std::stoll(json.substr(at + label.size()), &used);
    return used > 0 ? value : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

// From the main menu into a free ride of `seconds`, left from the pause menu for its results.
std::string ride(int seconds) {
  return std::string(
    "click ShowModesNow\n"
    "wait-for ShowDayNightmodeselection within 3\n"
    "click ShowDayNightmodeselection\n"
    "wait-for Onewayclicked(0) within 3\n"
    "click Onewayclicked(0)\n"
    "wait-for Playbuttonclicked within 3\n"
    "click Playbuttonclicked\n"
    "wait-for Showpauseset within 15\n") +
         "wait " + std::to_string(seconds) + "\n" +
         "click Showpauseset\n"
         "wait-for Homeclicked within 2\n"
         "click Homeclicked\n";
}

struct PromptRun {
  TempDir dir;
  testing_support::LoopbackHost host;
  std::filesystem::path data = dir / "data";

  // At the wall clock's pace: the menu picture arrives before the menu, as on a real launch.
  testing_support::ProgramResult run(const std::string& script) {
    return runLanesplit({"--headless", "--real-time", "--autopilot", "--seed", "4", "--data-dir", data.string(),
                         "--config-host", host.url(), "--script", dir.write("play.txt", script), "--report",
                         (dir / "r.json").string(), "--max-seconds", "120"});
  }
};

}  // namespace

// The rate prompt after the ride of a configured level: five stars, the store page, the coins
// 2 s later with their pop-up, paid once; the menu picture's javascript: link is refused.
TEST(PromptsProgram, ARideAtTheRateLevelBringsTheRatePromptAndFiveStarsPayOnce) {
  PromptRun p;
  testing_support::markWelcomeGiftOffered(p.data);
  p.host.mount("/", configHost(p.dir, "first", "1", "7", "javascript:alert(1)"));
  p.host.start();
  const auto result = p.run(std::string("expect-log \"Menu ready\" within 15\n"
                                            "wait-for MenuAdClick within 5       # the promoted game's picture\n"
                                            "click MenuAdClick\n"
                                            "expect-log \"host: link refused\" within 1\n") +
                                    ride(4) +
                                    "wait-for StarClick(5) within 5\n"
                                    "click StarClick(5)\n"
                                    "click RateClick\n"
                                    "expect-log \"host: open https://play.google.com/store/apps/details?id=com.lanesplit.game\" within 1\n"
                                    "wait-for WatchVideoClick within 2.5   # the coins-added pop-up\n"
                                    "wait 3\n"
                                    "quit\n");
  ASSERT_EQ(result.status, 0) << result.output.substr(result.output.size() > 6000 ? result.output.size() - 6000 : 0);
  const std::string report = readFile(p.dir / "r.json");
  const long long payout = intField(report, "payout");
  ASSERT_GE(payout, 0) << report;
  StoreFile store(p.data);
  ASSERT_TRUE(store.open());
  EXPECT_EQ(store.intValue("CarsTotalcash").value_or(-1), payout + 300);
  EXPECT_EQ(store.textValue("IsRated").value_or(""), "true");
  EXPECT_NE(result.output.find("MenuAdLink=javascript:alert(1)"), std::string::npos);

  // The next launch: rated, so the share prompt has the first ride.
  p.host.stop();
  testing_support::LoopbackHost second;
  // No menu picture this time: at the headless pace it would race the menu's opening over the
  // loopback host, and when it won, its page would cover the menu until closed.
  second.mount("/",
               configHost(p.dir, "second", "1", "1", "market://details?id=com.lanesplit.desertdash", false));
  second.start();
  const auto share = runLanesplit({"--headless", "--autopilot", "--seed", "4", "--data-dir", p.data.string(),
                                   "--config-host", second.url(), "--script",
                                   p.dir.write("share.txt", "expect-log \"Menu ready\" within 15\n"
                                                                "wait-for #Bikes offer CloseBtn within 5\n"
                                                                "click #Bikes offer CloseBtn\n" +
                                                                ride(20) +
                                                                "wait-for ShareClick within 5\n"
                                                                "click ShareClick\n"
                                                                "expect-log \"notice: Link copied\" within 1\n"
                                                                "wait-for WatchVideoClick within 2.5\n"
                                                                "quit\n"),
                                   "--max-seconds", "400"});
  ASSERT_EQ(share.status, 0) << share.output.substr(share.output.size() > 6000 ? share.output.size() - 6000 : 0);
  EXPECT_EQ(share.output.find("StarClick"), std::string::npos) << "rated once, never asked again";
  StoreFile after(p.data);
  ASSERT_TRUE(after.open());
  EXPECT_EQ(after.textValue("IsFBShared").value_or(""), "true");
}
