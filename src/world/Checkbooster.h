#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

// A pickup box placed by the spawner. Each activation draws its look anew: a magnet (5 in 9)
// or a booster refill (4 in 9), shown by a child and told to the bike by the box's tag. Once
// more than 50 ahead it drives at 25; more than 50 behind it switches itself off for reuse.
class Checkbooster : public engine::Component {
 public:
  static constexpr float kDriveSpeed = 25.0f;
  static constexpr float kDriveAhead = 50.0f;
  static constexpr float kParkBehind = 50.0f;

  engine::Ref<engine::Rigidbody> Currentboosterrigidbody;
  bool Movenow = false;
  engine::Ref<engine::GameObject> Boosterobj;
  engine::Ref<engine::GameObject> Magnetobj;
  engine::Ref<engine::GameObject> Playerobj;
  float currentpos_x = 0.0f, currentpos_y = 0.0f, currentpos_z = 0.0f;
  float Playerpos_x = 0.0f, Playerpos_y = 0.0f, Playerpos_z = 0.0f;

  // Repeating (1 s, then every 2 s): switches the box off behind the player, drives it ahead.
  void CheckPlayerDistance();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Checkbooster"; }

 protected:
  void onEnable() override;
  void onStart() override;
  void onAfterFrame() override;
};
