#pragma once

namespace engine {
class GameObject;
}

// Starting a store purchase from a menu or a buy button: the product at `index` of the
// one-time or the consumable list, through the ad scheduler (AdManager.BuyItem), or straight
// to the purchase controller when no scheduler runs (a ride started on its own).
// Product positions: 1 all bikes, 2 all missions (one-time products).
namespace StoreRequest {

void BuyItem(int index, bool isNonConsumable, engine::GameObject* button = nullptr);

}  // namespace StoreRequest
