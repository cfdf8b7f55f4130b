#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

// The ride's ten flying coins ("Coinobj"), made once at the start. The magnet launches one from
// each coin it takes; it homes in on the player until the bike's trigger takes it back.
class Coinpool : public engine::Component {
 public:
  static constexpr int kPoolSize = 10;
  static constexpr float kFlyingScale = 1.5f;
  static constexpr float kHoming = 10.0f;  // share of the way to the player per second

  static inline engine::Ref<Coinpool> Obj;

  engine::Ref<engine::GameObject> Playerobj;
  std::vector<engine::Ref<engine::GameObject>> Allcoins;

  // Launches the first idle flying coin at `pos`; with all ten in the air nothing shows (the
  // coin it stands for is counted anyway).
  void Enablecoinnow(const engine::Vec3& pos);

  std::string_view typeName() const override { return "Coinpool"; }

 protected:
  void onCreate() override { Obj = this; }
  void onStart() override;
  void onAfterFrame() override;
};
