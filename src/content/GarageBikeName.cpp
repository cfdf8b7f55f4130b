/*
 * Writes the selected bike's position and name on a text, doing so again when the selection
 * changes.
 */
#include "content/GarageBikeName.h"

#include <string>

#include "content/Bikes.h"
#include "menus/Upgradepage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace content {

void GarageBikeName::onFrame() {
  const int index = Upgradepage::Bikeindexvalue;
  // An index outside the catalogue returns before shown_ changes, so the old text stays.
  if (index == shown_ || index < 0 || index >= kBikeCount) return;
  shown_ = index;
  if (auto* text = gameObject().getComponent<engine::Text>())
    text->setText(std::to_string(index + 1) + "/" + std::to_string(Upgradepage::kMaskLength) + "   " +
                  bikeCatalogue()[static_cast<std::size_t>(index)].name);
}

}  // namespace content
