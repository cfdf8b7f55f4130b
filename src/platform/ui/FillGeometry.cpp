/*
 * Builds a pie-shaped outline by walking the unit square's border clockwise and adding each corner
 * the sweep passes.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 radialBorderPoint(float degrees) {
  const float a = glm::radians(degrees);
  const Vec2 d{std::sin(a), -std::cos(a)};  // y runs downwards
  // Scaling the longer component to 0.5 lands the point on the border: 45 degrees gives (1, 0).
  const float reach = std::max(std::abs(d.x), std::abs(d.y));
  return Vec2(0.5f) + d * (0.5f / reach);
}

RadialFill radialFill(float amount) {
  RadialFill fill;
  amount = clamp01(amount);
  if (amount <= 0.0f) return fill;
  const float sweep = amount * 360.0f;
  fill.points[0] = Vec2(0.5f);
  fill.points[1] = Vec2(0.5f, 0.0f);
  fill.count = 2;
  // The corners passed on the way, then the end point.
  for (float corner = 45.0f; corner < sweep; corner += 90.0f) fill.points[fill.count++] = radialBorderPoint(corner);
  // Amount 0.5 sweeps 180 degrees: two starting points, corners at 45 and 135, then (0.5, 1), so
  // count is 5. A full turn needs all 7.
  fill.points[fill.count++] = radialBorderPoint(sweep);
  return fill;
}

}  // namespace engine
