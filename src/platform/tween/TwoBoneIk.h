#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace engine {

// Where an arm's hand should go, in world space, and how strongly.
struct IkGoal {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 hint{0.0f};  // the elbow bends towards this point
  float positionWeight = 1.0f;
  float rotationWeight = 1.0f;
  float hintWeight = 1.0f;
};

// Analytic two-bone inverse kinematics for an arm (or a leg): turns the upper bone and the lower
// bone so the end lands on the goal, bending in the plane that holds the hint. The lengths of
// the bones never change; a goal out of reach gives a straight limb pointing at it, a goal
// nearer than the bones can fold gives a fully folded one. Weights blend from the current pose
// (0 leaves it, 1 reaches the goal); the rotation weight turns the end towards the goal
// rotation. The chain must be a hierarchy: lower below upper, end below lower.
class TwoBoneIk {
 public:
  // False, leaving every bone alone, when the chain is not a hierarchy or a bone has no length.
  static bool solve(Transform& upper, Transform& lower, Transform& end, const IkGoal& goal);
  // The shortest rotation taking direction `from` onto direction `to`.
  static Quat fromTo(const Vec3& from, const Vec3& to);
};

}  // namespace engine
