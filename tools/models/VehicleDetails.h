#pragma once

#include <array>
#include <vector>

#include "content/MeshKit.h"
#include "content/VehiclesModel.h"
#include "content/VehiclesPaint.h"

namespace models {

using content::MeshKit;
using content::VehicleFinish;
using content::VehicleInfo;
using content::VehicleKind;
using content::VehicleShape;

// Window line of a car: how far the trunk, hood, rear window and windscreen run along z.
struct Greenhouse {
  float trunk, hood, rearRun, screenRun;
};

// The merged meshes of one vehicle template, one per material, in the model's axes: a
// template draws a handful of renderers, and every vehicle of a kind shares them.
struct VehicleKit {
  MeshKit paint;   // drawn in the body paint (CarBody)
  MeshKit accent;  // cargo box, tank
  std::array<MeshKit, content::kVehicleFinishCount> finishes;

  MeshKit& in(VehicleFinish f) { return finishes[static_cast<std::size_t>(f)]; }
  // Unit shapes placed into a kit: a box, a bevelled box, a cylinder from `a` to `b`.
  static void box(MeshKit& kit, const engine::Vec3& centre, const engine::Vec3& size,
                  const engine::Vec3& eulerDegrees = engine::Vec3(0.0f));
  static void bevel(MeshKit& kit, const engine::Vec3& centre, const engine::Vec3& size, float bevel,
                    const engine::Vec3& eulerDegrees = engine::Vec3(0.0f));
  static void rod(MeshKit& kit, const engine::Vec3& a, const engine::Vec3& b, float radius);
  // A flat pane (convex, corners in order) lifted a little off the surface it lies on, on the
  // side `outward` leans to, so it never fights that surface for depth.
  static void pane(MeshKit& kit, std::vector<engine::Vec3> corners, const engine::Vec3& outward);
};

// The parts of the traffic's bodies, by kind.
class VehicleDetails {
 public:
  static Greenhouse greenhouse(VehicleKind kind);
  static bool isCar(VehicleKind kind) { return greenhouse(kind).screenRun > 0.0f; }
  // Trucks whose paint is only the cab; the rest is chassis and load.
  static bool hasCab(VehicleKind kind);

  // The painted shell with its arches and glass, pillars, mirrors, door lines, liveries.
  static void carBody(VehicleKit& kit, const VehicleShape& s, const VehicleInfo& info);
  static void boxyBody(VehicleKit& kit, const VehicleShape& s, const VehicleInfo& info);
  // Where the right-hand head and tail lamps sit (the left ones mirror them).
  struct Lamps {
    engine::Vec3 head, tail;
  };
  static Lamps lamps(const VehicleShape& s);
  // Bumpers, grille, lamps, plates and exhaust at both ends.
  static void ends(VehicleKit& kit, const VehicleShape& s, const VehicleInfo& info);
  // Truck loads behind the cab: chassis, box, tank; tanks, stacks and guards.
  static void load(VehicleKit& kit, const VehicleShape& s, const VehicleInfo& info);
};

}  // namespace models
