/*
 * Swaps the wording of the Text on the same object when the input device changes. Enabling applies
 * the current wording at once; after that a frame costs one comparison until the device differs
 * from shown_.
 */
#include "platform/ui/DeviceText.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace engine {

void DeviceText::onEnable() { show(world().input().lastDevice()); }

void DeviceText::onFrame() {
  const InputDevice device = world().input().lastDevice();
  if (device != shown_) show(device);
}

void DeviceText::show(InputDevice device) {
  shown_ = device;
  Text* text = gameObject().getComponent<Text>();
  if (!text) return;
  const std::string& wording = device == InputDevice::Keyboard ? keyboard
                               : device == InputDevice::Pad    ? pad
                                                               : touch;
  // A wording left empty keeps whatever the Text already says.
  if (!wording.empty()) text->setText(wording);
}

}  // namespace engine
