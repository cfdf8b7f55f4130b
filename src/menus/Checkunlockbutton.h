#pragma once

#include "platform/core/Component.h"

// Sits on an unlock-all purchase button and hides it once buying it would add little: on the
// all-bikes button (status 0) when 9 or more bikes are owned, on the all-missions button
// (status 1) when more than 14 missions are open. It never shows the button again.
class Checkunlockbutton : public engine::Component {
 public:
  int Currentbuttonstatus = 0;

  // Runs whenever the button's object becomes active, and after the matching purchase.
  void Checkbuttonstatus();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Checkunlockbutton"; }

 protected:
  void onEnable() override { Checkbuttonstatus(); }
};
