#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::ads {

// How one local ad network behaves. Every draw (fill, failures, early closes) comes from the
// ad service's own generator, seeded from the run's seed, so a run repeats exactly.
struct NetworkSettings {
  double fill = 1.0;         // chance that a load succeeds
  double latency = 1.0;      // unscaled seconds from a load to its outcome
  bool loadFails = false;    // every load fails with an error, whatever the fill
  double showFail = 0.0;     // chance that a show fails instead of opening
  double earlyClose = 0.0;   // headless: chance that the viewer closes a rewarded video early
  double interstitialSeconds = 6.0;  // how long an interstitial stays up if nobody closes it
  double rewardedSeconds = 8.0;      // a rewarded clip's length
  bool supported = true;     // whether the network runs on this device at all

  bool operator==(const NetworkSettings&) const = default;
};

// The three networks, by index: 0 "admob", 1 "ironsource", 2 "vantor".
struct AdSettings {
  static constexpr std::array<std::string_view, 3> kNames{"admob", "ironsource", "vantor"};
  std::array<NetworkSettings, 3> networks{};

  // Applies "name.key=value" items separated by commas or new lines; "all" names every
  // network, "#" starts a comment. Keys: fill, latency, loadfail, showfail, early,
  // interstitial, rewarded, supported. False (with the reason) on the first bad item;
  // items before it stay applied.
  bool apply(std::string_view items, std::string& error);
  // The defaults, then the file (same items, one a line); a missing file keeps the defaults.
  static AdSettings fromFile(const std::filesystem::path& file, std::string& error);

  bool operator==(const AdSettings&) const = default;
};

}  // namespace engine::ads
