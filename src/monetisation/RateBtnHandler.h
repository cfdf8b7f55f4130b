#pragma once

#include "monetisation/ButtonHandler.h"

// Opens the rate prompt. Its button can be pressed until the game has been rated: it listens
// for the rating while active and goes unclickable when it hears it.
class RateBtnHandler : public ButtonHandler {
 public:
  std::string_view typeName() const override { return "RateBtnHandler"; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void clicked() override;

 private:
  void setClickable(bool clickable);
};
