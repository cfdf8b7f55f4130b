#include "content/MissionStripFocus.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace content {

void MissionStripFocus::onFrame() {
  if (!strip || !view || !bar) return;
  const engine::Selectable* focused = engine::UiSystem::of(world()).focused();
  if (!focused || focused->gameObject().parentObject() != strip.get()) return;
  const float visible = view->lastRect().w;
  const float travel = stripWidth - visible;
  if (visible <= 0.0f || travel <= 0.0f) return;
  // The card's left edge along the strip, and the part of the strip on screen now.
  auto* card = focused->gameObject().getComponent<engine::UiElement>();
  if (!card) return;
  const float left = card->anchoredPosition().x;  // cards hang from their left edges
  const float shownFrom = bar->value() * travel;
  float from = shownFrom;
  if (left < shownFrom) from = left - 20.0f;
  if (left + cardWidth > shownFrom + visible) from = left + cardWidth + 20.0f - visible;
  if (from != shownFrom) bar->setValue(std::clamp(from / travel, 0.0f, 1.0f));
}

}  // namespace content
