/*
 * Passes a press and its reward to AdManager, if there is one.
 */
#include "monetisation/TwitterFollowHandler.h"

#include "monetisation/AdManager.h"

void TwitterFollowHandler::clicked() {
  if (AdManager::instance) AdManager::instance->TwitterFollow(RewardCoins);
}
