/*
 * Passes the press to AdManager's FacebookShare(), if an AdManager lives.
 */
#include "monetisation/FBShareHandler.h"

#include "monetisation/AdManager.h"

void FBShareHandler::clicked() {
  if (AdManager::instance) AdManager::instance->FacebookShare(RewardCoins);
}
