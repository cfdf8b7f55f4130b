#pragma once

#include "platform/core/Component.h"

// The booster offer shown before a ride (held by PopupManager). It hides itself when created. Its
// video button grants nothing yet and shows no video: it closes the pop-up like the close
// button, so the ride is never kept waiting on a reward that does not exist.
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
