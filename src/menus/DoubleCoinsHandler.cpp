/*
 * Runs a pop-up that offers a video for a reward: it starts hidden, asks PopupManager for the
 * video on the DoubleCoins reward's behalf, and hands its object back there both on closing and
 * once the video succeeds.
 */
#include "menus/DoubleCoinsHandler.h"

#include "menus/PopupManager.h"
#include "platform/core/GameObject.h"

const engine::Operations& DoubleCoinsHandler::operations() const {
  static const engine::Operations ops{
      engine::op("ClosePopUp", &DoubleCoinsHandler::ClosePopUp),
      engine::op("WatchVideo", &DoubleCoinsHandler::WatchVideo),
      engine::op("SuccessWatchingVideo", &DoubleCoinsHandler::SuccessWatchingVideo),
  };
  return ops;
}

void DoubleCoinsHandler::onCreate() { gameObject().setActive(false); }

void DoubleCoinsHandler::ClosePopUp() { PopupManager::Releasepopup(gameObject()); }

void DoubleCoinsHandler::WatchVideo() { PopupManager::WatchVideoFor(gameObject(), PopupManager::Reward::DoubleCoins); }

void DoubleCoinsHandler::SuccessWatchingVideo() { PopupManager::Releasepopup(gameObject()); }
