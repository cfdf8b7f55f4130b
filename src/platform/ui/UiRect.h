#pragma once

#include <glm/glm.hpp>

#include "platform/core/Math.h"

namespace engine {

// An axis-aligned rectangle in UI space: origin at the top-left, y growing downwards.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 size() const { return {w, h}; }
  Vec2 centre() const { return {x + 0.5f * w, y + 0.5f * h}; }
  // Point at fractions (0..1, 0..1) of the rectangle, (0, 0) being the top-left corner.
  Vec2 at(const Vec2& f) const { return {x + f.x * w, y + f.y * h}; }
  bool contains(const Vec2& p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool empty() const { return w <= 0.0f || h <= 0.0f; }
  bool operator==(const UiRect&) const = default;
};

// A 2D affine map (column-major 3x3), from an element's canvas units to screen pixels.
using UiMatrix = glm::mat3;

inline Vec2 applyMatrix(const UiMatrix& m, const Vec2& p) {
  const glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}

}  // namespace engine
