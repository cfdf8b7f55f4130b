#pragma once

#include "platform/core/Component.h"

// Fades the image on its object in each time the object is shown, after `delayTime` s, over
// `duration` s; with `loop` it then keeps fading out and in. The fades run in real time; the
// waits between them are game time. Hiding the object leaves the image opaque.
class CrossFade : public engine::Component {
 public:
  float duration = 0.5f;
  float delayTime = 0.0f;
  bool loop = false;

  void FadeIn();
  void FadeOut();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "CrossFade"; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void fadeTo(float alpha);
};
