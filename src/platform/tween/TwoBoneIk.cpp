/*
 * Works in world space on the triangle of shoulder, elbow and hand. The bone lengths and the
 * distance to the target fix the elbow's angle, and the old elbow side and the hint choose the
 * plane it bends in. The upper bone is turned first, then the lower, then the end, because each
 * turn carries along the bones below it.
 */
#include "platform/tween/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

Vec3 normalizedOrZero(const Vec3& v) {
  const float len = glm::length(v);
  return len > kTiny ? v / len : Vec3(0.0f);
}

// The part of `v` at right angles to the unit axis.
Vec3 acrossAxis(const Vec3& v, const Vec3& axis) { return v - axis * glm::dot(v, axis); }

Vec3 anyPerpendicular(const Vec3& axis) {
  // The helper must not be nearly parallel to the axis, or the cross product would vanish and
  // could not be normalized.
  const Vec3 helper = std::abs(axis.y) < 0.9f ? kUp : kRight;
  return glm::normalize(glm::cross(axis, helper));
}

}  // namespace

Quat TwoBoneIk::fromTo(const Vec3& from, const Vec3& to) {
  const Vec3 u = normalizedOrZero(from);
  const Vec3 v = normalizedOrZero(to);
  if (u == Vec3(0.0f) || v == Vec3(0.0f)) return Quat(1, 0, 0, 0);
  const float d = glm::dot(u, v);
  if (d > 1.0f - kTiny) return Quat(1, 0, 0, 0);
  // Opposite directions have a zero cross product, so any perpendicular axis serves for the half
  // turn.
  if (d < -1.0f + kTiny) return glm::angleAxis(3.14159265358979f, anyPerpendicular(u));
  const Vec3 axis = glm::cross(u, v);
  // Normalizing (1 + cos, cross) yields the half angle without trigonometry: at 90 degrees it is
  // (1, axis), whose w becomes 0.707, the cosine of 45 degrees.
  return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

bool TwoBoneIk::solve(Transform& upper, Transform& lower, Transform& end, const IkGoal& goal) {
  if (!lower.isChildOf(upper) || !end.isChildOf(lower)) return false;
  const Vec3 a = upper.position();
  const Vec3 b = lower.position();
  const Vec3 c = end.position();
  const float upperLength = glm::length(b - a);
  const float lowerLength = glm::length(c - b);
  if (upperLength < kTiny || lowerLength < kTiny) return false;

  const float positionWeight = clamp01(goal.positionWeight);
  const Vec3 target = c + (goal.position - c) * positionWeight;
  const float reach = glm::length(target - a);
  // At weight 0 the whole step is skipped, since the hint could otherwise still swing the elbow. A
  // target on the shoulder gives no direction to point in.
  if (positionWeight > 0.0f && reach > kTiny) {
    const Vec3 axis = (target - a) / reach;
    // Bones of 3 and 4 reach from 1 to 7. At distance 5 the cosine is (9 + 25 - 16) / 30 = 0.6 and
    // the sine 0.8, putting the elbow 1.8 along the line and 2.4 to the side.
    const float distance = std::clamp(reach, std::abs(upperLength - lowerLength), upperLength + lowerLength);
    // Law of cosines: the angle between the upper bone and the shoulder-to-hand line.
    const float cosine = std::clamp((upperLength * upperLength + distance * distance - lowerLength * lowerLength) /
                                        (2.0f * upperLength * distance),
                                    -1.0f, 1.0f);
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));

    // The bend keeps the current elbow's side, pulled towards the hint by its weight.
    const Vec3 current = normalizedOrZero(acrossAxis(b - a, axis));
    const Vec3 hinted = normalizedOrZero(acrossAxis(goal.hint - a, axis));
    Vec3 bend = current + (hinted - current) * clamp01(goal.hintWeight);
    if (hinted == Vec3(0.0f)) bend = current;
    bend = normalizedOrZero(bend);
    // Reached when the arm is straight and the hint is off or has no side, or when opposite sides
    // cancel at weight 0.5.
    if (bend == Vec3(0.0f)) bend = hinted != Vec3(0.0f) ? hinted : anyPerpendicular(axis);

    const Vec3 elbow = a + axis * (upperLength * cosine) + bend * (upperLength * sine);
    upper.setRotation(fromTo(b - a, elbow - a) * upper.rotation());
    // Read again because turning the upper bone has moved the elbow.
    const Vec3 newElbow = lower.position();
    const Vec3 hand = a + axis * distance;
    lower.setRotation(fromTo(end.position() - newElbow, hand - newElbow) * lower.rotation());
  }

  const float rotationWeight = clamp01(goal.rotationWeight);
  if (rotationWeight > 0.0f) end.setRotation(glm::slerp(end.rotation(), glm::normalize(goal.rotation), rotationWeight));
  return true;
}

}  // namespace engine
