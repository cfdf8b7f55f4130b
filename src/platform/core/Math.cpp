/*
 * Converts between Euler angles, quaternions and directions, and supplies clamped interpolation
 * and arithmetic on degrees. eulerFromQuat reads matrix elements that follow from the y * x * z
 * product in quatFromEuler, so the two must change together. Interpolation fractions pass through
 * clamp01, so one outside 0 to 1 acts as the nearer end.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

Quat quatFromEuler(const Vec3& degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDegToRad, kRight);
  const Quat qy = glm::angleAxis(degrees.y * kDegToRad, kUp);
  const Quat qz = glm::angleAxis(degrees.z * kDegToRad, kForward);
  return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& q) {
  // m[col][row]; for R = Ry * Rx * Rz the element (1,2) is -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the element slightly past 1, where asin would give NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  // Within about a quarter degree of vertical, cos(x) nears 0 and yaw and roll can no longer be
  // told apart.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold the roll into the yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& direction, const Vec3& up) {
  if (glm::dot(direction, direction) < 1e-12f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(direction);
  Vec3 r = glm::cross(up, f);
  // An up hint parallel to the direction gives a zero cross product, so another axis steps in: for
  // direction (0, 1, 0), kRight is used and r becomes (0, 0, 1).
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: the rotated x, y and z axes
  return glm::normalize(glm::quat_cast(m));
}

Quat nlerpClamped(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping the sign takes the shorter way round.
  Quat end = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(Quat(a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t,
                             a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }

Vec3 lerpClamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

float lerpAngle(float a, float b, float t) {
  // From 350 to 10 the difference of -340 becomes 20, so halfway is 360: the result is not
  // wrapped.
  float delta = std::fmod(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return a + delta * clamp01(t);
}

float moveTowards(float current, float target, float maxStep) {
  // Landing on the target within reach prevents overshoot: from 9 towards 10 with a step of 3
  // gives 10.
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in single precision; this brings
  // it back to 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace engine

