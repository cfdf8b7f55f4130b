#pragma once

#include "menus/KeyBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

// Lets the keyboard and a game pad work the ride's on-screen buttons, so the ride code sees
// exactly what a phone player's fingers would do: Up/W (or the pad's right trigger) holds the
// throttle button, Down/S the brake, Shift the booster. Steering follows the panel in use:
// with the arrow buttons, Left/Right (A/D) hold them; with tilt steering the keys tilt the
// emulated device, easing in and out, and leave it alone once it is level again, so a tilt from
// a sensor, the pad's stick or a play script is not overwritten. The keys are the player's
// bindings (KeyBindings, read at the ride's start). The pause key and Escape press the pause
// button while it shows and the resume button while the pause menu shows; the window losing
// the focus (the application pausing) presses the pause button too.
class DesktopControls : public engine::Component {
 public:
  static constexpr float kFullTilt = 0.2f;  // g: a little past full steering
  static constexpr float kTiltRate = 0.8f;  // g per second

  std::string_view typeName() const override { return "DesktopControls"; }

 protected:
  void onStart() override;
  void onFrame() override;
  void onApplicationPause(bool paused) override;

 private:
  struct Held {
    engine::Ref<engine::Button> button;
    bool down = false;
  };
  void hold(Held& held, bool down);
  engine::Button* find(const char* operation) const;
  void tilt(float direction);
  void togglePause();

  KeyBindings keys_ = KeyBindings::defaults();
  engine::Ref<engine::Button> pause_, resume_;
  Held throttle_, brake_, booster_, left_, right_;
  float keyTilt_ = 0.0f;
  bool released_ = false;
};
