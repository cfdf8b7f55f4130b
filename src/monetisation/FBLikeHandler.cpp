/*
 * Passes the press to AdManager's FBLike(), if an AdManager lives.
 */
#include "monetisation/FBLikeHandler.h"

#include "monetisation/AdManager.h"

void FBLikeHandler::clicked() {
  if (AdManager::instance) AdManager::instance->FBLike(RewardCoins);
}
