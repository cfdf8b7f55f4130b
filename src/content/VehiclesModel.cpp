#include "content/VehiclesModel.h"

#include <map>
#include <string>

#include "content/ModelKit.h"
#include "content/ShapeKit.h"
#include "content/VehicleDetails.h"
#include "content/VehiclesPaint.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

namespace {

using engine::Vec3;
using K = VehicleKind;

// The roof's middle, where a taxi sign or a light bar sits.
float roofMiddle(const VehicleShape& s, VehicleKind kind) {
  const Greenhouse g = VehicleDetails::greenhouse(kind);
  if (!VehicleDetails::isCar(kind)) return s.length * 0.5f - 1.0f;
  return -s.length * 0.5f + g.trunk + g.rearRun + 0.5f * (s.length - g.trunk - g.hood - g.rearRun - g.screenRun);
}

// The meshes of one template, made the first time it is built.
struct TemplateMeshes {
  std::shared_ptr<engine::Mesh> paint, accent;
  std::array<std::shared_ptr<engine::Mesh>, kVehicleFinishCount> finishes{};
  Vec3 headlamp{0.0f}, taillamp{0.0f};
};

const TemplateMeshes& templateMeshes(const VehicleInfo& info, int number) {
  static std::map<int, TemplateMeshes> made;
  auto [it, fresh] = made.try_emplace(number);
  TemplateMeshes& m = it->second;
  if (!fresh) return m;
  const VehicleShape& s = VehiclesModel::shape(info.kind);
  VehicleKit kit;
  if (VehicleDetails::isCar(info.kind)) {
    VehicleDetails::carBody(kit, s, info);
  } else {
    VehicleDetails::boxyBody(kit, s, info);
  }
  if (VehicleDetails::hasCab(info.kind)) VehicleDetails::load(kit, s, info);
  VehicleParts lamps;
  VehicleDetails::ends(kit, s, info, lamps);
  m.headlamp = lamps.headlamp;
  m.taillamp = lamps.taillamp;
  if (info.taxiSign) VehicleKit::bevel(kit.in(VehicleFinish::TaxiSign), {0.0f, s.height + 0.14f, roofMiddle(s, info.kind)},
                      {0.6f, 0.22f, 0.26f}, 0.05f);
  m.paint = kit.paint.build();
  if (!kit.accent.empty()) m.accent = kit.accent.build();
  for (std::size_t f = 0; f < kit.finishes.size(); ++f)
    if (!kit.finishes[f].empty()) m.finishes[f] = kit.finishes[f].build();
  return m;
}

// Tyre and rim on a node at the axle that turns about its own x axis.
engine::GameObject& wheel(engine::World& w, engine::Transform& body, const char* name, const Vec3& at, float radius,
                          VehicleFinish rim) {
  engine::GameObject& node = ModelKit::node(w, body, name, at);
  const engine::Quat still(1.0f, 0.0f, 0.0f, 0.0f);
  ModelKit::part(w, node.transform(), "Tyre", ShapeKit::tyre(), VehiclesPaint::finish(VehicleFinish::Tyre), at, still, Vec3(radius));
  ModelKit::part(w, node.transform(), "Rim", ShapeKit::rim(), VehiclesPaint::finish(rim), at, still, Vec3(radius));
  return node;
}

}  // namespace

const VehicleShape& VehiclesModel::shape(VehicleKind kind) {
  static const std::array<VehicleShape, 12> shapes = {{
      {4.5f, 1.85f, 1.45f, 0.34f, 1.40f, -1.35f, 0.95f, 0.0f},   // Sedan
      {3.9f, 1.75f, 1.50f, 0.32f, 1.20f, -1.15f, 0.95f, 0.0f},   // Hatch
      {4.7f, 1.85f, 1.50f, 0.34f, 1.45f, -1.40f, 0.95f, 0.0f},   // Wagon
      {4.4f, 1.90f, 1.25f, 0.34f, 1.40f, -1.30f, 0.85f, 0.0f},   // Coupe
      {4.7f, 1.95f, 1.80f, 0.40f, 1.45f, -1.40f, 1.10f, 0.0f},   // Suv
      {5.4f, 1.95f, 1.85f, 0.40f, 1.80f, -1.60f, 1.10f, 0.0f},   // Pickup
      {5.0f, 2.00f, 2.40f, 0.36f, 1.70f, -1.50f, 1.10f, 0.0f},   // Van
      {6.0f, 2.05f, 2.70f, 0.38f, 2.10f, -1.80f, 1.15f, 0.0f},   // Minibus
      {7.2f, 2.40f, 3.40f, 0.48f, 2.50f, -2.20f, 1.30f, 2.2f},   // BoxTruck
      {11.0f, 2.50f, 3.10f, 0.50f, 3.60f, -3.20f, 1.20f, 0.0f},  // Bus
      {8.5f, 2.40f, 3.10f, 0.50f, 3.00f, -2.80f, 1.30f, 2.3f},   // Tanker
      {8.0f, 2.40f, 2.60f, 0.48f, 2.80f, -2.50f, 1.30f, 2.2f, 2.9f},  // RampTruck
  }};
  return shapes[static_cast<std::size_t>(kind)];
}

float VehiclesModel::rampRun(const VehicleShape& s) { return 3.0f * s.rampTop; }

VehicleParts VehiclesModel::build(engine::World& w, engine::Transform& body, const VehicleInfo& info, int number) {
  const VehicleShape& s = shape(info.kind);
  const TemplateMeshes& meshes = templateMeshes(info, number);
  VehicleParts parts;
  parts.headlamp = meshes.headlamp;
  parts.taillamp = meshes.taillamp;

  parts.carBody = &ModelKit::part(w, body, "CarBody", meshes.paint, VehiclesPaint::bodyPaints(info, number).front(), Vec3(0.0f));
  if (meshes.accent) ModelKit::part(w, body, "Load", meshes.accent, VehiclesPaint::accent(info, number), Vec3(0.0f));
  for (int f = 0; f < kVehicleFinishCount; ++f) {
    const auto finish = static_cast<VehicleFinish>(f);
    if (const auto& mesh = meshes.finishes[static_cast<std::size_t>(f)])
      ModelKit::part(w, body, VehiclesPaint::partName(finish), mesh, VehiclesPaint::finish(finish), Vec3(0.0f));
  }

  const VehicleFinish rim = VehicleDetails::isCar(info.kind) ? VehicleFinish::Alloy : VehicleFinish::Steel;
  const float track = s.width * 0.5f - s.wheelRadius * 0.35f - 0.02f;
  const char* names[4] = {"FrontwheelL", "FrontwheelR", "RearwheelL", "RearwheelR"};
  for (int i = 0; i < 4; ++i)
    parts.wheels[static_cast<std::size_t>(i)] = &wheel(
        w, body, names[i], {i % 2 == 0 ? -track : track, s.wheelRadius, i < 2 ? s.frontAxle : s.rearAxle}, s.wheelRadius, rim);

  if (info.siren) {
    // The bar stays dark between flashes; each half lights in turn.
    const float z = roofMiddle(s, info.kind);
    ModelKit::block(w, body, "Lightbar", {0.0f, s.height + 0.08f, z}, {1.2f, 0.1f, 0.3f}, VehiclesPaint::finish(VehicleFinish::Trim));
    parts.sirenRed = &ModelKit::block(w, body, "Siren red", {-0.32f, s.height + 0.18f, z}, {0.5f, 0.14f, 0.26f},
                                      VehiclesPaint::finish(VehicleFinish::PoliceRed));
    parts.sirenBlue = &ModelKit::block(w, body, "Siren blue", {0.32f, s.height + 0.18f, z}, {0.5f, 0.14f, 0.26f},
                                       VehiclesPaint::finish(VehicleFinish::PoliceBlue));
  }
  return parts;
}

}  // namespace content
