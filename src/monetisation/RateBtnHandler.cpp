/*
 * Keeps the rate button's clickable state in step with the saved rating and opens the prompt
 * through AdManager.
 */
#include "monetisation/RateBtnHandler.h"

#include "monetisation/AdManager.h"
#include "monetisation/RatePage.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace {
// Adding and removing the listener must use the same slot.
constexpr int kRatedSlot = 0;
}

void RateBtnHandler::onEnable() {
  RatePage::RateSuccessCallBack.add(*this, kRatedSlot, [this] { setClickable(false); });
}

void RateBtnHandler::onDisable() { RatePage::RateSuccessCallBack.remove(*this, kRatedSlot); }

void RateBtnHandler::onStart() {
  ButtonHandler::onStart();
  // Covers a rating from an earlier run, for which no notification will come; a missing entry
  // counts as not rated.
  setClickable(world().prefs().getString("IsRated", "false") != "true");
}

void RateBtnHandler::setClickable(bool clickable) {
  if (auto* button = gameObject().getComponent<engine::Button>()) button->setInteractable(clickable);
}

void RateBtnHandler::clicked() {
  if (AdManager::instance) AdManager::instance->ShowRatePopUp();
}
