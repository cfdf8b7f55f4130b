#pragma once

#include "platform/core/Component.h"

// The player's spawn point: when created, it brings in the chosen bike ("SportCar" + n) as
// "Player", keeping only its player control.
class Createplayer : public engine::Component {
 public:
  std::string_view typeName() const override { return "Createplayer"; }

 protected:
  void onCreate() override;
};
