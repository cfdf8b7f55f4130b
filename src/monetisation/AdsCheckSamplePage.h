#pragma once

#include "platform/core/Component.h"

// The diagnostic page of the ad networks: one button per network operation, each logging
// one line and calling the diagnostic facade (AdsDisplayCheck), and a back button to the
// "MenuSample" scene.
class AdsCheckSamplePage : public engine::Component {
 public:
  void AdmobInterstitalLoad();
  void AdmobInterstitialShow();
  void AdmobRewardedlLoad();
  void AdmobRewardedShow();
  void VantorInterstitalShow();
  void VantorRewardedShow();
  void IronSourceInterstitalLoad();
  void IronSourceInterstitialShow();
  void IronSourceRewardedShow();
  void IronSourceValidate();
  void Back();
  void BackToGame();  // leaves the diagnostic scene for the game's menu

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "AdsCheckSamplePage"; }
};
