/*
 * Pulses one randomly picked button while the page is enabled; randomNum carries the pick from
 * onEnable() to onDisable().
 */
#include "menus/RandomButtonsTween.h"

#include "platform/core/World.h"
#include "platform/tween/Tween.h"

void RandomButtonsTween::onEnable() {
  if (buttons.empty()) return;
  randomNum = static_cast<int>(world().random().index(buttons.size()));
  if (engine::GameObject* button = buttons[static_cast<std::size_t>(randomNum)].get())
    engine::Tween::scaleTo(*button, engine::Vec2{1.1f, 1.1f}, 0.35f)
        .ease(engine::Ease::SineOut)
        .loop(engine::LoopType::PingPong);
}

void RandomButtonsTween::onDisable() {
  // The list may be empty, or shorter than when the pick was made.
  if (randomNum < 0 || static_cast<std::size_t>(randomNum) >= buttons.size()) return;
  if (engine::GameObject* button = buttons[static_cast<std::size_t>(randomNum)].get()) {
    engine::Tween::stopAll(*button);
    // The pulse can stop at any size between 1.0 and 1.1.
    button->transform().setLocalScale(engine::Vec3(1.0f));
  }
}
