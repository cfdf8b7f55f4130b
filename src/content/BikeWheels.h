#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace content {

// Rolls a bike's wheels with its forward speed: every part of a wheel (tyre, rim, hub, disc)
// turns about the axle by the distance ridden over the wheel's radius, each frame.
class BikeWheels : public engine::Component {
 public:
  struct Wheel {
    std::vector<engine::Ref<engine::GameObject>> parts;
    float radius = 0.3f;
  };
  std::vector<Wheel> wheels;
  engine::Ref<engine::Rigidbody> body;

  float turned(std::size_t wheel) const { return wheel < angles_.size() ? angles_[wheel] : 0.0f; }
  std::string_view typeName() const override { return "BikeWheels"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  std::vector<float> angles_;                  // radians turned so far, per wheel
  std::vector<std::vector<engine::Quat>> rest_;  // each part's own rotation at rest
};

}  // namespace content
