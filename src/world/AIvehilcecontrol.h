#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

// The ride's spawner of traffic, coins and pickups. The bike freezes and releases every
// traffic body it lists when the ride stops and resumes.
class AIvehilcecontrol : public engine::Component {
 public:
  static inline engine::Ref<AIvehilcecontrol> Obj;

  std::vector<engine::Ref<engine::Rigidbody>> Allvehiclesrigidbodies;

  std::string_view typeName() const override { return "AIvehilcecontrol"; }

 protected:
  void onCreate() override { Obj = this; }
};
