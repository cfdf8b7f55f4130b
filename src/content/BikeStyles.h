#pragma once

#include <string>

#include "content/Bikes.h"
#include "platform/core/Math.h"

namespace content {

// The dimensions a style is built around, in the bike's space (y up from the road, +z ahead,
// the bike's middle at x = 0). Right-hand points; their left twins mirror x. The bike's model
// (data/models/) is made to these; the ride reads them for the rider's pose, the views, the
// lights and the wheels.
struct BikeLayout {
  float rearRadius, frontRadius;  // wheel radii
  float rearTyre, frontTyre;      // tyre widths
  float rearAxleZ, frontAxleZ;
  float rake;   // degrees the steering axis leans back from upright
  float headY;  // height of the top of the steering head on that axis
  float forkHalfSpacing;
  engine::Vec3 swingarmPivot;
  // The rider, seated.
  engine::Vec3 hip;       // middle of the pelvis on the seat
  engine::Vec3 shoulder;  // right shoulder joint
  engine::Vec3 head;      // middle of the helmet
  engine::Vec3 knee;
  engine::Vec3 foot;      // right boot on its peg
  engine::Vec3 exhaust;   // the silencer's open end
  engine::Vec3 headlamp;  // where the headlight shines from
};

struct BikeStyleModel {
  const char* name;  // also names the model files: "bike_sport.gltf", "rider_sport.gltf"
  BikeLayout layout;
};

// The authored layout of each style.
const BikeStyleModel& bikeStyleModel(BikeStyle style);
// The name of a style's model file of that kind: ("bike", Sport) -> "bike_sport.gltf".
std::string styleModelFile(const char* kind, BikeStyle style);
inline constexpr int kBikeStyleCount = 5;

// The top of the steering head: up the raked axis from the front axle.
engine::Vec3 steeringHead(const BikeLayout& layout);
// The steering axis' turn: the handlebar's authored rotation.
engine::Quat steeringRake(const BikeLayout& layout);
// The middle of the right grip (the hand target; the left mirrors it) and the rider's eye.
engine::Vec3 riderGrip(const BikeLayout& layout);
engine::Vec3 riderEye(const BikeLayout& layout);

}  // namespace content
