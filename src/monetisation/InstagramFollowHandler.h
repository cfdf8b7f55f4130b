#pragma once

#include "monetisation/ButtonHandler.h"

// Opens the maker's Instagram page, paying RewardCoins.
class InstagramFollowHandler : public ButtonHandler {
 public:
  std::string_view typeName() const override { return "InstagramFollowHandler"; }

 protected:
  void clicked() override;
};
