/*
 * Moves prompts in on unscaled time: a routine places the panel frame by frame, and a tween grows
 * the button.
 */
#include "monetisation/PromptMotion.h"

#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiElement.h"

namespace PromptMotion {

engine::Routine dropIn(engine::Ref<engine::GameObject> panel, float seconds) {
  if (!panel) co_return;
  engine::World& w = panel->world();
  const double start = w.clock().unscaledTime();
  // The panel is tested again each frame because it may go away while the routine waits.
  for (float t = 0.0f; t < 1.0f && panel; co_await engine::nextFrame()) {
    // With 0.4 seconds, 0.1 s gives t = 0.25; capping at 1 makes the last step land on the end of
    // the curve.
    t = std::min(1.0f, static_cast<float>((w.clock().unscaledTime() - start) / seconds));
    engine::UiElement::of(*panel).setAnchoredPosition({0.0f, -kDrop * (1.0f - engine::applyEase(engine::Ease::Spring, t))});
  }
}

void growLate(engine::GameObject* button, float delay, float seconds) {
  if (!button) return;
  engine::Tween::stopAll(*button, true);
  // Restores full size first, so a stopped earlier growth cannot leave a smaller scale to grow to.
  button->transform().setLocalScale({1.0f, 1.0f, 1.0f});
  engine::Tween::scaleFrom(*button, engine::Vec2{0.0f, 0.0f}, seconds).delay(delay).ease(engine::Ease::Spring).unscaledTime();
}

}  // namespace PromptMotion
