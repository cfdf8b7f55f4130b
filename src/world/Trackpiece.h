#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A road piece of the endless loop. Its attach marker (tagged "Attachtrack") is switched off
// when the chase camera's look-ahead meets it and on again when the piece is placed anew.
class Trackpiece : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Triggerobj;

  std::string_view typeName() const override { return "Trackpiece"; }
};
