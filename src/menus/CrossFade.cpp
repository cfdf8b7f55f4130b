/*
 * Runs the fades as a chain of delayed calls, in which FadeIn and FadeOut each schedule the other.
 */
#include "menus/CrossFade.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

const engine::Operations& CrossFade::operations() const {
  static const engine::Operations ops{engine::op("FadeIn", &CrossFade::FadeIn),
                                      engine::op("FadeOut", &CrossFade::FadeOut)};
  return ops;
}

void CrossFade::fadeTo(float alpha) {
  if (auto* image = gameObject().getComponent<engine::Image>()) image->crossFadeAlpha(alpha, duration, true);
}

void CrossFade::onEnable() {
  if (auto* image = gameObject().getComponent<engine::Image>()) image->crossFadeAlpha(0.0f, 0.0f, true);
  invoke("FadeIn", delayTime);
}

void CrossFade::FadeIn() {
  fadeTo(1.0f);
  // Only this step looks at loop, so clearing it ends the cycle with the image shown. At the
  // default 0.5 s a full cycle takes 1 s.
  if (loop) invoke("FadeOut", duration);
}

void CrossFade::FadeOut() {
  fadeTo(0.0f);
  invoke("FadeIn", duration);
}

void CrossFade::onDisable() { fadeTo(1.0f); }
