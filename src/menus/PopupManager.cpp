/*
 * Decides at the start of a ride whether it opens with an offer, and keeps the bike from starting
 * while one is up. Showing goes through showPopup(), which raises isShowingPopup and calls
 * holdRide(); closing goes through Releasepopup(), which starts the countdown and clears the flag.
 * The static functions reach the live objects through _instance, UIcontrol::Obj and
 * Gamecontrol::Obj, and test each before use.
 */
#include "menus/PopupManager.h"

#include "monetisation/AdController.h"
#include "monetisation/AdManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"

const engine::Operations& PopupManager::operations() const {
  static const engine::Operations ops{
      engine::op("ShowBoosterPopup", &PopupManager::ShowBoosterPopup),
      engine::op("ShowCoinsPopup", &PopupManager::ShowCoinsPopup),
  };
  return ops;
}

// A pop-up the scene already marks as showing has not been through showPopup(), so the ride is
// held here.
void PopupManager::onCreate() {
  _instance = this;
  if (isShowingPopup) holdRide();
}

void PopupManager::onStart() {
  if (isShowingPopup) return;
  // Ride 3 gives 3 / 3 = 1, odd, so double coins; ride 6 gives 2, so the booster; rides 4 and 5
  // leave a remainder and offer nothing.
  const int ride = UIcontrol::Nooftimesintogame + 1;
  if (ride % kOfferEvery != 0 || !AdManager::instance || !AdController::instance ||
      !AdController::instance->IsAnyRewardVideoReady())
    return;
  const bool coins = (ride / kOfferEvery) % 2 == 1;
  engine::Log::info(std::string("---- pre-ride offer: ") + (coins ? "double coins" : "booster"));
  if (coins) ShowCoinsPopup();
  else ShowBoosterPopup();
}

void PopupManager::WatchVideoFor(engine::GameObject& popup, Reward reward) {
  if (!AdManager::instance) {
    Releasepopup(popup);  // no videos in this run: the button only lets the ride go on
    return;
  }
  // The callback holds a Ref and tests it, so a pop-up that is gone when the video ends brings
  // neither reward nor countdown.
  AdManager::instance->ShowRewardVideoWithCallback([target = engine::Ref<engine::GameObject>(&popup), reward](bool ok) {
    if (!ok || !target) return;
    grant(reward);
    Releasepopup(*target);
  });
}

void PopupManager::grant(Reward reward) {
  if (reward == Reward::DoubleCoins) {
    engine::Log::info("----- Give Double coins as reward");
    if (_instance) _instance->doubleCoinsGranted = true;
    return;
  }
  engine::Log::info("----- Give a full booster as reward");
  if (Gamecontrol::Obj) Gamecontrol::Obj->Boostercount = 100.0f;
  if (UIcontrol::Obj && UIcontrol::Obj->Boosterfillimg) UIcontrol::Obj->Boosterfillimg->setFillAmount(1.0f);
}

void PopupManager::ShowBoosterPopup() { showPopup(boosterPopup); }

void PopupManager::ShowCoinsPopup() { showPopup(doubleCoinsPopup); }

void PopupManager::showPopup(const engine::Ref<engine::GameObject>& popup) {
  isShowingPopup = true;
  if (popup) popup->setActive(true);
  holdRide();
}

void PopupManager::holdRide() {
  Gamecontrol::Intronow = true;
  // The bike may already have asked to start at its first frame: the countdown starts it now.
  if (Gamecontrol::Obj) Gamecontrol::Obj->cancelInvoke("Startnow");
}

void PopupManager::Releasepopup(engine::GameObject& popup) {
  popup.setActive(false);
  if (UIcontrol::Obj) UIcontrol::Obj->StartCountDown();
  if (_instance) _instance->isShowingPopup = false;
}
