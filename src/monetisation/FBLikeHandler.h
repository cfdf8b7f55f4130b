#pragma once

#include "monetisation/ButtonHandler.h"

// Opens the maker's Facebook page, paying RewardCoins.
class FBLikeHandler : public ButtonHandler {
 public:
  std::string_view typeName() const override { return "FBLikeHandler"; }

 protected:
  void clicked() override;
};
