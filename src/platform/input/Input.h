#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

// The keys the game and play scripts name.
enum class Key {
  LeftArrow, RightArrow, UpArrow, DownArrow, W, A, S, D, Q, E, F, Space,
  LeftControl, RightControl, LeftShift, RightShift, Return, Escape, Tab, Backspace,
  PageUp, PageDown,
  // The rest of the letters and the digits, for the keys a player binds.
  B, C, G, H, I, J, K, L, M, N, O, P, R, T, U, V, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Count
};

// What the player used last: the on-screen texts name keys, pad buttons or touches after it.
enum class InputDevice { Touch, Keyboard, Pad };

// Named axes in -1..1 and named buttons, as the game reads them ("Horizontal", "Jump").
enum class Axis { Horizontal, Vertical, Count };
enum class InputButton { Jump, Count };

// A game pad's buttons, whatever pad it is (SDL's game-controller layout).
enum class PadButton {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

std::optional<Key> keyFromName(std::string_view name);  // case-insensitive
std::string_view keyName(Key key);
std::optional<Axis> axisFromName(std::string_view name);      // case-insensitive
std::optional<InputButton> buttonFromName(std::string_view name);  // case-insensitive

// Key, axis and button states and the device's acceleration, as the game reads them during a
// frame. Device events (and play-script steps) arrive between frames; each frame sees the edges
// that happened since the previous one, so a tap shorter than a frame still reads as down
// in one frame and up in the same frame.
// Plain state, fed by the window's event pump (keys), DeviceInput (pads, sensors) or a script;
// nothing here talks to a device.
//
// Axes: "Horizontal" is right arrow or D minus left arrow or A, "Vertical" up arrow or W minus
// down arrow or S. The keyboard part ramps towards its target at kAxisSensitivity units a second
// and falls back to 0 at kAxisGravity; pressing the opposite way snaps it to 0 first. A key
// tapped within one frame counts for that frame. The pad's left stick (after its dead zone,
// and the triggers on "Vertical") is used as is; the axis reads whichever of keyboard and pad is
// further from 0.
// "Jump" is Space or pad A. The other pad buttons hold game keys: B left Shift (boost), X Q and
// Y E (drifts), the shoulders page down and page up (gears), Back Escape (the device's back
// key), Start Return, the d-pad the arrow keys; a key held by keyboard and pad is up only when
// both let go.
class Input {
 public:
  static constexpr float kAxisSensitivity = 3.0f;  // units per second towards a pressed direction
  static constexpr float kAxisGravity = 3.0f;      // units per second back to 0
  static constexpr float kPadDeadZone = 0.2f;      // of the stick's radius
  static constexpr float kTiltPerStick = 0.35f;    // g of emulated tilt at full stick

  // The keyboard's key state.
  void setKey(Key key, bool down) { setKeySource(key, kKeyboard, down); }
  // Held during this frame.
  bool getKey(Key key) const { return held_[index(key)]; }
  // Went down (or up) since the previous frame.
  bool getKeyDown(Key key) const { return downEdge_[index(key)]; }
  bool getKeyUp(Key key) const { return upEdge_[index(key)]; }

  float getAxis(Axis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
  // 0 for a name that is no axis.
  float getAxis(std::string_view name) const;
  bool getButton(InputButton button) const { return held_[index(button)]; }
  bool getButtonDown(InputButton button) const { return downEdge_[index(button)]; }
  bool getButtonUp(InputButton button) const { return upEdge_[index(button)]; }
  // False for a name that is no button.
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;

  // --- game pad (every connected pad feeds the same state) ---
  void setPadButton(PadButton button, bool down);
  bool getPadButton(PadButton button) const { return held_[index(button)]; }
  // Left stick in -1..1, y up; the radial dead zone is applied here. Without an accelerometer
  // the stick's x also tilts the device (kTiltPerStick g at full stick).
  void setPadStick(float x, float y);
  // Triggers in 0..1: the right one pushes "Vertical" up, the left one down.
  void setPadTriggers(float left, float right);
  // Lets go of everything a pad held (it was unplugged).
  void releasePad();
  // Stick after the dead zone, as this frame sees it.
  Vec2 padStick() const { return stick_; }
  // The pad's part of an axis alone (stick, and the triggers on "Vertical").
  float padAxis(Axis axis) const;

  // The device a control last went down on (or a pointer touched, noteTouch); Touch at first.
  InputDevice lastDevice() const { return lastDevice_; }
  void noteTouch() { lastDevice_ = InputDevice::Touch; }
  // The first key that went down this frame, if any (a "press a key" prompt).
  std::optional<Key> firstKeyDown() const;
  static Vec2 applyDeadZone(Vec2 stick, float deadZone = kPadDeadZone);

  // Acceleration in g, as a phone lying in landscape reports it (x tilts left and right).
  Vec3 acceleration() const { return acceleration_; }
  // Sets it directly (a play script's tilt, tests).
  void setAcceleration(const Vec3& g) { acceleration_ = g; }
  // A real accelerometer's reading, already in landscape g; from then on the stick no longer
  // emulates tilt.
  void setSensorAcceleration(const Vec3& g);
  bool hasAccelerometer() const { return hasAccelerometer_; }
  // How strongly a tilt steers (the player's setting; 1 as designed). Readers of the tilt
  // multiply by it, so the raw reading stays what the device said.
  float tiltSensitivity() const { return tiltSensitivity_; }
  void setTiltSensitivity(float sensitivity) { tiltSensitivity_ = std::max(sensitivity, 0.0f); }

  // Makes the events since the previous frame visible and moves the axes on by `realSeconds`;
  // called by the world at frame start with the frame's unscaled time.
  void beginFrame(float realSeconds = 0.0f);

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  static constexpr std::size_t kPadButtons = static_cast<std::size_t>(PadButton::Count);
  static constexpr std::size_t kButtons = static_cast<std::size_t>(InputButton::Count);
  static constexpr std::size_t kControls = kKeys + kPadButtons + kButtons;  // keys, pad buttons, buttons
  static constexpr std::size_t kAxes = static_cast<std::size_t>(Axis::Count);
  static constexpr std::uint8_t kKeyboard = 1, kPad = 2;  // who holds a control
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  static std::size_t index(PadButton b) { return kKeys + static_cast<std::size_t>(b); }
  static std::size_t index(InputButton b) { return kKeys + kPadButtons + static_cast<std::size_t>(b); }

  void setKeySource(Key key, std::uint8_t source, bool down);
  void setControl(std::size_t control, std::uint8_t source, bool down);
  float keyboardTarget(Axis axis) const;

  std::array<bool, kControls> held_{};
  std::array<bool, kControls> downEdge_{};
  std::array<bool, kControls> upEdge_{};
  std::array<std::uint8_t, kControls> pendingHolders_{};
  std::array<bool, kControls> pendingDown_{};
  std::array<bool, kControls> pendingUp_{};

  std::array<float, kAxes> keyboardAxes_{};
  std::array<float, kAxes> axes_{};
  Vec2 stick_{0.0f}, pendingStick_{0.0f};
  float leftTrigger_ = 0.0f, rightTrigger_ = 0.0f, pendingLeftTrigger_ = 0.0f, pendingRightTrigger_ = 0.0f;

  Vec3 acceleration_{0.0f, 0.0f, -1.0f};
  bool hasAccelerometer_ = false;
  InputDevice lastDevice_ = InputDevice::Touch;
  float tiltSensitivity_ = 1.0f;
};

}  // namespace engine
