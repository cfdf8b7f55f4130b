#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace content {

// The rider's body language on top of the bike's own lean: the rider hangs further into a
// turn than the bike does, and in a jump stands up off the seat. The
// hands stay on the grips: the arms solve to them after this has moved the body.
class RiderPose : public engine::Component {
 public:
  static constexpr float kHangOff = 9.0f;   // degrees of extra roll at full steering
  static constexpr float kStandUp = 0.08f;  // rise off the seat in a jump, straight up: the
                                            // rider's own view sits just before the visor
  static constexpr float kRate = 8.0f;      // how fast the pose follows, per second

  float lean() const { return lean_; }
  float air() const { return air_; }
  std::string_view typeName() const override { return "RiderPose"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  engine::Vec3 restPosition_{0.0f};
  engine::Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float lean_ = 0.0f;  // degrees, positive to the right
  float air_ = 0.0f;   // 0 seated .. 1 standing
};

}  // namespace content
