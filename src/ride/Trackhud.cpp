#include "ride/Trackhud.h"

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ride/AIControl.h"

const engine::Operations& Trackhud::operations() const {
  static const engine::Operations ops{
      engine::op("Showpauseset", &Trackhud::Showpauseset),
      engine::op("Hidepauseset", &Trackhud::Hidepauseset),
      engine::op("Homeclicked", &Trackhud::Homeclicked),
  };
  return ops;
}

void Trackhud::onStart() {
  pause_ = engine::Button::findBound(world(), "Showpauseset");
  resume_ = engine::Button::findBound(world(), "Hidepauseset");
  keys_ = KeyBindings::load(world().prefs());
}

void Trackhud::Showpauseset() {
  if (Pauseset) Pauseset->setActive(true);
  world().clock().setTimeScale(0.0f);
}

void Trackhud::Hidepauseset() {
  if (Pauseset) Pauseset->setActive(false);
  world().clock().setTimeScale(1.0f);
}

void Trackhud::Homeclicked() {
  Hidepauseset();
  world().loadScene("Menu");
}

void Trackhud::onApplicationPause(bool paused) {
  if (paused && !this->paused() && pause_) pause_->click();
}

void Trackhud::onFrame() {
  const engine::Input& in = world().input();
  // Clicking does nothing on a button that does not show, as for a player.
  if (in.getKeyDown(engine::Key::Escape) || keys_.pressed(in, KeyBindings::Action::Pause)) {
    if (paused() && resume_) {
      resume_->click();
    } else if (!paused() && pause_) {
      pause_->click();
    }
  }
  if (Bike && Speedtext) Speedtext->setText(std::to_string(static_cast<int>(std::lround(Bike->speed))));
}
