#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Keeps its object at a fixed offset behind and above a target.
class Followcam : public engine::Component {
 public:
  float Distance = 5.0f;
  float Height = 2.0f;
  engine::Ref<engine::GameObject> Playeobj;

  std::string_view typeName() const override { return "Followcam"; }

 protected:
  void onFrame() override {
    if (Playeobj) transform().setPosition(Playeobj->transform().position() + engine::Vec3(0.0f, Height, -Distance));
  }
};
