#pragma once

#include "monetisation/ButtonHandler.h"

// Opens the maker's Twitter page, paying RewardCoins.
class TwitterFollowHandler : public ButtonHandler {
 public:
  std::string_view typeName() const override { return "TwitterFollowHandler"; }

 protected:
  void clicked() override;
};
