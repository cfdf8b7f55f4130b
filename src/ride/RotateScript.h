#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

// Spins its object about its own vertical axis at 50 degrees a second times `counterwise`.
class RotateScript : public engine::Component {
 public:
  int counterwise = 1;

  std::string_view typeName() const override { return "RotateScript"; }

 protected:
  void onFrame() override {
    transform().rotateLocal({0.0f, 50.0f * world().clock().deltaTime() * static_cast<float>(counterwise), 0.0f});
  }
};
