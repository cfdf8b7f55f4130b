#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the command line asked for. Anything not given stays empty/false so the runner can
// tell "not given" from a default and pick its own.
struct Options {
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> logFile;
  std::optional<std::string> scriptFile;
  std::optional<double> maxSeconds;  // unscaled run seconds
  std::optional<std::string> untilScene;
  std::optional<std::string> reportFile;
  bool autopilot = false;
  bool shielded = false;  // benchmarks and soak runs: the whole ride is crash-proof
  bool debugHud = false;  // show the ride's diagnostic line (the theme drawn)
  bool uncapped = false;
  std::optional<double> fpsCap;        // window frames per second at most; 0 lifts the cap
  std::optional<std::string> screenshotFile;
  std::optional<double> screenshotAt;  // unscaled run seconds
  std::optional<std::string> ride;     // a named practice ride, e.g. "testtrack"
  std::optional<std::string> configHost;  // the remote configuration's host, over the settings file
  std::optional<std::string> configCa;    // a certificate bundle the configuration host is trusted by
  bool offline = false;                   // no network: the configuration keeps its built-in values
  std::optional<std::string> ads;      // the ad networks' settings over data/ads/networks.txt
  std::optional<std::string> store;    // the store's answer: approve, decline, fail or unavailable
  // Player services: the wall clock moved ahead (hours), a notification opened at launch, and
  // how the games service's sign-in prompt is answered ("accept", "decline" or "dialog").
  std::optional<double> shiftClockHours;
  std::optional<std::string> openNotification;
  std::optional<std::string> signIn;
  bool help = false;
  bool version = false;
  // --- the desktop: terminal, window and demo pacing ---
  bool verbose = false;      // every log line on the terminal, not only errors and player lines
  bool listTargets = false;  // print the buttons a play script can name at the end of the run
  std::optional<std::string> windowSize;  // "WIDTHxHEIGHT" of the window when not full screen
  std::optional<std::string> quality;     // the look's cost: "low" or "full" (engine::RenderQuality)
  bool realTime = false;     // headless frames follow the wall clock (demos)
  bool summary = false;      // print the last ride's figures at exit

  bool operator==(const Options&) const = default;
};

// Either the options or the reason the command line was rejected.
struct OptionsResult {
  std::optional<Options> options;
  std::string error;

  bool ok() const { return options.has_value(); }
};

// The parser only reports: on an error the caller prints the error and usageText() to stderr
// and exits with status 2; for --help / --version it prints the text and exits with 0.
//
// argv[0] is the program name and is skipped. The vector form takes the arguments after it.
OptionsResult parseOptions(int argc, char** argv);
OptionsResult parseOptions(const std::vector<std::string>& args);

// Starts with "usage: lanesplit [options]", then one line per flag.
std::string usageText();
// "lanesplit <version> (revision <source revision>)".
std::string versionText();

// A "WIDTHxHEIGHT" text as two sizes of 1 to 16384 pixels; nullopt when it is not one.
struct WindowSize {
  int width = 0;
  int height = 0;
};
std::optional<WindowSize> parseWindowSize(std::string_view text);

}  // namespace app
