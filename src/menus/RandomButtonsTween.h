#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

// Draws the eye to one of a page's buttons: each showing of the page picks one of `buttons`
// anew and pulses it; hiding the page stops the pulse and puts the button back to size.
class RandomButtonsTween : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> buttons;
  int randomNum = 0;

  std::string_view typeName() const override { return "RandomButtonsTween"; }

 protected:
  void onEnable() override;
  void onDisable() override;
};
