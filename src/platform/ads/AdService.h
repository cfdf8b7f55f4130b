#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/UiTexture.h"

namespace engine::ads {

class AdScreen;

// The phone's three ad networks, standing in for their SDKs, and the one screen an ad plays
// on. At each frame begin (in unscaled time, so a paused game still sees its ads end):
//   every network completes its due loads, ends an ad that has run its length and reports
//   its events; then the screen follows what shows: a full-screen page over the game on the
//   UI's overlay layer (it exists headless as well, so a play script can click its close
//   button). While it is up the game's time stands still and its sound is lowered, as
//   on a phone when an ad covers the game; both come back when it closes.
// Only one ad is on screen at a time: a show on another network meanwhile fails.
class AdService : public Subsystem {
 public:
  enum Index { kAdMob = 0, kIronSource = 1, kVantor = 2 };
  static constexpr float kDuckedVolume = 0.2f;  // of the game's volume, while an ad shows

  AdService(World& world, const AdSettings& settings, std::uint64_t seed);
  ~AdService() override;

  // The world's ad service, or nullptr when it has none (a test world without ads).
  static AdService* of(World& world) { return world.subsystem<AdService>(); }

  AdNetwork& network(Index i) { return *networks_[static_cast<std::size_t>(i)]; }
  AdNetwork& admob() { return network(kAdMob); }
  AdNetwork& ironSource() { return network(kIronSource); }
  AdNetwork& vantor() { return network(kVantor); }
  void applySettings(const AdSettings& settings);

  // The network whose ad is on screen, or nullptr.
  AdNetwork* showingNetwork() const;
  bool screenUp() const { return static_cast<bool>(screen_); }
  // The viewer's close button: the ad ends now, unwatched.
  void closeByViewer();
  // A picture of data/ads/, read once per run; nullptr (and an error line) when it cannot be.
  std::shared_ptr<UiTexture> picture(const std::string& name);

  void frameBegin(World& world) override;

 private:
  void openScreen(AdNetwork& network);
  void closeScreen();

  World& world_;
  Random draws_;
  std::array<std::unique_ptr<AdNetwork>, 3> networks_;
  Ref<AdScreen> screen_;
  AdNetwork* screenNetwork_ = nullptr;
  float savedTimeScale_ = 1.0f;
  float savedVolume_ = 1.0f;
  std::map<std::string, std::shared_ptr<UiTexture>> pictures_;
};

}  // namespace engine::ads
