/*
 * Attaches a click listener to the button beside this component and passes each press to the
 * subclass's clicked().
 */
#include "monetisation/ButtonHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

void ButtonHandler::onStart() {
  if (auto* button = gameObject().getComponent<engine::Button>())
    button->addListener(engine::Button::Event::Click, [self = engine::Ref<ButtonHandler>(this)] {
      if (self) self->clicked();
    });
}
