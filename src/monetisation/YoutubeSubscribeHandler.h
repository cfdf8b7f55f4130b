#pragma once

#include "monetisation/ButtonHandler.h"

// Opens the maker's YouTube channel, paying RewardCoins.
class YoutubeSubscribeHandler : public ButtonHandler {
 public:
  std::string_view typeName() const override { return "YoutubeSubscribeHandler"; }

 protected:
  void clicked() override;
};
