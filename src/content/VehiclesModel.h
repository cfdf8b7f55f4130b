#pragma once

#include <array>
#include <string>

#include "content/Vehicles.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace content {

// Proportions of a kind of vehicle, in units; the model's front points along +z, its wheels
// stand on y = 0.
struct VehicleShape {
  float length;
  float width;
  float height;       // top of the roof or the box
  float wheelRadius;
  float frontAxle;    // z of the axles
  float rearAxle;
  float belt;         // bottom of the windows (cars), top of the lower body
  float cabLength;    // trucks: the cab at the front; the rest carries the load
  float rampTop = 0.0f;  // ramp trucks: the ramp's lip above the road
};

// Where the built model put what the behaviour needs.
struct VehicleParts {
  engine::GameObject* carBody = nullptr;          // the painted body renderer
  std::array<engine::GameObject*, 4> wheels{};    // front left, front right, rear left, rear right
  engine::Vec3 headlamp{0.0f};                    // right headlamp; the left mirrors it
  engine::Vec3 taillamp{0.0f};                    // right tail lamp
  engine::GameObject* sirenRed = nullptr;         // roof light halves of a siren vehicle
  engine::GameObject* sirenBlue = nullptr;
};

// The visible traffic vehicle, drawn from its model file in data/models/ (written by
// tools/make_models): a painted body (wheel arches, so the wheels show), glass, trim and
// lamps, each one mesh, and the shared wheel on each axle, turning about its own x axis.
class VehiclesModel {
 public:
  static const VehicleShape& shape(VehicleKind kind);
  // "vehicle_saloon.gltf", "vehicle_police_car.gltf", ...; and the wheel they all share.
  static std::string fileName(const VehicleInfo& info);
  static constexpr const char* kWheelFile = "vehicle_wheel.gltf";
  // Builds the parts under `body` (the vehicle's moving object). Without a readable file, a
  // plain stand-in of the same size with the same working parts.
  static VehicleParts build(engine::World& world, engine::Transform& body, const VehicleInfo& info, int number);
  // Reads every vehicle's file ahead (once a run), so that the first of each kind to come
  // along in a ride costs no more than the others.
  static void loadAll();
  // Length from the rear end of the ramp to its lip, and the ramp's slope in degrees.
  static float rampRun(const VehicleShape& s);
};

}  // namespace content
