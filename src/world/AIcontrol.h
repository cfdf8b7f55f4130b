#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

// The computer rider of a race.
class AIcontrol : public engine::Component {
 public:
  static inline engine::Ref<AIcontrol> Obj;
  static inline float Travelleddistance = 0.0f;

  engine::Ref<engine::Rigidbody> _Bikerigidbody;

  std::string_view typeName() const override { return "AIcontrol"; }
};
