/*
 * Keeps a toggle's value, checkmark and listeners in step; clicks and submit both go through flip,
 * which does nothing unless the control is usable.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::setOn(bool on) {
  if (GameObject* mark = checkmark_.get()) mark->setActive(on);
  if (on == on_) return;
  on_ = on;
  const Ref<Toggle> self(this);
  for (std::size_t i = 0; i < listeners_.size() && self; ++i) {
    // Copied because the listener may add others and reallocate the vector.
    auto listener = listeners_[i];
    listener(on_);
  }
}

void Toggle::setCheckmark(GameObject& checkmark) {
  checkmark_ = &checkmark;
  checkmark.setActive(on_);
}

void Toggle::flip() {
  if (usable()) setOn(!on_);
}

void Toggle::pointerReleased(int, const Vec2&, bool inside) {
  if (inside) flip();
}

}  // namespace engine
