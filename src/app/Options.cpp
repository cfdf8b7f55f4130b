/*
 * Turns the command line's words into an Options value or one error text, and builds the usage and
 * version texts. A constant table pairs flag names with pointers to Options members, and the
 * member's type decides whether a flag is a switch, a text, a seed or a non-negative number.
 * parseOptions() walks the words once, looks flags up in that table, checks and stores their
 * values, and stops at the first error. Checks between flags run after the walk, so they don't
 * depend on the flags' order. Nothing here prints, exits or keeps state between calls.
 */
#include "app/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <variant>

#include "platform/render/RenderQuality.h"

#if __has_include("Revision.h")
#include "Revision.h"  // made by the build
#endif
#ifndef LANESPLIT_REVISION
// Lets versionText() compile when the build made no Revision.h, or made one without this macro.
#define LANESPLIT_REVISION "unknown"
#endif

namespace app {

namespace {

using SwitchField = bool Options::*;
using TextField = std::optional<std::string> Options::*;
using SeedField = std::optional<std::uint64_t> Options::*;
using SecondsField = std::optional<double> Options::*;
using Field = std::variant<SwitchField, TextField, SeedField, SecondsField>;

// A row of the flag table. It names a member of Options rather than a variable, so the table can
// be constexpr and serve whichever Options object is being filled.
struct Flag {
  std::string_view name;
  std::string_view placeholder;  // empty for switches
  std::string_view description;
  // The alternative held here selects the parsing: bool members take no value, the others go
  // through apply(). Two members of the same type share one rule, so a narrower rule needs its own
  // check by flag name.
  Field field;
};

// One table drives both parsing and the usage text, so the two can't drift apart.
constexpr std::array kFlags{
    Flag{"--headless", "", "run without a window or sound", &Options::headless},
    Flag{"--data-dir", "DIR", "keep progress in DIR (default $XDG_DATA_HOME/lanesplit, else ~/.local/share/lanesplit)",
         &Options::dataDir},
    Flag{"--seed", "N", "seed the run's random numbers with N", &Options::seed},
    Flag{"--log", "FILE", "also write the diagnostic log to FILE", &Options::logFile},
    Flag{"--script", "FILE", "play the run from the play script FILE", &Options::scriptFile},
    Flag{"--max-seconds", "S", "stop after S seconds of unscaled run time", &Options::maxSeconds},
    Flag{"--until-scene", "NAME", "stop once the scene NAME is entered", &Options::untilScene},
    Flag{"--report", "FILE", "write a report of the run to FILE", &Options::reportFile},
    Flag{"--autopilot", "", "let the autopilot ride", &Options::autopilot},
    Flag{"--shielded", "", "make every ride crash-proof (benchmarks and soak runs)", &Options::shielded},
    Flag{"--debug-hud", "", "show the ride's diagnostic line", &Options::debugHud},
    Flag{"--uncapped", "", "don't cap the frame rate and don't wait for vsync", &Options::uncapped},
    Flag{"--fps-cap", "N", "cap the window at N frames a second (default: the display's rate; 0 for none)",
         &Options::fpsCap},
    Flag{"--screenshot", "FILE", "save a screenshot to FILE", &Options::screenshotFile},
    Flag{"--screenshot-at", "S", "take the screenshot at S seconds of run time",
         &Options::screenshotAt},
    Flag{"--ride", "NAME", "ride at once: free, night, twoway, race, mission N (1-15) or testtrack", &Options::ride},
    Flag{"--config-host", "URL", "read the remote configuration from URL (https; plain http only on loopback)",
         &Options::configHost},
    Flag{"--config-ca", "FILE", "trust the configuration host's certificate authority in FILE", &Options::configCa},
    Flag{"--offline", "", "use no network: the configuration keeps its built-in values", &Options::offline},
    Flag{"--ads", "ITEMS", "set the ad networks: admob|ironsource|vantor|all.fill|latency|loadfail|showfail|early=V,...",
         &Options::ads},
    Flag{"--store", "ANSWER",
         "approve, decline or fail purchases (in the window the player answers), or unavailable: no store",
         &Options::store},
    Flag{"--shift-clock", "H", "move the wall clock H hours ahead (reminders, unlock dates)",
         &Options::shiftClockHours},
    Flag{"--open-notification", "ID", "start as if opened from the shown notification ID",
         &Options::openNotification},
    Flag{"--sign-in", "ANSWER", "answer the games sign-in prompt: accept, decline or dialog", &Options::signIn},
    Flag{"--help", "", "print this help and exit", &Options::help},
    Flag{"--version", "", "print the version and source revision and exit", &Options::version},
    // --- the desktop: terminal, window and demo pacing ---
    Flag{"--verbose", "", "print every log line (by default: errors and a few player lines)",
         &Options::verbose},
    Flag{"--list-targets", "", "print the buttons a play script can name at the end of the run",
         &Options::listTargets},
    Flag{"--window-size", "WxH", "open the window at W by H pixels (default 1280x720)", &Options::windowSize},
    Flag{"--quality", "low|full", "draw the full look or, for slow graphics, the low one (no anti-aliasing or shadows)",
         &Options::quality},
    Flag{"--real-time", "", "headless: run at the wall clock's pace, not as fast as possible",
         &Options::realTime},
    Flag{"--summary", "", "print the last ride's distance, coins, overtakes and crashes at exit",
         &Options::summary},
};

// Short forms, spelled out before the flag is looked up.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kShortFlags{{{"-h", "--help"}}};

// The reverse of the lookup in parseOptions(), for the usage text: "--help" gives "-h", a flag
// without a short form gives an empty view.
std::string_view shortFlagOf(std::string_view name) {
  for (const auto& [shortName, longName] : kShortFlags)
    if (longName == name) return shortName;
  return {};
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Takes decimal digits and nothing else: "12x" fails because parsing ends before the x, "-1"
// because an unsigned from_chars knows no minus sign, and a number over 64 bits because ec reports
// the overflow.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Serves every optional double, so also the frame cap and the clock shift in hours, not just
// seconds.
std::optional<double> parseSeconds(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan" as numbers, so they have to be turned away here; 0 is
  // accepted.
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

// Stores one flag's value; returns the error text, empty on success.
std::string apply(const Flag& flag, std::string_view value, Options& options) {
  const std::string name(flag.name);
  // Switches match none of these branches. parseOptions() sets them itself and doesn't come here
  // for them.
  if (auto* field = std::get_if<TextField>(&flag.field)) {
    if (name == "--store" && value != "approve" && value != "decline" && value != "fail" && value != "unavailable")
      return name + " needs approve, decline, fail or unavailable, got " + quoted(value);
    // A copy is needed: value is only a view of the caller's argument, or of a string that lives
    // for one pass of the parsing loop.
    options.*(*field) = std::string(value);
  } else if (auto* field = std::get_if<SeedField>(&flag.field)) {
    auto seed = parseSeed(value);
    if (!seed) return name + " needs a number, got " + quoted(value);
    options.*(*field) = *seed;
  } else if (auto* field = std::get_if<SecondsField>(&flag.field)) {
    auto seconds = parseSeconds(value);
    if (!seconds) return name + " needs a non-negative number, got " + quoted(value);
    options.*(*field) = *seconds;
  }
  return {};
}

// Matches the full long name, with no abbreviations. The pointer returned points into kFlags
// itself, which parseOptions() relies on to work out the flag's index.
const Flag* findFlag(std::string_view name) {
  for (const Flag& flag : kFlags) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// Leaving the options empty is what makes ok() false, so a half-filled Options never reaches the
// caller.
OptionsResult failure(std::string error) { return {std::nullopt, std::move(error)}; }

// Flags that each parse but cannot work together; empty when none clash.
std::string contradiction(const Options& options) {
  if (options.screenshotFile && options.headless) return "--screenshot needs a window; drop --headless";
  // Compares only when both were given. Equal times pass: a picture at 5 with a limit of 5 is
  // accepted, at 6 it is refused.
  if (options.screenshotAt && options.maxSeconds && *options.screenshotAt > *options.maxSeconds)
    return "--screenshot-at is past --max-seconds: the run ends before the picture";
  return {};
}

}  // namespace

// A null entry becomes an empty word, which the other overload then rejects as an unexpected
// argument instead of reading through the null pointer.
OptionsResult parseOptions(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parseOptions(args);
}

OptionsResult parseOptions(const std::vector<std::string>& args) {
  Options options;
  // One mark per row of kFlags, all false at first, to catch repeated flags.
  std::array<bool, kFlags.size()> seen{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A lone "-" is an ordinary word (and so a stray positional argument).
    if (arg.size() < 2 || arg[0] != '-') return failure("unexpected argument " + quoted(arg));

    // Only a word that equals the short form is replaced, so "-h" becomes "--help", while "-h=1"
    // stays as it is and ends as an unknown flag.
    for (const auto& [shortName, longName] : kShortFlags)
      if (arg == shortName) arg = longName;
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Splits at the first '=' only, so a value may contain more of them: "--ads=latency=2" gives
    // the name "--ads" and the value "latency=2".
    if (auto eq = arg.find('='); eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const Flag* flag = findFlag(name);
    if (!flag) return failure("unknown flag " + std::string(name));
    const std::string flagName(flag->name);

    // The distance from the table's start is the flag's index. As short forms are already
    // expanded, "-h --help" hits the same mark twice and is refused.
    auto& wasSeen = seen[static_cast<std::size_t>(flag - kFlags.data())];
    if (wasSeen) return failure(flagName + " given more than once");
    wasSeen = true;

    if (auto* field = std::get_if<SwitchField>(&flag->field)) {
      if (inlineValue) return failure(flagName + " takes no value");
      options.*(*field) = true;
      continue;
    }

    // The value comes from after the '=' or from the next word, which is then consumed. A single
    // dash doesn't stop that: in "--shift-clock -3" the "-3" is taken as the value and then
    // refused as negative.
    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      // A following "--flag" means the value was forgotten; "--flag=--x" still gets one through.
      value = args[++i];
    } else {
      return failure(flagName + " needs a value");
    }
    // Catches "--seed=" as well as an empty word after the flag.
    if (value.empty()) return failure(flagName + " needs a value");
    // Declared outside the block below because value may become a view of it, and must stay valid
    // until apply() has copied the text.
    std::string joined;
    if (flag->name == "--ride" && value == "mission" && !inlineValue && i + 1 < args.size() &&
        !args[i + 1].empty() && args[i + 1].find_first_not_of("0123456789") == std::string::npos) {
      joined = "mission " + args[++i];  // "--ride mission 3" names the mission in the next word
      value = joined;
    }
    if (flag->name == "--quality" && !engine::RenderQuality::named(value))
      return failure("--quality takes low or full, got " + quoted(value));
    // The parsed size is dropped here. Options keeps the text, so whoever uses it has to call
    // parseWindowSize() again.
    if (flag->name == "--window-size" && !parseWindowSize(value))
      return failure("--window-size needs WIDTHxHEIGHT, got " + quoted(value));
    if (auto error = apply(*flag, value, options); !error.empty()) return failure(std::move(error));
    // Running after apply() does no harm, since a failure discards the options with the value
    // already stored.
    if (flag->name == "--sign-in" && value != "accept" && value != "decline" && value != "dialog")
      return failure("--sign-in takes accept, decline or dialog, got " + quoted(value));
  }
  // Has to wait until every word is read, as either flag of a clashing pair may come first.
  if (auto error = contradiction(options); !error.empty()) return failure(std::move(error));
  return {std::move(options), {}};
}

std::string usageText() {
  constexpr std::size_t kColumn = 22;
  std::string text = "usage: lanesplit [options]\n";
  for (const Flag& flag : kFlags) {
    const std::string_view shortName = shortFlagOf(flag.name);
    std::string left = "  " + (shortName.empty() ? std::string() : std::string(shortName) + ", ") +
                       std::string(flag.name);
    if (!flag.placeholder.empty()) left += " " + std::string(flag.placeholder);
    // Pads to the column, but keeps at least two spaces after a long flag: "  --seed N" is 10 wide
    // and grows to 22, "  --open-notification ID" is 24 wide and grows to 26, so its description
    // starts further right.
    left.resize(std::max(left.size() + 2, kColumn), ' ');
    text += left + std::string(flag.description) + "\n";
  }
  return text;
}

std::string versionText() {
  // LANESPLIT_VERSION has no fallback here, unlike the revision, so it must be defined for this to
  // compile.
  return std::string("lanesplit ") + LANESPLIT_VERSION + " (revision " + LANESPLIT_REVISION + ")";
}

// Splits at the first lowercase x, so "1280x720" gives 1280 and 720. "1x2x3" fails because its
// second half, "2x3", isn't a whole number, and "1280X720" because it has no lowercase x.
std::optional<WindowSize> parseWindowSize(std::string_view text) {
  constexpr int kLargest = 16384;
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  // Reads one side. An empty part, stray characters or a number too large for int all give
  // nullopt, as do sizes outside 1 to kLargest.
  auto side = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    if (value < 1 || value > kLargest) return std::nullopt;
    return value;
  };
  const auto width = side(text.substr(0, x));
  const auto height = side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

}  // namespace app
