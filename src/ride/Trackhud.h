#pragma once

#include "menus/KeyBindings.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AIControl;

// The practice ground's screen: the wheel bike's speed, a pause button and the pause
// page, which leads back to the menu. The way in and out is the rides' own: the pause key,
// Escape or the pad's back button press the pause button, and again the resume button; the
// window losing the focus pauses too. Paused, game time stands (the bike and its camera wait).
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
  void onStart() override;
  void onFrame() override;
  void onApplicationPause(bool paused) override;

 private:
  bool paused() const { return Pauseset && Pauseset->activeSelf(); }

  KeyBindings keys_ = KeyBindings::defaults();
  engine::Ref<engine::Button> pause_, resume_;
};
