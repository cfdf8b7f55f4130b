/*
 * Writes the launch counter and three page-visit counters from prefs into text fields.
 */
#include "monetisation/Session_N_PageNav_CountDisplay.h"

#include <string>

#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

const engine::Operations& Session_N_PageNav_CountDisplay::operations() const {
  // The name registered here is the one onStart passes to its delayed call, so the two must match.
  static const engine::Operations ops{engine::op("ShowCounts", &Session_N_PageNav_CountDisplay::ShowCounts)};
  return ops;
}

void Session_N_PageNav_CountDisplay::ShowCounts() {
  const engine::Prefs& prefs = world().prefs();
  // A missing text field is skipped; a missing counter shows its fallback, so a fresh store reads
  // "SessionCount=1" and zero visits.
  auto put = [&](const engine::Ref<engine::Text>& text, const char* caption, const char* key, int fallback) {
    if (text) text->setText(std::string(caption) + std::to_string(prefs.getInt(key, fallback)));
  };
  put(SessionCountTxt, "SessionCount=", "SessionCount", 1);
  put(MenuNavTxt, "PageNavigationCount=", "MenuPageNavigationCount", 0);
  put(UpgradeNavTxt, "PageNavigationCount=", "UpgradePageNavigationCount", 0);
  put(LevelsNavTxt, "PageNavigationCount=", "LevelsPageNavigationCount", 0);
}
