/*
 * Enables the image on its own object while the referenced price has text, and touches it only
 * when that state changes.
 */
#include "content/PriceStrike.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

void PriceStrike::follow() {
  auto* line = gameObject().getComponent<engine::Image>();
  if (!line) return;
  const engine::Text* text = price.get();
  const bool shown = text && !text->text().empty();
  if (line->enabled() != shown) line->setEnabled(shown);
}

}  // namespace content
