/*
 * Pulses an object's scale with a looping tween; rest() stops tweens and restores the resting
 * scale on showing, on hiding and before each pulse.
 */
#include "menus/PingPong.h"

#include "platform/tween/Tween.h"

const engine::Operations& PingPong::operations() const {
  static const engine::Operations ops{engine::op("PingPongAnim", &PingPong::PingPongAnim)};
  return ops;
}

void PingPong::onEnable() {
  rest();
  cancelInvoke("PingPongAnim");
  invoke("PingPongAnim", startAfter);
}

void PingPong::onDisable() { rest(); }

void PingPong::rest() {
  // Measured once only: a later reading could catch the object mid-swell.
  if (!measured_) {
    restScale_ = transform().localScale();
    measured_ = true;
  }
  engine::Tween::stopAll(gameObject());
  transform().setLocalScale(restScale_);
}

void PingPong::PingPongAnim() {
  rest();
  engine::Tween::scaleBy(gameObject(), engine::Vec2{X, Y}, time).ease(effectType).loop(engine::LoopType::PingPong);
}
