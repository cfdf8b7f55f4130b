/*
 * Moves between the Menu and Ingame scenes on button presses, with its operations listed by name
 * so that buttons and delayed calls can reach them.
 */
#include "content/PlaceholderPage.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace content {

const engine::Operations& PlaceholderPage::operations() const {
  static const engine::Operations ops{
      engine::op("Playbuttonclicked", &PlaceholderPage::Playbuttonclicked),
      engine::op("Nextbuttonclicked", &PlaceholderPage::Nextbuttonclicked),
      engine::op("Gotoscene", &PlaceholderPage::Gotoscene),
  };
  return ops;
}

void PlaceholderPage::onStart() { engine::Log::info("------- " + sceneName_ + " ready"); }

void PlaceholderPage::Playbuttonclicked() {
  engine::Log::info("------- Play clicked");
  // The string has to match the name given in operations(), so change both together.
  invoke("Gotoscene", 1.0f);
}

void PlaceholderPage::Gotoscene() { world().loadScene("Ingame"); }

void PlaceholderPage::Nextbuttonclicked() { world().loadScene("Menu"); }

}  // namespace content
