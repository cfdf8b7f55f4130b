#pragma once

#include "platform/core/Component.h"

// The booster offer shown before a ride (held by PopupManager). It hides itself when created;
// its video button grants the reward after a watched video, its close button only closes.
class BoosterPopUpHandler : public engine::Component {
 public:
  void ClosePopUp();
  void WatchVideo();
  void SuccessWatchingVideo();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "BoosterPopUpHandler"; }

 protected:
  void onCreate() override;
};
