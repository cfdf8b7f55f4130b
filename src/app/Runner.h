#pragma once

#include <string>

#include "app/Options.h"

namespace app {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the window or the data folder could not be set up
inline constexpr int kExitUsage = 2;    // bad flags, or a malformed play script
inline constexpr int kExitScript = 3;   // a play script named a missing button or failed an expectation

// What a run did, as written to --report.
struct RunReport {
  long long frames = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  std::vector<std::string> scenes;
  std::string exitReason;
  // The last ride of the run, when there was one.
  bool rode = false;
  double travelledDistance = 0.0;
  int collectedCoins = 0;
};

std::string reportJson(const RunReport& report);

// Parses the command line, runs the game headless or in a window, and returns the exit status.
int runMain(int argc, char** argv);
int run(const Options& options);

}  // namespace app
