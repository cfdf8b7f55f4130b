#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class Coinpool;
class Gamecontrol;

// A group of coins the spawner places ahead of the player and recycles once it falls behind.
// Each layout shows a random run of its coins from the first one; once the set is more than
// 100 units ahead it drives down the road at 25, and while the magnet is on it hands the coins
// that pass the window 20 to 30 units ahead of the player to the coin pool. More than 50
// behind it parks (animators off, kinematic) and waits for the spawner.
class Coinset : public engine::Component {
 public:
  static constexpr float kDriveSpeed = 25.0f;
  static constexpr float kDriveAhead = 100.0f;  // starts driving once further ahead than this
  static constexpr float kParkBehind = 50.0f;   // parks once further behind than this
  static constexpr float kMagnetNear = 20.0f;   // the magnet window, both ends excluded
  static constexpr float kMagnetFar = 30.0f;

  std::vector<engine::Ref<engine::GameObject>> Allcoins;
  float Scalefactor = 1.0f;
  // One per coin, same order, at least as many as Allcoins.
  std::vector<engine::Ref<engine::Animator>> Allanimators;
  engine::Ref<engine::GameObject> Playerobj;
  engine::Ref<engine::Rigidbody> Coinsetrigidbody;
  bool Movenow = false;
  engine::Ref<Gamecontrol> gamecontrolref;
  engine::Ref<Coinpool> Coinpoolref;
  float pos_x = 0.0f, pos_y = 0.0f, pos_z = 0.0f;
  float currentpos_x = 0.0f, currentpos_y = 0.0f, currentpos_z = 0.0f;
  float Playerpos_x = 0.0f, Playerpos_y = 0.0f, Playerpos_z = 0.0f;

  // Lays the set out afresh: run when it becomes active and each time the spawner reuses it.
  // Coins are shown from the first while a fresh draw from 2 to (count - 1) exceeds the
  // coin's index; a two-coin set (empty range) shows both.
  void Resetelements();
  // Stops the set's animation and movement; it waits where it is until it is reused.
  void Disableanimators();
  // Repeating (1 s, then every 2 s): parks the set behind the player, drives it far ahead.
  void CheckPlayerDistance();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Coinset"; }

 protected:
  void onEnable() override;
  void onStart() override;
  void onAfterFrame() override;

 private:
  void showCoin(std::size_t index);
  void magnetise();
};
