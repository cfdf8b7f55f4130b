#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/input/Input.h"

// Lets a game pad walk the menus: the d-pad moves the focus like the arrow keys, A (and
// Start) presses the focused button like Return, B goes back like Escape. It turns the pad's
// button presses into the UI's navigation keys once per frame.
class MenuPadNavigation : public engine::Component {
 public:
  std::string_view typeName() const override { return "MenuPadNavigation"; }

 protected:
  void onEnable() override;
  void onFrame() override;

 private:
  std::array<bool, static_cast<std::size_t>(engine::PadButton::Count)> held_{};
};
