#pragma once

#include "platform/core/Component.h"

// A small component that gives the button it sits on one action, attached before its first
// frame. The social and games-service buttons of the menus and results are made of these.
class ButtonHandler : public engine::Component {
 public:
  int RewardCoins = 0;  // for the handlers that pay

 protected:
  void onStart() override;
  virtual void clicked() = 0;
};
