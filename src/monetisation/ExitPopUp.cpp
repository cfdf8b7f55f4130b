/*
 * Decides what the menu's back key does, trying in order: close the open quit pop-up, hand over to
 * WebViewController, open the quit pop-up. When showQuitPopUp is set, it replaces the direct
 * switching of ExitInNoNet for both opening and closing.
 */
#include "monetisation/ExitPopUp.h"

#include "monetisation/AdManager.h"
#include "monetisation/WebViewController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void ExitPopUp::onCreate() {
  instance = this;
  if (ExitInNoNet) ExitInNoNet->setActive(false);
}

void ExitPopUp::onDestroy() {
  // Cleared only while it still points here, so a newer pop-up that has taken the place keeps it.
  if (instance.get() == this) instance = nullptr;
}

void ExitPopUp::BackKey() {
  // The pop-up can also be closed by its own buttons; what shows is what counts.
  isNativeExtiOpened = ExitInNoNet && ExitInNoNet->activeSelf();
  if (isNativeExtiOpened) {
    NoClick();
    return;
  }
  const AdManager* ad = AdManager::instance.get();
  WebViewController* views = WebViewController::instance.get();
  const bool viewShowing = views && (views->showWebView || views->showExitView);
  // A page already showing is enough without a connection, so back can still reach it offline; an
  // empty ExitLink rules this path out either way.
  if (ad && views && (ad->isWifi_OR_Data_Availble() || viewShowing) && !ad->ExitLink.empty()) {
    views->BackPressedAction();
    return;
  }
  openQuitPopUp();
}

void ExitPopUp::openQuitPopUp() {
  if (showQuitPopUp) showQuitPopUp(true);
  else if (ExitInNoNet) ExitInNoNet->setActive(true);
  isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() {
  engine::Log::info("quit from the menu");
  world().requestQuit();
}

void ExitPopUp::NoClick() {
  if (showQuitPopUp) showQuitPopUp(false);
  else if (ExitInNoNet) ExitInNoNet->setActive(false);
  isNativeExtiOpened = false;
}

const engine::Operations& ExitPopUp::operations() const {
  static const engine::Operations ops{engine::op("BackKey", &ExitPopUp::BackKey),
                                      engine::op("YesClick", &ExitPopUp::YesClick),
                                      engine::op("NoClick", &ExitPopUp::NoClick)};
  return ops;
}
