#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

// Makes a button breathe: each time it is shown, after `startAfter` s it swells by (X, Y)
// over `time` s and back, forever.
class PingPong : public engine::Component {
 public:
  float X = 1.3f;
  float Y = 1.3f;
  float time = 0.3f;
  float startAfter = 1.0f;
  engine::Ease effectType = engine::Ease{};

  void PingPongAnim();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "PingPong"; }

 protected:
  void onEnable() override { invoke("PingPongAnim", startAfter); }
};
