#pragma once

#include <string>

#include "content/Textures.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class Trackpiece;

namespace content {

// The part every road piece shares, whatever its theme: five 2-unit lanes centred on x = 0
// with edge lines at ±5, the solid "Base" the wheels roll on (top at y = 0), crash rails on
// layer 13 and the attach marker. A piece's origin is its start; it spans local z 0 to
// kLength, and the road loop lays pieces kLength apart.
class RoadPiece {
 public:
  static constexpr float kLength = 2000.0f;
  // Far enough from the start that the camera's 50-unit look-ahead meets it early, so the
  // next piece is in place long before the bike reaches the end of this one.
  static constexpr float kMarkerZ = 150.0f;
  static constexpr float kBarrierX = 6.5f;
  static constexpr float kShoulderX = 7.2f;  // where the theme's verges begin
  static constexpr int kBarrierLayer = 13;   // obstacles the computer rider steers clear of

  // Where two-way traffic splits (see Textures::kDividerX): a painted double line with
  // studs, no collider, for the rider may still cross into the oncoming lanes.
  static constexpr float kDividerX = Textures::kDividerX;

  // Builds the piece under `theme` at local position `parkedAt` (where it waits, out of
  // sight, until the loop places it) and returns its object, which carries the Trackpiece.
  // A `twoWay` piece carries the centre divider.
  static engine::GameObject& build(engine::World& world, engine::GameObject& theme, const std::string& name,
                                   const engine::Vec3& parkedAt, bool twoWay = false);
};

}  // namespace content
