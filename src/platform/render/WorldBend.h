#pragma once

#include "platform/core/Math.h"

namespace engine {

// The curved-world look: the road is straight in the world and is only drawn bending away.
// Every vertex is moved, in view space, by
//     offset.xy = "_QOffset".xy * kBendScale * d * d,   d = distance ahead of the camera (>= 0)
// so x of "_QOffset" bends the road sideways (positive to the right) and y vertically (positive
// up); nothing behind the camera moves. The road picks bend targets with x in [-3, 4] and y in
// [-1.8, 1.8]; at this scale a bend of x = 2 moves the road 3 units (a lane) 50 units ahead
// and 48 units 200 units ahead, which reads as a long gentle curve fading into the fog, while
// the bike and the cars right in front of the camera stay in place. Vertical bends are
// weaker: the verges and scenery beside the road rise or fall with them. The shaders receive these
// constants as a uniform, so the culling maths and the picture always agree.
class WorldBend {
 public:
  static constexpr Vec2 kBendScale{0.0006f, 0.0003f};

  // View-space offset of a point `ahead` units in front of the camera under bend `qOffset`.
  static Vec2 offset(const Vec4& qOffset, float ahead);
  // Largest change of the offset across a sphere of `radius` at depth `ahead`: how far a
  // bounding sphere must grow so the bent object stays inside it.
  static float spread(const Vec4& qOffset, float ahead, float radius);
};

}  // namespace engine
