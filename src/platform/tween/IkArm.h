#pragma once

#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/TwoBoneIk.h"

namespace engine {

// Pins one arm of a rig to a goal every drawn frame with TwoBoneIk, in onAfterFrame: after every frame
// update, so goals and poses written during frame updates are this frame's. A component that
// moves the goal objects in its own after-frame step must come before this one on the frame
// order (be created first) or call solveNow() itself.
//
// Goals come from goal and hint objects when set (their world poses, read at each pass), else
// from the values given. Each pass starts again from the arm's pose before IK: if nothing else
// posed the bones since the last pass, the pose this component found; otherwise the new one. So
// weights below 1 blend against that pose instead of creeping further every frame, and weight 0
// leaves it untouched.
class IkArm : public Component {
 public:
  // Upper arm, forearm and hand; each below the one before.
  void setChain(GameObject& shoulder, GameObject& elbow, GameObject& hand);
  void setGoalObject(GameObject* goal) { goalObject_ = goal; }
  void setHintObject(GameObject* hint) { hintObject_ = hint; }
  void setGoal(const Vec3& position, const Quat& rotation);
  void setHint(const Vec3& position) { goal_.hint = position; }
  void setWeights(float position, float rotation, float hint);
  // The goal of the last pass, or as given.
  const IkGoal& goal() const { return goal_; }

  void solveNow();

  std::string_view typeName() const override { return "IkArm"; }

 protected:
  // An arm is only looked at: while the world is not drawn it stays as it is.
  void onAfterFrame() override;

 private:
  std::array<Ref<GameObject>, 3> bones_;
  Ref<GameObject> goalObject_;
  Ref<GameObject> hintObject_;
  IkGoal goal_;
  std::array<Quat, 3> basePose_{};
  std::optional<std::array<Quat, 3>> written_;
  bool reportedBadChain_ = false;
};

}  // namespace engine
