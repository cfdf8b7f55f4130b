#include "menus/PopupManager.h"

#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"

const engine::Operations& PopupManager::operations() const {
  static const engine::Operations ops{
      engine::op("ShowBoosterPopup", &PopupManager::ShowBoosterPopup),
      engine::op("ShowCoinsPopup", &PopupManager::ShowCoinsPopup),
  };
  return ops;
}

void PopupManager::onCreate() {
  _instance = this;
  if (isShowingPopup) holdRide();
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
