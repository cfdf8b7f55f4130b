#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace engine {

// Makes the Text on its object speak to the device in use: one wording for touch (and the
// mouse), one for the keyboard, one for a game pad. It follows Input::lastDevice from frame
// to frame, so the texts change the moment the player picks up another device.
class DeviceText : public Component {
 public:
  std::string touch, keyboard, pad;

  std::string_view typeName() const override { return "DeviceText"; }

 protected:
  void onEnable() override;
  void onFrame() override;

 private:
  void show(InputDevice device);
  InputDevice shown_ = InputDevice::Touch;
};

}  // namespace engine
