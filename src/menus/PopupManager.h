#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The ride scene's pre-ride pop-ups (the booster offer and the double-coins offer). While one
// shows, the countdown waits for it and the bike stays held: the pop-up starts the countdown
// when it closes, and the countdown releases the bike at its end. Nothing in code opens them;
// the scene binds ShowBoosterPopup / ShowCoinsPopup where it wants to offer one.
class PopupManager : public engine::Component {
 public:
  static inline engine::Ref<PopupManager> _instance;
  static inline std::string pIndex;  // unused

  engine::Ref<engine::GameObject> doubleCoinsPopup;
  engine::Ref<engine::GameObject> boosterPopup;
  bool isShowingPopup = false;  // as the scene sets it; true while a pre-ride pop-up shows

  void ShowBoosterPopup();
  void ShowCoinsPopup();

  // What both pop-ups do when closed or when their video button is used: hide the pop-up,
  // start the countdown, and let the ride go on without waiting any more.
  static void Releasepopup(engine::GameObject& popup);

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "PopupManager"; }

 protected:
  void onCreate() override;

 private:
  void showPopup(const engine::Ref<engine::GameObject>& popup);
  // Holds the bike (and with it the traffic and the camera) until the countdown releases it,
  // on every ride of a run, not only the first one, which starts in the intro anyway.
  static void holdRide();
};
