/*
 * Logs the press and asks AdManager for the achievements; without one it stops there.
 */
#include "monetisation/ShowAchHandler.h"

#include "monetisation/AdManager.h"
#include "platform/core/Log.h"

void ShowAchHandler::clicked() {
  engine::Log::info("--- Show Achievements click");
  if (AdManager::instance) AdManager::instance->ShowAchievements();
}
