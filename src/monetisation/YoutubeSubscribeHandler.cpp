/*
 * Passes a press and its reward to AdManager, if there is one.
 */
#include "monetisation/YoutubeSubscribeHandler.h"

#include "monetisation/AdManager.h"

void YoutubeSubscribeHandler::clicked() {
  if (AdManager::instance) AdManager::instance->YoutubeSubscribe(RewardCoins);
}
