#pragma once

#include "monetisation/ButtonHandler.h"

// Opens the games service's leaderboard.
class ShowLBHandler : public ButtonHandler {
 public:
  std::string_view typeName() const override { return "ShowLBHandler"; }

 protected:
  void clicked() override;
};
