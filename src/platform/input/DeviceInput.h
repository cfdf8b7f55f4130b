#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

class Input;

// Turns SDL's game-controller and sensor events into Input state; the window's event pump
// hands it every event. Pads may come and go at any time (every connected pad feeds the same
// pad state; unplugging one lets go of what the pads held). The first accelerometer found at
// start-up (a phone's) drives Input's acceleration; without one, the pad's stick emulates tilt
// (see Input::setPadStick). At start-up SDL learns extra pad layouts from the community
// mapping file when one is present: $SDL_GAMECONTROLLERCONFIG_FILE, else gamecontrollerdb.txt
// in the data folder.
class DeviceInput {
 public:
  static constexpr float kStandardGravity = 9.80665f;  // m/s² in one g

  DeviceInput();
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  void handleEvent(const SDL_Event& event, Input& input);

  // An accelerometer reading in SDL's terms (m/s², device in its natural portrait orientation,
  // +y towards its top, reading +1 g upwards at rest) as the game wants it: g, pointing the
  // way gravity pulls, for a phone held in landscape with its top to the left (so lying flat
  // reads (0, 0, -1) and lowering the right edge gives positive x).
  static Vec3 accelerationFromSensor(const Vec3& metresPerSecond2);
  // A stick or trigger position from SDL's -32768..32767 to -1..1.
  static float axisValue(std::int16_t raw);

 private:
  void loadPadMappings();
  void openPad(int deviceIndex);
  void closePad(std::int32_t instanceId, Input& input);

  bool padsReady_ = false;
  bool sensorsReady_ = false;
  std::vector<_SDL_GameController*> pads_;
  _SDL_Sensor* accelerometer_ = nullptr;
  Vec2 stick_{0.0f};
  float leftTrigger_ = 0.0f, rightTrigger_ = 0.0f;
};

}  // namespace engine
