#pragma once

// Vector maths for the whole game. World space: +x right, +y up, +z forward along the road;
// rotations compose like the phone build's engine, so Euler angles are in degrees and applied
// about z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// Rotation from Euler angles in degrees (z first, then x, then y).
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Rotation whose forward axis points along `direction`, with `up` as the up hint.
Quat lookRotation(const Vec3& direction, const Vec3& up = kUp);
// Normalised interpolation between rotations, the fraction clamped to [0, 1].
Quat nlerpClamped(const Quat& a, const Quat& b, float t);

float clamp01(float v);
// Linear interpolation with the fraction clamped to [0, 1].
float lerpClamped(float a, float b, float t);
Vec3 lerpClamped(const Vec3& a, const Vec3& b, float t);
// Interpolates angles in degrees along the shorter way round.
float lerpAngle(float a, float b, float t);
float moveTowards(float current, float target, float maxStep);
// Angle in [0, 360).
float wrapDegrees(float degrees);

// Nearest integer, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4), computed on the
// single-precision value as given.
int roundHalfEven(float v);

}  // namespace engine
