#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class AIControl;

// The practice ground's screen: the wheel bike's speed, a pause button and the pause
// page, which leads back to the menu. Keys reach the buttons as in the rides (DesktopControls
// beside it on the canvas). Paused, game time stands (the bike and its camera wait).
class Trackhud : public engine::Component {
 public:
  engine::Ref<AIControl> Bike;
  engine::Ref<engine::Text> Speedtext;
  engine::Ref<engine::GameObject> Pauseset;

  void Showpauseset();
  void Hidepauseset();
  // Leaves the practice ground for the menu, at normal speed.
  void Homeclicked();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Trackhud"; }

 protected:
  void onFrame() override;
};
