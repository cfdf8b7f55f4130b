/*
 * Counts the pointers holding a control and picks the tint for its state. The count changes before
 * the pointerPressed() and pointerReleased() hooks run, so pressed() is already up to date inside
 * them.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/UiElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return gameObject().getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic& graphic) { target_ = &graphic; }

void Selectable::pointerDown(int pointer, const Vec2& screen) {
  ++pointersDown_;
  pointerPressed(pointer, screen);
}

void Selectable::pointerUp(int pointer, const Vec2& screen, bool inside) {
  // onDisable() may have zeroed the count while a pointer was still down, so a late release must
  // not take it negative.
  if (pointersDown_ > 0) --pointersDown_;
  pointerReleased(pointer, screen, inside);
}

void Selectable::refreshLook(bool focused) {
  Graphic* g = targetGraphic();
  if (!g) return;
  // The order sets the priority: disabled hides pressed, and pressed hides focus.
  if (!interactable_) {
    g->setStateTint(tints_.disabled);
  } else if (pressed()) {
    g->setStateTint(tints_.pressed);
  } else if (focused) {
    g->setStateTint(tints_.highlighted);
  } else {
    g->setStateTint(tints_.normal);
  }
}

void Selectable::onCreate() {
  if (auto* element = gameObject().getComponent<UiElement>()) element->setControl(this);
}

}  // namespace engine
