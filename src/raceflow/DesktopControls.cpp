#include "raceflow/DesktopControls.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "raceflow/UIcontrol.h"

void DesktopControls::onStart() {
  throttle_.button = find("Accelnow");
  brake_.button = find("Deaccel");
  booster_.button = find("BoosterClicked");
  left_.button = find("Leftmove");
  right_.button = find("Rightmove");
  pause_ = find("Showpauseset");
  resume_ = find("Hidepauseset");
  keys_ = KeyBindings::load(world().prefs());
}

void DesktopControls::togglePause() {
  // Clicking does nothing on a button that does not show, as for a player.
  if (resume_ && resume_->gameObject().activeInHierarchy()) {
    resume_->click();
  } else if (pause_) {
    pause_->click();
  }
}

void DesktopControls::onApplicationPause(bool paused) {
  if (paused && pause_ && !(resume_ && resume_->gameObject().activeInHierarchy())) pause_->click();
}

engine::Button* DesktopControls::find(const char* operation) const {
  return engine::Button::findBound(world(), operation);
}

void DesktopControls::hold(Held& held, bool down) {
  if (down == held.down || !held.button) return;
  // A key held before its button shows (through the countdown) presses it once it does.
  if (down && !held.button->gameObject().activeInHierarchy()) return;
  held.down = down;
  down ? held.button->press() : held.button->release();
  released_ |= !down;
}

void DesktopControls::onFrame() {
  const engine::Input& in = world().input();
  using engine::Key;
  using Action = KeyBindings::Action;
  if (in.getKeyDown(Key::Escape) || keys_.pressed(in, Action::Pause)) togglePause();
  const float vertical = in.padAxis(engine::Axis::Vertical);
  const bool wasHeld = throttle_.down || brake_.down || booster_.down;
  hold(throttle_, keys_.held(in, Action::Throttle) || vertical > 0.5f);
  hold(brake_, keys_.held(in, Action::Brake) || vertical < -0.5f);
  hold(booster_, keys_.held(in, Action::Boost) || in.getPadButton(engine::PadButton::B));
  // Letting go of any of the three clears all three flags, as on the phone; keys still held
  // press their buttons again, which two fingers on a screen would not need.
  if (wasHeld && released_) {
    for (Held* h : {&throttle_, &brake_, &booster_})
      if (h->down && h->button) h->button->press();
  }
  released_ = false;

  const bool leftKey = keys_.held(in, Action::SteerLeft) || in.getPadButton(engine::PadButton::DpadLeft);
  const bool rightKey = keys_.held(in, Action::SteerRight) || in.getPadButton(engine::PadButton::DpadRight);
  if (UIcontrol::IsTilt) {
    hold(left_, false);
    hold(right_, false);
    tilt(static_cast<float>(rightKey) - static_cast<float>(leftKey));
  } else {
    hold(left_, leftKey && !rightKey);
    hold(right_, rightKey && !leftKey);
  }
}

void DesktopControls::tilt(float direction) {
  if (direction == 0.0f && keyTilt_ == 0.0f) return;  // level: someone else may be tilting
  const float step = kTiltRate * world().clock().unscaledDeltaTime();
  keyTilt_ = engine::moveTowards(keyTilt_, direction * kFullTilt, step);
  engine::Vec3 g = world().input().acceleration();
  g.x = keyTilt_;
  world().input().setAcceleration(g);
}
