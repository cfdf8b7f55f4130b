#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

// A plain chase camera for free riding: it trails its target at `Distance` behind along the
// target's heading (flattened, so jumps and wheelies do not swing it) and `Height` above,
// catching up at `Stiffness` per second, and looks at a point `Lookheight` above the target.
// It moves after every frame step, so it sees where the bike ended up.
class Trackcam : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  float Distance = 6.0f;
  float Height = 2.2f;
  float Lookheight = 1.0f;
  float Stiffness = 4.0f;

  // Puts the camera straight into place, without catching up.
  void snap();

  std::string_view typeName() const override { return "Trackcam"; }

 protected:
  void onStart() override { snap(); }
  void onAfterFrame() override;

 private:
  engine::Vec3 wanted() const;
  engine::Vec3 heading_{0.0f, 0.0f, 1.0f};
};
