#pragma once

// Starting a store purchase from a menu. The purchase controller is not part of this build
// yet: the request is written to the log and nothing else changes (no coins, no unlocks).
// Product positions: 1 all bikes, 2 all missions (one-time products).
namespace StoreRequest {

void BuyItem(int index, bool isNonConsumable);

}  // namespace StoreRequest
