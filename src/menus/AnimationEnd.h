#pragma once

#include "platform/core/Component.h"

// On the mission banner of the ride: its animation calls AnimEnd at the end, which turns the
// objective button back and hides the banner.
class AnimationEnd : public engine::Component {
 public:
  void AnimEnd();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "AnimationEnd"; }
};
