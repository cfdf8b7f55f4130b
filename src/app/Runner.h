#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
// The window could not be opened, another copy holds the data folder, or the report can't be written.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;  // bad flags, or a missing, oversized or malformed play script
inline constexpr int kExitScript = 3;   // a play script named a missing button or failed an expectation

// The figures of one ride: the bike's distance (in distance units) and coins, then the ride's
// tallies (RideStats).
struct RideFigures {
  double distance = 0.0;
  int coins = 0;
  int payout = 0;
  int overtakes = 0;
  int heavyOvertakes = 0;
  int crashes = 0;
  int boosts = 0;
  int magnets = 0;
  int jumps = 0;
  int vehiclesInstantiated = 0;
  int vehiclesParked = 0;
  int peakActiveBodies = 0;
  std::string raceWinner;  // "player" or "computer" after a decided race, else empty
  std::string missionResult;  // "won" or "lost" after a mission's results, else empty

  // As they stand now, at the end of a ride.
  static RideFigures current();
};

// What a run did, as written to --report.
struct RunReport {
  long long frames = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  std::vector<std::string> scenes;
  std::string exitReason;
  // The last ride of the run, when there was one.
  std::optional<RideFigures> ride;
};

std::string reportJson(const RunReport& report);

// Parses the command line, runs the game headless or in a window, and returns the exit status.
int runMain(int argc, char** argv);
int run(const Options& options);

}  // namespace app
