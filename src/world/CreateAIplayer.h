#pragma once

#include "platform/core/Component.h"

// The race start point: when created in a race, it brings in a bike drawn from all twenty
// ("SportCar" + 1..20, possibly the player's own) as "AIPlayer", keeping only its computer
// rider control, which becomes AIcontrol::Obj. Outside races it does nothing.
class CreateAIplayer : public engine::Component {
 public:
  static constexpr int kBikeTemplates = 20;

  std::string_view typeName() const override { return "CreateAIplayer"; }

 protected:
  void onCreate() override;
};
