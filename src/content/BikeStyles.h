#pragma once

#include <vector>

#include "content/Bikes.h"
#include "content/ModelKit.h"
#include "platform/core/Math.h"

namespace content {

// What a part of a bike is made of: the bike's own paint and trim or a shared finish.
enum class BikeFinish { Paint, Trim, Seat, Metal, Alloy, Chrome, Glass, Lamp, Taillight, Plate, Tyre };

// The dimensions a style is built around, in the bike's space (y up from the road, +z ahead,
// the bike's middle at x = 0). Right-hand points; their left twins mirror x.
struct BikeLayout {
  float rearRadius, frontRadius;  // wheel radii
  float rearTyre, frontTyre;      // tyre widths
  float rearAxleZ, frontAxleZ;
  float rake;   // degrees the steering axis leans back from upright
  float headY;  // height of the top of the steering head on that axis
  float forkHalfSpacing;
  engine::Vec3 swingarmPivot;
  BikeFinish rims;
  // The rider, seated.
  engine::Vec3 hip;       // middle of the pelvis on the seat
  engine::Vec3 shoulder;  // right shoulder joint
  engine::Vec3 head;      // middle of the helmet
  engine::Vec3 knee;
  engine::Vec3 foot;      // right boot on its peg
  engine::Vec3 exhaust;   // the silencer's open end
  engine::Vec3 headlamp;  // where the headlight shines from
};

// One part of a style: a side-profile slab, a rod between two points or a turned box.
// Steered parts hang from the handlebar and turn with it; mirrored ones get a left twin.
struct BikePiece {
  enum class Kind { Slab, Rod, Block };
  static constexpr unsigned kSteered = 1;
  static constexpr unsigned kMirrored = 2;

  Kind kind = Kind::Block;
  BikeFinish finish = BikeFinish::Metal;
  unsigned flags = 0;
  const char* name = "Part";       // slabs: the shared mesh's name within the style
  std::vector<ProfilePoint> profile;
  engine::Vec3 a{0.0f};  // rod start, block centre
  engine::Vec3 b{0.0f};  // rod end, block size
  float radius = 0.0f;
  engine::Vec3 euler{0.0f};  // block turn, degrees

  bool steered() const { return (flags & kSteered) != 0; }
  bool mirrored() const { return (flags & kMirrored) != 0; }
};

struct BikeStyleModel {
  const char* name;
  BikeLayout layout;
  std::vector<BikePiece> pieces;
};

// The authored model of each style.
const BikeStyleModel& bikeStyleModel(BikeStyle style);

// The top of the steering head: up the raked axis from the front axle.
engine::Vec3 steeringHead(const BikeLayout& layout);
// The steering axis' turn: the handlebar's authored rotation.
engine::Quat steeringRake(const BikeLayout& layout);
// The middle of the right grip (the hand target; the left mirrors it) and the rider's eye.
engine::Vec3 riderGrip(const BikeLayout& layout);
engine::Vec3 riderEye(const BikeLayout& layout);

}  // namespace content
