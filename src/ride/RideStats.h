#pragma once

// Tallies of the current ride for reports, soak runs and benchmarks. Nothing in the game reads
// them; the ride scene clears them when it loads.
struct RideStats {
  static inline int overtakes = 0;
  static inline int heavyOvertakes = 0;
  static inline int crashes = 0;
  static inline int boosts = 0;
  static inline int magnets = 0;
  static inline int vehiclesInstantiated = 0;
  static inline int vehiclesParked = 0;
  static inline int peakActiveBodies = 0;

  static void reset() {
    overtakes = heavyOvertakes = crashes = boosts = magnets = 0;
    vehiclesInstantiated = vehiclesParked = peakActiveBodies = 0;
  }
};
