#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
  std::optional<std::string> windowSize;  // "WIDTHxHEIGHT" in pixels
  std::optional<std::string> screenshotFile;
  std::optional<double> screenshotAt;  // unscaled run seconds
  std::optional<std::string> ride;     // a named practice ride, e.g. "testtrack"
  bool help = false;
  bool version = false;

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
// "lanesplit <version>".
std::string versionText();

}  // namespace app
