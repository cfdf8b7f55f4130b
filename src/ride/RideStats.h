#pragma once

#include <string_view>

// Tallies of the current ride for reports, soak runs and benchmarks. Nothing in the game reads
// them; the ride scene clears them when it loads.
struct RideStats {
  // The ride's own figures, kept here too because the ride's statics are cleared on the way
  // back to the menu.
  static inline float distance = 0.0f;
  static inline int coins = 0;
  static inline int payout = 0;  // what the results page paid into the wallet
  static inline int overtakes = 0;
  static inline int heavyOvertakes = 0;
  static inline int crashes = 0;
  static inline int boosts = 0;
  static inline int magnets = 0;
  static inline int jumps = 0;  // ramp jumps scored
  static inline int vehiclesInstantiated = 0;
  static inline int vehiclesParked = 0;
  static inline int peakActiveBodies = 0;
  // "player" or "computer" once a race is decided; empty otherwise.
  static inline std::string_view raceWinner;
  // "won" or "lost" once a mission's results show; empty otherwise.
  static inline std::string_view missionResult;

  static void reset() {
    distance = 0.0f;
    coins = 0;
    payout = 0;
    overtakes = heavyOvertakes = crashes = boosts = magnets = jumps = 0;
    vehiclesInstantiated = vehiclesParked = peakActiveBodies = 0;
    raceWinner = {};
    missionResult = {};
  }
};
