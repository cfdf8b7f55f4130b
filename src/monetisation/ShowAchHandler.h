#pragma once

#include "monetisation/ButtonHandler.h"

// Opens the games service's achievements.
class ShowAchHandler : public ButtonHandler {
 public:
  std::string_view typeName() const override { return "ShowAchHandler"; }

 protected:
  void clicked() override;
};
