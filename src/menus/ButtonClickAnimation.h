#pragma once

#include "platform/core/Component.h"

// Marks a menu button whose press-and-release motion is authored on the button itself; the
// component has no behaviour of its own.
class ButtonClickAnimation : public engine::Component {
 public:
  std::string_view typeName() const override { return "ButtonClickAnimation"; }
};
