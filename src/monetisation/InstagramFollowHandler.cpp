/*
 * Passes a click to AdManager with the coins to pay.
 */
#include "monetisation/InstagramFollowHandler.h"

#include "monetisation/AdManager.h"

void InstagramFollowHandler::clicked() {
  if (AdManager::instance) AdManager::instance->InstagramFollow(RewardCoins);
}
