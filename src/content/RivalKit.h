#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

// What makes the computer rider stand out in a race, carried hidden by every bike template:
// a bright livery with glowing lamps (lit at night) and a marker floating above the bike
// while it is well ahead of the player, growing with the distance so it reads from afar.
// It shows only on the bike that lost its player control to become the computer rider.
class RivalKit : public engine::Component {
 public:
  static constexpr float kMarkFrom = 30.0f;  // units ahead of the player before the marker shows
  engine::Ref<engine::GameObject> livery;     // the bright panels and lamps
  engine::Ref<engine::GameObject> nightLight;  // a glow round the bike after dark
  engine::Ref<engine::GameObject> marker;

  bool isRival() const { return rival_; }
  std::string_view typeName() const override { return "RivalKit"; }

 protected:
  void onStart() override;
  void onAfterFrame() override;

 private:
  bool rival_ = false;
};

}  // namespace content
