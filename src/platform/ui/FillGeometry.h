#pragma once

#include <array>

#include "platform/core/Math.h"

namespace engine {

// The outline of a radial fill: a fan around the centre of the unit square (fractions of a
// rect, (0, 0) its top-left corner), sweeping clockwise from the top middle through
// `amount` x 360 degrees. points[0] is the centre; `count` is 0 when nothing shows.
struct RadialFill {
  std::array<Vec2, 7> points{};
  int count = 0;
};
RadialFill radialFill(float amount);

// Point on the unit square's border `degrees` clockwise from the top middle.
Vec2 radialBorderPoint(float degrees);

}  // namespace engine
