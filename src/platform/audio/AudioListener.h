#pragma once

#include "platform/core/Component.h"

namespace engine {

// Where the game is heard from, usually on the camera: spatial sources fade with their
// distance from it. The most recently enabled listener is the one in use.
class AudioListener : public Component {
 public:
  std::string_view typeName() const override { return "AudioListener"; }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
