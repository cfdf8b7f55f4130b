/*
 * Finds ray entry in closed form, with each shape centred on the origin of its own frame.
 * PlacedShape copies the sizes and pose once; cast then turns the direction into that frame, picks
 * the solver by shape type and turns the normal back. Each solver settles `inside` first and stops
 * there if it holds, so a result is never both inside and hit. Shape types without a solver report
 * neither.
 */
#include "platform/physics/ShapeRaycast.h"

#include <cmath>
#include <limits>

namespace engine::bullet {

namespace {

// box compares a direction component with this, capsule a squared length, where it means a
// sideways part of about 1e-6.
constexpr float kParallel = 1e-12f;

// Ray entry into a sphere at `center`; false when missed.
bool enterSphere(const btVector3& o, const btVector3& d, const btVector3& center, float r, float& t) {
  // Solves t² + 2bt + c = 0; the leading 1 needs a unit direction. From 5 away, straight at a
  // radius of 1: b = -5, c = 24, disc = 1, t = 4.
  const btVector3 m = o - center;
  const float b = m.dot(d);
  const float c = m.dot(m) - r * r;
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  // A negative root means the sphere lies behind or around the start.
  return t >= 0.0f;
}

// Intersects the spans of t in which the ray is between each pair of faces. For half extents of 1,
// from (-3, 0, 0) along +X, the span is 2 to 4: distance 2, normal (-1, 0, 0).
void box(const btVector3& half, const btVector3& o, const btVector3& d, float maxDistance, ShapeRayResult& out) {
  out.inside = std::abs(o.x()) <= half.x() && std::abs(o.y()) <= half.y() && std::abs(o.z()) <= half.z();
  if (out.inside) return;
  float enter = 0.0f;
  float exit = maxDistance;
  int enterAxis = -1;
  for (int a = 0; a < 3; ++a) {
    // Avoids dividing by almost zero: such a ray stays between these two faces or misses the box.
    if (std::abs(d[a]) < kParallel) {
      if (std::abs(o[a]) > half[a]) return;
      continue;
    }
    float t0 = (-half[a] - o[a]) / d[a];
    float t1 = (half[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    // Strictly greater, so a ray meeting an edge takes the normal of the earlier axis.
    if (t0 > enter) {
      enter = t0;
      enterAxis = a;
    }
    // exit starts at maxDistance, so a box entered beyond it fails the next test.
    exit = std::min(exit, t1);
    if (enter > exit) return;
  }
  // Guards the index into the normal below.
  if (enterAxis < 0) return;
  out.hit = true;
  out.distance = enter;
  out.normal.setZero();
  out.normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
}

void sphere(float r, const btVector3& o, const btVector3& d, float maxDistance, ShapeRayResult& out) {
  out.inside = o.length2() <= r * r;
  float t = 0.0f;
  if (out.inside || !enterSphere(o, d, btVector3(0, 0, 0), r, t) || t > maxDistance) return;
  out.hit = true;
  out.distance = t;
  out.normal = (o + d * t).normalized();
}

void capsule(float r, float halfHeight, int axis, const btVector3& o, const btVector3& d, float maxDistance,
             ShapeRayResult& out) {
  btVector3 nearest = o;  // point of the core segment closest to the origin
  nearest.setZero();
  // halfHeight measures the core segment alone; the caps reach a further r.
  nearest[axis] = std::max(-halfHeight, std::min(halfHeight, o[axis]));
  out.inside = (o - nearest).length2() <= r * r;
  if (out.inside) return;
  float best = std::numeric_limits<float>::infinity();
  btVector3 normal(0, 0, 0);
  // The side: an infinite cylinder, kept where the hit lies between the caps.
  btVector3 op = o;
  // Without the axis component this is a circle in 2D. dp is no longer unit length, so `a` stays
  // in the formula.
  btVector3 dp = d;
  op[axis] = 0.0f;
  dp[axis] = 0.0f;
  const float a = dp.dot(dp);
  // A ray along the axis can only enter through a cap.
  if (a > kParallel) {
    const float b = op.dot(dp);
    const float c = op.dot(op) - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float along = o[axis] + d[axis] * t;
      // With r 0.5, halfHeight 1 and axis Y, a ray from (-2, 0.5, 0) along +X has t = 1.5 and
      // along = 0.5, so the side hit stands.
      if (t >= 0.0f && std::abs(along) <= halfHeight) {
        best = t;
        normal = (op + dp * t) / r;
      }
    }
  }
  // The caps.
  for (float sign : {-1.0f, 1.0f}) {
    btVector3 center(0, 0, 0);
    center[axis] = sign * halfHeight;
    float t = 0.0f;
    // Whole spheres will do: from outside, a ray crosses the capsule's surface before any buried
    // part of a cap.
    if (enterSphere(o, d, center, r, t) && t < best) {
      best = t;
      normal = (o + d * t - center) / r;
    }
  }
  // A miss leaves best infinite, so it ends here for any finite maxDistance.
  if (best > maxDistance) return;
  out.hit = true;
  out.distance = best;
  out.normal = normal;
}

}  // namespace

ShapeRayResult raycastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                            const btVector3& direction, float maxDistance) {
  const PlacedShape placed(shape, pose);
  return placed.cast(placed.toLocal(origin), direction, maxDistance);
}

// The transpose is the inverse only for a pure rotation, so the pose must carry no scale.
PlacedShape::PlacedShape(const btCollisionShape& shape, const btTransform& pose)
    : basis_(pose.getBasis()), inverse_(pose.getBasis().transpose()), origin_(pose.getOrigin()),
      type_(shape.getShapeType()), turned_(!(pose.getBasis() == btMatrix3x3::getIdentity())) {
  switch (type_) {
    case BOX_SHAPE_PROXYTYPE: half_ = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(); break;
    case SPHERE_SHAPE_PROXYTYPE: radius_ = static_cast<const btSphereShape&>(shape).getRadius(); break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      radius_ = c.getRadius();
      halfHeight_ = c.getHalfHeight();
      axis_ = c.getUpAxis();
      break;
    }
    default: break;
  }
}

ShapeRayResult PlacedShape::cast(const btVector3& o, const btVector3& direction, float maxDistance) const {
  ShapeRayResult out;
  // Only the direction is turned here; the origin already came through toLocal. Rotation keeps
  // lengths, so distances need no conversion.
  const btVector3 d = turned_ ? inverse_ * direction : direction;
  switch (type_) {
    case BOX_SHAPE_PROXYTYPE: box(half_, o, d, maxDistance, out); break;
    case SPHERE_SHAPE_PROXYTYPE: sphere(radius_, o, d, maxDistance, out); break;
    case CAPSULE_SHAPE_PROXYTYPE: capsule(radius_, halfHeight_, axis_, o, d, maxDistance, out); break;
    default: break;
  }
  // A box's normal is a signed axis: an unturned basis would give it back exactly, zeros and
  // all.
  if (out.hit && (turned_ || type_ != BOX_SHAPE_PROXYTYPE)) out.normal = basis_ * out.normal;
  return out;
}

}  // namespace engine::bullet
