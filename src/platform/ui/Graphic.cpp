/*
 * Runs the alpha fade and combines it with colour and tint for drawing. The fade counts its
 * remaining time down and interpolates from a stored start, so rounding does not build up in the
 * alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/World.h"

namespace engine {

void Graphic::crossFadeAlpha(float target, float seconds, bool realTime) {
  target = clamp01(target);
  if (seconds <= 0.0f || !isActiveAndEnabled()) {
    fadeAlpha_ = target;
    fadeLeft_ = 0.0f;
    return;
  }
  fadeFrom_ = fadeAlpha_;
  fadeTo_ = target;
  fadeDuration_ = seconds;
  fadeLeft_ = seconds;
  fadeRealTime_ = realTime;
}

void Graphic::onFrame() {
  if (fadeLeft_ <= 0.0f) return;
  const Clock& clock = world().clock();
  fadeLeft_ -= fadeRealTime_ ? clock.unscaledDeltaTime() : clock.deltaTime();
  if (fadeLeft_ <= 0.0f) {
    fadeLeft_ = 0.0f;
    fadeAlpha_ = fadeTo_;
    return;
  }
  // Fading from 1 to 0 over 2 seconds with 0.5 left gives 1 - 0.75 = 0.25.
  fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * (1.0f - fadeLeft_ / fadeDuration_);
}

Vec4 Graphic::drawColour() const {
  Vec4 c = colour_ * stateTint_;
  c.a *= fadeAlpha_;
  return c;
}

}  // namespace engine
