/*
 * Opens game pads and one accelerometer through SDL and translates their events into calls on
 * Input. Pads are opened and closed as device events arrive, while the accelerometer is chosen
 * once, at construction. The stick and trigger values are remembered here between events, because
 * SDL reports one axis at a time and Input takes them together. All open pads share those
 * remembered values, so the last one to move an axis sets it.
 */
#include "platform/input/DeviceInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

// Buttons outside this table give nullopt, and handleEvent then ignores them.
std::optional<PadButton> padButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

}  // namespace

void DeviceInput::loadPadMappings() {
  // The community's mapping file teaches SDL pads it does not know: the player's own file
  // first, else one placed in the data folder. Neither ships with the game.
  std::string path;
  // A path from the environment is used without checking that it exists, so a wrong one ends in
  // the logged error below and not in the data folder's file. An empty variable counts as unset.
  if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); env && *env) path = env;
  if (path.empty()) {
    const auto inData = dataPath("gamecontrollerdb.txt");
    std::error_code ec;
    // With the error code passed in, a failed lookup reads as "no file" instead of throwing.
    if (std::filesystem::exists(inData, ec)) path = inData.string();
  }
  if (path.empty()) return;
  const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
  if (added < 0) {
    Log::error("input: cannot read the pad mappings " + path + ": " + SDL_GetError());
  } else {
    Log::info("input: " + std::to_string(added) + " pad mappings from " + path);
  }
}

DeviceInput::DeviceInput() {
  // Connected pads then arrive as "device added" events, like pads plugged in later.
  padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (padsReady_) loadPadMappings();
  sensorsReady_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  // Pads and sensors start independently: without sensors the pads still work, and accelerometer_
  // stays null.
  if (!sensorsReady_) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    // The sensor has to stay open for its updates to arrive. One that fails to open is passed over
    // and the next accelerometer is tried.
    accelerometer_ = SDL_SensorOpen(i);
    if (accelerometer_) {
      Log::info(std::string("input: accelerometer ") + SDL_SensorGetName(accelerometer_));
      break;
    }
  }
}

DeviceInput::~DeviceInput() {
  // Devices are closed before the subsystems that own them, and only subsystems that started are
  // shut down.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (sensorsReady_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Vec3 DeviceInput::accelerationFromSensor(const Vec3& m) {
  // SDL reports the push against gravity; the game wants gravity's pull, turned a quarter
  // anticlockwise into landscape (screen right is the device's -y, screen up its +x).
  const Vec3 pull = -m / kStandardGravity;
  // Lying flat, m = (0, 0, 9.80665) gives a pull of (0, 0, -1), which the turn leaves alone. Held
  // upright in landscape, m = (9.80665, 0, 0) gives a pull of (-1, 0, 0) and so (0, -1, 0), down
  // the screen.
  return {-pull.y, pull.x, pull.z};
}

// The negative side has one step more: -32768 / 32767 is just below -1 and is clamped, while 32767
// gives exactly 1.
float DeviceInput::axisValue(std::int16_t raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

void DeviceInput::openPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A pad already open is not opened again. SDL counts opens, so a second entry would need a
  // second close, and closePad removes just one.
  for (SDL_GameController* pad : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    pads_.push_back(pad);
    Log::info(std::string("input: game pad ") + SDL_GameControllerName(pad));
  }
}

void DeviceInput::closePad(std::int32_t instanceId, Input& input) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [instanceId](SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instanceId;
  });
  if (it == pads_.end()) return;
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  // The remembered values are cleared along with Input's. Otherwise the next event of another pad,
  // say on the y axis, would send the unplugged pad's x again. Pads still connected also read as
  // released until their next event.
  stick_ = Vec2(0.0f);
  leftTrigger_ = rightTrigger_ = 0.0f;
  input.releasePad();
}

void DeviceInput::handleEvent(const SDL_Event& e, Input& input) {
  switch (e.type) {
    // In an "added" event SDL's `which` is a device index, but in a "removed" event it is an
    // instance id, hence the different parameters of openPad and closePad.
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which, input); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto button = padButton(e.cbutton.button)) input.setPadButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = axisValue(e.caxis.value);
      const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
      // Just the axis that moved is updated, then the whole pair is sent. Pushing the stick fully
      // up arrives as -32768, becomes -1 and is stored as y = +1.
      if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
        (axis == SDL_CONTROLLER_AXIS_LEFTX ? stick_.x : stick_.y) = axis == SDL_CONTROLLER_AXIS_LEFTY ? -v : v;
        input.setPadStick(stick_.x, stick_.y);  // SDL's y grows downwards
      } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? leftTrigger_ : rightTrigger_) = v;
        input.setPadTriggers(leftTrigger_, rightTrigger_);
      }
      break;
    }
    case SDL_SENSORUPDATE:
      if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
        input.setSensorAcceleration(accelerationFromSensor({e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]}));
      break;
    default: break;
  }
}

}  // namespace engine
