#pragma once

#include "platform/core/Component.h"

// Hides its object Timedelay seconds (game time) after each time it is shown: score pop-ups,
// praise words, the countdown panel.
class Disableit : public engine::Component {
 public:
  float Timedelay = 2.0f;

  void Disableitnow();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Disableit"; }

 protected:
  void onEnable() override;
};
