/*
 * Passes the buttons of the booster offer on to PopupManager, which is handed this object to
 * release or to show a video for.
 */
#include "menus/BoosterPopUpHandler.h"

#include "menus/PopupManager.h"
#include "platform/core/GameObject.h"

const engine::Operations& BoosterPopUpHandler::operations() const {
  static const engine::Operations ops{
      engine::op("ClosePopUp", &BoosterPopUpHandler::ClosePopUp),
      engine::op("WatchVideo", &BoosterPopUpHandler::WatchVideo),
      engine::op("SuccessWatchingVideo", &BoosterPopUpHandler::SuccessWatchingVideo),
  };
  return ops;
}

void BoosterPopUpHandler::onCreate() { gameObject().setActive(false); }

void BoosterPopUpHandler::ClosePopUp() { PopupManager::Releasepopup(gameObject()); }

void BoosterPopUpHandler::WatchVideo() { PopupManager::WatchVideoFor(gameObject(), PopupManager::Reward::Booster); }

// Grants nothing itself; it only releases the pop-up, just as the close button does.
void BoosterPopUpHandler::SuccessWatchingVideo() { PopupManager::Releasepopup(gameObject()); }
