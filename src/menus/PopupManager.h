#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The ride scene's pre-ride pop-ups (the booster offer and the double-coins offer). While one
// shows, the countdown waits for it and the bike stays held: the pop-up starts the countdown
// when it closes, and the countdown releases the bike at its end.
// One is offered before every third ride of a run (the 3rd, 6th ...: double coins, then the
// booster, in turn), and only when a rewarded video is ready to show. Each grants its reward
// only after a video watched to its end: a full booster charge at the start, or the ride's
// coins doubled in its one payout.
class PopupManager : public engine::Component {
 public:
  static inline engine::Ref<PopupManager> _instance;
  static inline std::string pIndex;  // unused

  engine::Ref<engine::GameObject> doubleCoinsPopup;
  engine::Ref<engine::GameObject> boosterPopup;
  bool isShowingPopup = false;  // as the scene sets it; true while a pre-ride pop-up shows
  bool doubleCoinsGranted = false;  // this ride's payout is doubled

  enum class Reward { Booster, DoubleCoins };
  static constexpr int kOfferEvery = 3;  // rides

  void ShowBoosterPopup();
  void ShowCoinsPopup();

  // What both pop-ups do when closed or when their video button is used: hide the pop-up,
  // start the countdown, and let the ride go on without waiting any more.
  static void Releasepopup(engine::GameObject& popup);
  // The pop-up's video button: a video watched to its end grants the reward and releases the
  // pop-up; an unwatched one leaves it open (the player may still say no).
  static void WatchVideoFor(engine::GameObject& popup, Reward reward);

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "PopupManager"; }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void showPopup(const engine::Ref<engine::GameObject>& popup);
  // Holds the bike (and with it the traffic and the camera) until the countdown releases it,
  // on every ride of a run, not only the first one, which starts in the intro anyway.
  static void holdRide();
  static void grant(Reward reward);
};
