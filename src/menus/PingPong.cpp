#include "menus/PingPong.h"

#include "platform/tween/Tween.h"

const engine::Operations& PingPong::operations() const {
  static const engine::Operations ops{engine::op("PingPongAnim", &PingPong::PingPongAnim)};
  return ops;
}

void PingPong::PingPongAnim() {
  engine::Tween::scaleBy(gameObject(), engine::Vec2{X, Y}, time).ease(effectType).loop(engine::LoopType::PingPong);
}
