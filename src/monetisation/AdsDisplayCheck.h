#pragma once

#include "monetisation/AdController.h"

// The ad facade of the diagnostic page: the same set-up, loading and event handling as
// AdController, but each show uses its own network only, and a network with nothing ready
// says so in a notice instead of falling back. While it lives it takes the networks' events
// over from the game's facade, and hands them back when it goes.
class AdsDisplayCheck : public AdController {
 public:
  static inline engine::Ref<AdsDisplayCheck> instance;

  void ShowAdmobInterstitial() override;
  void ShowIronSourceInterstitial() override;
  void ShowVantorAd() override;
  void ShowAdmobRewardBasedVideo() override;
  void ShowIronSourceRewardVideo() override;

  std::string_view typeName() const override { return "AdsDisplayCheck"; }

 protected:
  void registerInstance() override { instance = this; }
  void unregisterInstance() override {
    if (instance.get() == this) instance = nullptr;
  }
  void onVantorInterstitialResult(engine::ads::PlacementResult result) override;
  void onVantorRewardedResult(engine::ads::PlacementResult result) override;
};
