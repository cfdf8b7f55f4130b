#include "menus/StoreRequest.h"

#include <string>

#include "platform/core/Log.h"

namespace StoreRequest {

void BuyItem(int index, bool isNonConsumable) {
  engine::Log::info("------- BuyItem " + std::to_string(index) +
                    (isNonConsumable ? " one-time" : " consumable") + ": no store in this build");
}

}  // namespace StoreRequest
