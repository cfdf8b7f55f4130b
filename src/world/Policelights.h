#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Roof lights of a siren vehicle: the red and the blue half take turns, on game time, so
// they hold still while the game is paused.
class Policelights : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Redlight;
  engine::Ref<engine::GameObject> Bluelight;
  float Flashtime = 0.25f;  // seconds each half stays lit

  std::string_view typeName() const override { return "Policelights"; }

 protected:
  void onFrame() override;
};
