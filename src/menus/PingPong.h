#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

// Makes a button breathe: each time it is shown, after `startAfter` s it swells by (X, Y)
// over `time` s and back, forever. Every showing pulses from the size the button rests at:
// a pulse still running from an earlier showing is stopped first, or the swell would build
// on a swollen size.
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
  void onEnable() override;
  void onDisable() override;

 private:
  void rest();
  bool measured_ = false;
  engine::Vec3 restScale_{1.0f};
};
