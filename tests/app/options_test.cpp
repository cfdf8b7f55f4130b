/*
 * Checks how command-line words become an Options value or an error message. Most tests are
 * tables: each row gives the words and either the complete Options expected or the exact error
 * text, and a loop feeds them to parseOptions(). Comparing the complete struct means that a flag
 * which also changes some unrelated field fails its row. The remaining tests cover the usage and
 * version texts, window sizes and the ride flag that may take two words. No test starts the
 * program itself.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace app {
namespace {

// Builds an expected value by starting from default Options and letting the callback change what
// the row is about, so a row need not mention the fields that stay unset.
Options with(const std::function<void(Options&)>& set) {
  Options options;
  set(options);
  return options;
}

// Fixes the baseline that with() relies on: an empty command line equals a default-constructed
// Options.
TEST(Options, NoArgumentsLeavesEverythingUnset) {
  OptionsResult result = parseOptions(std::vector<std::string>{});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(*result.options, Options{});
}

// Each switch is parsed alone, and -h must give the same result as --help.
TEST(Options, Switches) {
  struct Case {
    std::string flag;
    Options expected;
  };
  const std::vector<Case> cases = {
      {"--headless", with([](Options& o) { o.headless = true; })},
      {"--autopilot", with([](Options& o) { o.autopilot = true; })},
      {"--shielded", with([](Options& o) { o.shielded = true; })},
      {"--debug-hud", with([](Options& o) { o.debugHud = true; })},
      {"--uncapped", with([](Options& o) { o.uncapped = true; })},
      {"--help", with([](Options& o) { o.help = true; })},
      {"-h", with([](Options& o) { o.help = true; })},
      {"--version", with([](Options& o) { o.version = true; })},
      {"--verbose", with([](Options& o) { o.verbose = true; })},
      {"--list-targets", with([](Options& o) { o.listTargets = true; })},
      {"--real-time", with([](Options& o) { o.realTime = true; })},
      {"--summary", with([](Options& o) { o.summary = true; })},
  };
  for (const Case& c : cases) {
    OptionsResult result = parseOptions({c.flag});
    // ASSERT rather than EXPECT, because the next line dereferences the options, which a failed
    // parse does not provide. It leaves the whole test, so later rows are not tried after such a
    // failure.
    ASSERT_TRUE(result.ok()) << c.flag << ": " << result.error;
    EXPECT_EQ(*result.options, c.expected) << c.flag;
  }
}

// Every valued flag in both "--flag VALUE" and "--flag=VALUE" form.
TEST(Options, ValuedFlagsInBothForms) {
  struct Case {
    std::string flag;
    std::string value;
    Options expected;
  };
  // The seed rows hold both ends of the unsigned 64-bit range, 0 and 18446744073709551615, and 1e1
  // shows that exponent notation is accepted for seconds. Zero is a valid value, distinct from
  // leaving the flag out of the command line.
  const std::vector<Case> cases = {
      {"--data-dir", "/opt/data", with([](Options& o) { o.dataDir = "/opt/data"; })},
      {"--seed", "0", with([](Options& o) { o.seed = 0; })},
      {"--seed", "18446744073709551615",
       with([](Options& o) { o.seed = 18446744073709551615ull; })},
      {"--log", "run.log", with([](Options& o) { o.logFile = "run.log"; })},
      {"--script", "a b.play", with([](Options& o) { o.scriptFile = "a b.play"; })},
      {"--max-seconds", "0", with([](Options& o) { o.maxSeconds = 0.0; })},
      {"--max-seconds", "2.5", with([](Options& o) { o.maxSeconds = 2.5; })},
      {"--max-seconds", "1e1", with([](Options& o) { o.maxSeconds = 10.0; })},
      {"--until-scene", "Garage", with([](Options& o) { o.untilScene = "Garage"; })},
      {"--report", "out.json", with([](Options& o) { o.reportFile = "out.json"; })},
      {"--screenshot", "shot.png", with([](Options& o) { o.screenshotFile = "shot.png"; })},
      {"--screenshot-at", "3", with([](Options& o) { o.screenshotAt = 3.0; })},
      {"--fps-cap", "30", with([](Options& o) { o.fpsCap = 30.0; })},
      {"--ride", "testtrack", with([](Options& o) { o.ride = "testtrack"; })},
      {"--window-size", "1920x1080", with([](Options& o) { o.windowSize = "1920x1080"; })},
      {"--quality", "low", with([](Options& o) { o.quality = "low"; })},
      {"--quality", "full", with([](Options& o) { o.quality = "full"; })},
      // The value is taken whole: '=' inside it and leading single dashes are fine.
      {"--log", "a=b", with([](Options& o) { o.logFile = "a=b"; })},
      {"--data-dir", "-", with([](Options& o) { o.dataDir = "-"; })},
  };
  for (const Case& c : cases) {
    // A row such as --seed with 0 runs once as the two words "--seed", "0" and once as the single
    // word "--seed=0". For the value a=b the joined word is "--log=a=b", so the split has to
    // happen at the first equals sign.
    for (const auto& args : {std::vector<std::string>{c.flag, c.value},
                             std::vector<std::string>{c.flag + "=" + c.value}}) {
      OptionsResult result = parseOptions(args);
      ASSERT_TRUE(result.ok()) << args[0] << ": " << result.error;
      EXPECT_EQ(*result.options, c.expected) << args[0];
    }
  }
}

// Goes through the argc/argv overload with both value forms mixed in one command line.
TEST(Options, CombinedWithArgvSkippingTheProgramName) {
  std::vector<std::string> words = {"lanesplit", "--headless",  "--seed=7",      "--script",
                                    "s.play",    "--autopilot", "--shielded",    "--max-seconds", "30"};
  // The pointers refer to the strings inside words, so words must not be changed or resized until
  // parsing is done.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  // Mirrors the argv that main() receives, which ends in a null pointer. The count passed below is
  // words.size(), 9 here, and leaves that pointer out.
  argv.push_back(nullptr);

  OptionsResult result = parseOptions(static_cast<int>(words.size()), argv.data());
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(*result.options, with([](Options& o) {
    o.headless = true;
    o.seed = 7;
    o.scriptFile = "s.play";
    o.autopilot = true;
    o.shielded = true;
    o.maxSeconds = 30.0;
  }));
}

// Messages are compared in full, so rewording one in the parser means changing its row here.
TEST(Options, Errors) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Some rows mark boundaries. 18446744073709551616 is one more than an unsigned 64-bit seed can
  // hold, and 1e999 is too large for a double. After --log, a word starting with two dashes counts
  // as a missing value, whereas "-1" after --seed is taken as the value and then refused as a
  // number. Repeats are found by meaning, not spelling: -h followed by --help is a duplicate, and
  // so is --seed in its two forms.
  const std::vector<Case> cases = {
      {{"--foo"}, "unknown flag --foo"},
      {{"--foo=1"}, "unknown flag --foo"},
      {{"-x"}, "unknown flag -x"},
      {{"-h", "--help"}, "--help given more than once"},
      {{"--window-size", "1920"}, "--window-size needs WIDTHxHEIGHT, got \"1920\""},
      {{"--window-size", "0x720"}, "--window-size needs WIDTHxHEIGHT, got \"0x720\""},
      {{"--window-size", "1280x-1"}, "--window-size needs WIDTHxHEIGHT, got \"1280x-1\""},
      {{"--window-size", "20000x720"}, "--window-size needs WIDTHxHEIGHT, got \"20000x720\""},
      {{"--quality", "high"}, "--quality takes low or full, got \"high\""},
      {{"--quality", "Low"}, "--quality takes low or full, got \"Low\""},
      {{"--Headless"}, "unknown flag --Headless"},
      {{"level1"}, "unexpected argument \"level1\""},
      {{"--headless", "extra"}, "unexpected argument \"extra\""},
      {{"-"}, "unexpected argument \"-\""},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed="}, "--seed needs a value"},
      {{"--log", ""}, "--log needs a value"},
      {{"--log", "--headless"}, "--log needs a value"},
      {{"--seed", "x"}, "--seed needs a number, got \"x\""},
      {{"--seed", "12x"}, "--seed needs a number, got \"12x\""},
      {{"--seed", "-1"}, "--seed needs a number, got \"-1\""},
      {{"--seed", "+1"}, "--seed needs a number, got \"+1\""},
      {{"--seed", " 1"}, "--seed needs a number, got \" 1\""},
      {{"--seed", "0x10"}, "--seed needs a number, got \"0x10\""},
      {{"--seed", "1.5"}, "--seed needs a number, got \"1.5\""},
      {{"--seed", "18446744073709551616"}, "--seed needs a number, got \"18446744073709551616\""},
      {{"--max-seconds", "-1"}, "--max-seconds needs a non-negative number, got \"-1\""},
      {{"--max-seconds", "nan"}, "--max-seconds needs a non-negative number, got \"nan\""},
      {{"--max-seconds", "inf"}, "--max-seconds needs a non-negative number, got \"inf\""},
      {{"--max-seconds", "1e999"}, "--max-seconds needs a non-negative number, got \"1e999\""},
      {{"--max-seconds", "5s"}, "--max-seconds needs a non-negative number, got \"5s\""},
      {{"--screenshot-at=-0.5"}, "--screenshot-at needs a non-negative number, got \"-0.5\""},
      {{"--headless", "--headless"}, "--headless given more than once"},
      {{"--seed", "1", "--seed=2"}, "--seed given more than once"},
      // The first problem wins.
      {{"--foo", "--seed", "x"}, "unknown flag --foo"},
      // Flags that parse alone but cannot work together.
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; drop --headless"},
      {{"--screenshot", "a.png", "--screenshot-at", "5", "--max-seconds", "4"},
       "--screenshot-at is past --max-seconds: the run ends before the picture"},
  };
  for (const Case& c : cases) {
    OptionsResult result = parseOptions(c.args);
    // EXPECT lets the loop go on, so one run shows every row that disagrees.
    EXPECT_FALSE(result.ok()) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
}

// The flag list here has to grow with the parser's usage text, as the line count at the end ties
// the two together.
TEST(Options, UsageListsEveryFlagOnItsOwnLine) {
  const std::string usage = usageText();
  // rfind with start position 0 can match at the very beginning or not at all, which makes it a
  // starts-with test.
  EXPECT_EQ(usage.rfind("usage: lanesplit [options]\n", 0), 0u) << usage;
  const std::vector<std::string> flags = {
      "--headless",        "--data-dir DIR",     "--seed N",      "--log FILE",  "--script FILE",
      "--max-seconds S",   "--until-scene NAME", "--report FILE", "--autopilot", "--shielded",
      "--debug-hud",       "--uncapped",
      "--fps-cap N",       "--screenshot FILE", "--screenshot-at S",  "--ride NAME",   "--config-host URL", "--config-ca FILE",
      "--offline",         "--ads ITEMS",       "--store ANSWER", "--shift-clock H",    "--open-notification ID", "--sign-in ANSWER",
      "-h, --help",        "--version",
      "--verbose",         "--list-targets",    "--window-size WxH",  "--quality low|full", "--real-time",   "--summary"};
  for (const std::string& flag : flags) {
    // Followed by the description, not by a longer flag name.
    EXPECT_NE(usage.find("\n  " + flag + "  "), std::string::npos) << flag;
  }
  // One line per flag plus the heading: 32 flags need 33 newlines. A flag added to the usage text
  // but not to this list therefore fails here, although the searches above would still pass.
  EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), static_cast<long>(flags.size() + 1));
}

TEST(Options, StoreTakesOneOfItsFourAnswers) {
  for (const char* answer : {"approve", "decline", "fail", "unavailable"}) {
    auto parsed = parseOptions({"--store", answer});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options->store, answer);
  }
  // The wrong answers are joined with an equals sign, so the last one becomes "--store=" with
  // nothing after it. "Approve" shows that case matters.
  for (const char* wrong : {"yes", "Approve", ""}) {
    auto parsed = parseOptions({std::string("--store=") + wrong});
    EXPECT_FALSE(parsed.ok()) << wrong;
    // Asks just for the flag's name in the message, as an empty value and an unknown word may be
    // worded differently.
    EXPECT_NE(parsed.error.find("--store"), std::string::npos) << parsed.error;
  }
}

TEST(Options, PlayerServiceFlags) {
  auto parsed = parseOptions({"--shift-clock", "49.5", "--open-notification", "3", "--sign-in", "decline"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  // Hours may be fractional, while the notification below stays text: "3", not a number.
  EXPECT_EQ(parsed.options->shiftClockHours, 49.5);
  EXPECT_EQ(parsed.options->openNotification, "3");
  EXPECT_EQ(parsed.options->signIn, "decline");
  // The vector type is spelled out because a range-for cannot deduce one from nested braces. The
  // last row has a single word, a flag lacking its value, which is why the failure message checks
  // the size before reading bad[1].
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--sign-in", "maybe"}, {"--shift-clock", "-5"}, {"--shift-clock", "two days"}, {"--open-notification"}})
    EXPECT_FALSE(parseOptions(bad).ok()) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
}

// The version and the revision it was built from, which a bug report needs.
TEST(Options, VersionTextNamesTheRevision) {
  const std::string text = versionText();
  EXPECT_EQ(text.rfind(std::string("lanesplit ") + LANESPLIT_VERSION + " (revision ", 0), 0u) << text;
  EXPECT_EQ(text.back(), ')') << text;
  // The literal is the text with both version and revision left out, so adding the version's
  // length gives the size with an empty revision. For version "1.0" that is 22 + 3 = 25, and
  // anything longer holds at least one character of revision.
  EXPECT_GT(text.size(), std::string("lanesplit  (revision )").size() + std::string(LANESPLIT_VERSION).size());
}

TEST(Options, WindowSizes) {
  // Must hold before the results below are dereferenced, since a refused size yields no value.
  ASSERT_TRUE(parseWindowSize("1920x1080"));
  EXPECT_EQ(parseWindowSize("1920x1080")->width, 1920);
  EXPECT_EQ(parseWindowSize("1920x1080")->height, 1080);
  // Covers a missing side, a capital X, a space inside a number, a third part and a negative
  // width; each must be refused outright, not read in part.
  for (const char* bad : {"", "x", "1920x", "x1080", "1920X1080", "19 20x1080", "1920x1080x2", "-1x5"})
    EXPECT_FALSE(parseWindowSize(bad)) << bad;
}

}  // namespace
// --ride normally takes one word; after "mission" a number that follows is joined to it with a
// space.
TEST(Options, RideMissionTakesItsNumberFromTheNextWord) {
  auto joined = parseOptions({"--ride", "mission", "7", "--headless"});
  ASSERT_TRUE(joined.ok()) << joined.error;
  EXPECT_EQ(joined.options->ride, "mission 7");
  // Shows that parsing picks up again after the number and does not swallow the next flag.
  EXPECT_TRUE(joined.options->headless);
  // Without a number after it the word stands alone (and the ride is refused later).
  auto alone = parseOptions({"--ride", "mission", "--headless"});
  ASSERT_TRUE(alone.ok());
  EXPECT_EQ(alone.options->ride, "mission");
  // The extra word belongs to "mission" alone: after "free" the 7 makes the parse fail.
  EXPECT_FALSE(parseOptions({"--ride", "free", "7"}).ok());
}

}  // namespace app
