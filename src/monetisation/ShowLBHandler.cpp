/*
 * Logs the press and asks AdManager for the leaderboards; without one it stops there.
 */
#include "monetisation/ShowLBHandler.h"

#include "monetisation/AdManager.h"
#include "platform/core/Log.h"

void ShowLBHandler::clicked() {
  engine::Log::info("--- Show Leaderboards click");
  if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}
