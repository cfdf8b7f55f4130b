/*
 * Passes a purchase to the ad scheduler if one exists, otherwise directly to the purchase
 * controller; with neither, the request is only logged and the caller gets no sign of it.
 */
#include "menus/StoreRequest.h"

#include <string>

#include "monetisation/AdManager.h"
#include "monetisation/InAppController.h"
#include "platform/core/Log.h"

namespace StoreRequest {

void BuyItem(int index, bool isNonConsumable, engine::GameObject* button) {
  engine::Log::info("------- BuyItem " + std::to_string(index) + (isNonConsumable ? " one-time" : " consumable"));
  if (AdManager* ads = AdManager::instance.get()) {
    ads->BuyItem(index, isNonConsumable, button);
  } else if (InAppController* store = InAppController::instance()) {
    store->BuyProductID(index, isNonConsumable, button);
  } else {
    engine::Log::info("BuyProductID FAIL. Not initialized.");
  }
}

}  // namespace StoreRequest
