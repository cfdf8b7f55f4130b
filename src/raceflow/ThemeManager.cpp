/*
 * Draws one theme index at random, activates that theme and collects its road pieces, then copies
 * the sky and fog stored under the same index into the render settings. The index ties gameThemes
 * to skyBoxArr, so the two lists have to keep the same order.
 */
#include "raceflow/ThemeManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "raceflow/Themes.h"
#include "raceflow/UIcontrol.h"
#include "world/Trackpiece.h"

void ThemeManager::onCreate() {
  _instance = this;
  engine::Log::info("random num : " + std::to_string(randomThemeNum));
  if (gameThemes.empty()) return;
  // The return on an empty list above keeps the upper bound from becoming -1.
  randomThemeNum = world().random().randInt(0, static_cast<int>(gameThemes.size()) - 1);
  Themes* theme = gameThemes[static_cast<std::size_t>(randomThemeNum)].get();
  if (!theme) return;
  theme->gameObject().setActive(true);
  activeThemePieces.clear();
  for (const auto& piece : theme->allChildPieces)
    if (piece) activeThemePieces.push_back(piece.get());
  // The HUD may be created after this object; its diagnostic line is then simply skipped.
  if (UIcontrol::Obj && UIcontrol::Obj->debugText)
    UIcontrol::Obj->debugText->setText(" num:" + std::to_string(randomThemeNum) + " theme : " +
                                       theme->gameObject().name());
  CheckSkyBox();
}

void ThemeManager::CheckSkyBox() {
  auto* renderer = world().subsystem<engine::Renderer>();
  // A theme without an entry of its own keeps the sky and fog already set.
  if (!renderer || randomThemeNum >= static_cast<int>(skyBoxArr.size())) return;
  const MySkyBoxes& sky = skyBoxArr[static_cast<std::size_t>(randomThemeNum)];
  if (!sky.skyboxMat.empty()) renderer->settings().sky = sky.skyboxMat.front();
  if (!sky.fogColor.empty()) renderer->settings().fog.colour = sky.fogColor.front();
}
