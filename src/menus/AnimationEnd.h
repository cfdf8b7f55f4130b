#pragma once

#include "platform/core/Component.h"

// On the mission banner: its animation calls AnimEnd at the end, which hides the banner and
// turns the objective toggle back, so the toggle can show the objective again on demand.
class AnimationEnd : public engine::Component {
 public:
  void AnimEnd();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "AnimationEnd"; }
};
