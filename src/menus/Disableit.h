#pragma once

#include "platform/core/Component.h"

// Hides its object `Timedelay` s (game time) after every showing: for transient things such
// as the menu's fade overlay, score pop-ups and praise words.
class Disableit : public engine::Component {
 public:
  float Timedelay = 2.0f;

  void Disableitnow();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Disableit"; }

 protected:
  void onEnable() override;
};
