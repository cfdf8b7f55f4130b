#pragma once

#include "monetisation/ButtonHandler.h"

// Shares the game's link, paying RewardCoins.
class FBShareHandler : public ButtonHandler {
 public:
  std::string_view typeName() const override { return "FBShareHandler"; }

 protected:
  void clicked() override;
};
