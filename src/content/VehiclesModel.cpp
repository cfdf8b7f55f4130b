#include "content/VehiclesModel.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/Look.h"
#include "content/MeshKit.h"
#include "content/ModelKit.h"
#include "content/VehiclesPaint.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

namespace {

using engine::Vec3;
using K = VehicleKind;

constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;

// Window line of a car: how far the trunk, hood, rear window and windscreen run along z.
struct Greenhouse {
  float trunk, hood, rearRun, screenRun;
};

Greenhouse greenhouse(VehicleKind kind) {
  switch (kind) {
    case K::Sedan: return {0.9f, 1.25f, 0.55f, 0.7f};
    case K::Hatch: return {0.2f, 1.0f, 0.4f, 0.7f};
    case K::Wagon: return {0.15f, 1.25f, 0.15f, 0.7f};
    case K::Coupe: return {0.8f, 1.5f, 0.9f, 0.8f};
    case K::Suv: return {0.15f, 1.15f, 0.2f, 0.6f};
    case K::Pickup: return {2.55f, 1.25f, 0.1f, 0.6f};
    default: return {0.0f, 0.0f, 0.0f, 0.0f};
  }
}

bool isCar(VehicleKind kind) { return greenhouse(kind).screenRun > 0.0f; }
// Trucks whose paint is only the cab; the rest is chassis and load.
bool hasCab(VehicleKind kind) { return kind == K::BoxTruck || kind == K::Tanker || kind == K::RampTruck; }

// A side profile from the rear bumper's bottom along the underside, over both wheel arches,
// to the front, then back over `top` (front to rear).
std::vector<ProfilePoint> sideProfile(const VehicleShape& s, float rearZ, float frontZ, bool rearArch,
                                      const std::vector<ProfilePoint>& top) {
  const float half = s.width * 0.5f;
  const float sill = s.wheelRadius * 0.85f;
  std::vector<ProfilePoint> p{{rearZ, sill, half}};
  const auto arch = [&](float axle) {
    const float r = s.wheelRadius + 0.07f;
    for (int i = 6; i >= 0; --i) {
      const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 6.0f;
      p.push_back({axle + r * std::cos(a), sill + r * std::sin(a) * 1.05f, half});
    }
  };
  if (rearArch) arch(s.rearAxle);
  arch(s.frontAxle);
  p.push_back({frontZ, sill, half});
  p.insert(p.end(), top.begin(), top.end());
  return p;
}

void addSlab(MeshKit& kit, const std::vector<ProfilePoint>& profile) {
  kit.add(*ModelKit::slab(profile), MeshKit::at(Vec3(0.0f)));
}

// A cab or box body with an upright, slightly raked windscreen, from rearZ to the nose.
std::vector<ProfilePoint> boxyProfile(const VehicleShape& s, float rearZ, bool rearArch) {
  const float half = s.width * 0.5f;
  const float nose = s.length * 0.5f;
  return sideProfile(s, rearZ, nose, rearArch,
                     {{nose, s.belt, half}, {nose - 0.35f, s.height - 0.05f, half - 0.05f},
                      {nose - 0.5f, s.height, half - 0.08f}, {rearZ, s.height, half - 0.05f}});
}

engine::GameObject& block(engine::World& w, engine::Transform& parent, const char* name, const Vec3& centre,
                          const Vec3& size, VehicleFinish finish, const Vec3& euler = Vec3(0.0f)) {
  return ModelKit::block(w, parent, name, centre, size, VehiclesPaint::finish(finish), euler);
}

// Dark glass on a boxy body: a raked windscreen and a band of side windows from `fromZ` on.
void boxyGlass(engine::World& w, engine::Transform& body, const VehicleShape& s, float fromZ, float toZ) {
  const float nose = s.length * 0.5f;
  const Vec3 base(0.0f, s.belt + 0.1f, nose + 0.02f);
  const Vec3 top(0.0f, s.height - 0.12f, nose - 0.36f);
  const Vec3 along = top - base;
  block(w, body, "Windscreen", (base + top) * 0.5f, {s.width - 0.3f, glm::length(along), 0.04f},
        VehicleFinish::Glass, {std::atan2(along.z, along.y) * kDeg, 0.0f, 0.0f});
  const float bandBottom = s.belt + 0.12f, bandTop = s.height - 0.22f;
  for (const float side : {-1.0f, 1.0f})
    block(w, body, "Windows", {side * (s.width * 0.5f + 0.01f), (bandBottom + bandTop) * 0.5f, (fromZ + toZ) * 0.5f},
          {0.03f, bandTop - bandBottom, toZ - fromZ}, VehicleFinish::Glass);
}

std::shared_ptr<engine::Mesh> carPaint(const VehicleShape& s, const Greenhouse& g) {
  const float half = s.width * 0.5f, rear = -s.length * 0.5f, nose = s.length * 0.5f;
  const float zR = rear + g.trunk, zF = nose - g.hood;
  MeshKit kit;
  addSlab(kit, sideProfile(s, rear, nose, true,
                           {{nose, s.belt - 0.32f, half - 0.06f}, {nose - 0.18f, s.belt - 0.06f, half - 0.03f},
                            {zF, s.belt, half}, {zR, s.belt, half}, {rear + 0.12f, s.belt - 0.02f, half - 0.03f},
                            {rear, s.belt - 0.25f, half - 0.06f}}));
  // The roof panel over the glass.
  const float roofHalf = half - 0.2f;
  kit.box({-roofHalf + 0.02f, s.height, zR + g.rearRun + 0.04f}, {roofHalf - 0.02f, s.height + 0.04f, zF - g.screenRun - 0.04f});
  return kit.build();
}

std::shared_ptr<engine::Mesh> carGlass(const VehicleShape& s, const Greenhouse& g) {
  const float half = s.width * 0.5f, rear = -s.length * 0.5f, nose = s.length * 0.5f;
  const float zR = rear + g.trunk, zF = nose - g.hood, roofHalf = half - 0.2f;
  return ModelKit::slab({{zR, s.belt, half - 0.08f}, {zF, s.belt, half - 0.08f},
                         {zF - g.screenRun, s.height, roofHalf}, {zR + g.rearRun, s.height, roofHalf}});
}

std::shared_ptr<engine::Mesh> boxyPaint(const VehicleShape& s, VehicleKind kind) {
  MeshKit kit;
  const float rear = hasCab(kind) ? s.length * 0.5f - s.cabLength : -s.length * 0.5f;
  addSlab(kit, boxyProfile(s, rear, !hasCab(kind)));
  return kit.build();
}

// Tyre, rim and a bar across the rim, on a node at the axle that turns about its own x axis.
engine::GameObject& wheel(engine::World& w, engine::Transform& body, const char* name, const Vec3& at, float radius) {
  engine::GameObject& node = ModelKit::node(w, body, name, at);
  const engine::Quat acrossX = engine::quatFromEuler({0.0f, 0.0f, 90.0f});
  const float width = radius * 0.7f;
  ModelKit::part(w, node.transform(), "Tyre", ModelKit::wheelMesh(), VehiclesPaint::finish(VehicleFinish::Tyre), at, acrossX,
                 {radius, width, radius});
  ModelKit::part(w, node.transform(), "Rim", ModelKit::wheelMesh(), VehiclesPaint::finish(VehicleFinish::Alloy), at, acrossX,
                 {radius * 0.62f, width + 0.02f, radius * 0.62f});
  block(w, node.transform(), "Spoke", at, {width + 0.04f, radius * 1.1f, radius * 0.22f}, VehicleFinish::Chrome);
  return node;
}

// Bumpers, lamps and plates at both ends; returns where the right-hand lamps sit.
void ends(engine::World& w, engine::Transform& body, const VehicleShape& s, VehicleParts& parts) {
  const float nose = s.length * 0.5f, rear = -nose, half = s.width * 0.5f;
  const float bumperY = s.wheelRadius + 0.05f;
  block(w, body, "Bumper", {0.0f, bumperY, nose}, {s.width + 0.02f, 0.22f, 0.14f}, VehicleFinish::Trim);
  block(w, body, "Bumper", {0.0f, bumperY, rear}, {s.width + 0.02f, 0.22f, 0.14f}, VehicleFinish::Trim);
  const float lampY = std::min(s.belt - 0.2f, bumperY + 0.32f);
  parts.headlamp = {half - 0.28f, lampY, nose + 0.02f};
  parts.taillamp = {half - 0.2f, lampY + 0.05f, rear - 0.02f};
  for (const float side : {-1.0f, 1.0f}) {
    const Vec3 x(side, 1.0f, 1.0f);
    block(w, body, "Headlamp", parts.headlamp * x, {0.36f, 0.13f, 0.05f}, VehicleFinish::Headlamp);
    block(w, body, "Indicator", (parts.headlamp + Vec3(0.24f, 0.0f, 0.0f)) * x, {0.1f, 0.1f, 0.05f},
          VehicleFinish::Indicator);
    block(w, body, "Taillamp", parts.taillamp * x, {0.3f, 0.16f, 0.05f}, VehicleFinish::Taillamp);
  }
  block(w, body, "Grille", {0.0f, bumperY + 0.22f, nose + 0.01f}, {s.width * 0.42f, 0.16f, 0.04f}, VehicleFinish::Trim);
  block(w, body, "Plate", {0.0f, bumperY, nose + 0.08f}, {0.5f, 0.12f, 0.02f}, VehicleFinish::Plate);
  block(w, body, "Plate", {0.0f, bumperY + 0.18f, rear - 0.03f}, {0.5f, 0.12f, 0.02f}, VehicleFinish::Plate);
}

// Truck loads behind the cab: a box, a tank or the ramp's deck.
void load(engine::World& w, engine::Transform& body, const VehicleShape& s, const VehicleInfo& info, int number) {
  const float rear = -s.length * 0.5f, cabBack = s.length * 0.5f - s.cabLength - 0.08f;
  const auto accent = VehiclesPaint::accent(info, number);
  block(w, body, "Chassis", {0.0f, s.wheelRadius + 0.3f, (rear + cabBack) * 0.5f}, {s.width * 0.7f, 0.35f, cabBack - rear},
        VehicleFinish::Trim);
  switch (info.kind) {
    case K::BoxTruck:
      ModelKit::block(w, body, "Cargo", {0.0f, (1.05f + s.height) * 0.5f, (rear + cabBack) * 0.5f},
                      {s.width, s.height - 1.05f, cabBack - rear}, accent);
      break;
    case K::Tanker: {
      const float radius = (s.height - 1.1f) * 0.5f;
      ModelKit::rod(w, body, "Tank", {0.0f, 1.1f + radius, rear + 0.3f}, {0.0f, 1.1f + radius, cabBack - 0.1f}, radius,
                    accent);
      for (const float z : {rear + 0.6f, cabBack - 0.5f})
        block(w, body, "Band", {0.0f, 1.1f + radius, z}, {radius * 2.04f, radius * 2.04f, 0.12f}, VehicleFinish::Chrome);
      break;
    }
    default: break;
  }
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
  const std::string own = "Prefabs/Vehicle" + std::to_string(number);
  VehicleParts parts;

  const Greenhouse g = greenhouse(info.kind);
  const auto paintMesh = Look::mesh(own + "/Body", [&] { return isCar(info.kind) ? carPaint(s, g) : boxyPaint(s, info.kind); });
  parts.carBody = &ModelKit::part(w, body, "CarBody", paintMesh, VehiclesPaint::bodyPaints(info, number).front(), Vec3(0.0f));
  const float nose = s.length * 0.5f;
  if (isCar(info.kind)) {
    ModelKit::part(w, body, "Glass", Look::mesh(own + "/Glass", [&] { return carGlass(s, g); }),
                   VehiclesPaint::finish(VehicleFinish::Glass), Vec3(0.0f));
  } else {
    const float from = hasCab(info.kind) ? nose - s.cabLength + 0.25f : -nose + 0.5f;
    boxyGlass(w, body, s, from, nose - 0.7f);
  }
  if (info.kind == K::Pickup) {
    const float rear = -nose + 0.05f, cab = -nose + g.trunk;
    block(w, body, "Bed", {0.0f, s.belt + 0.02f, (rear + cab) * 0.5f}, {s.width - 0.2f, 0.04f, cab - rear}, VehicleFinish::Trim);
  }
  if (hasCab(info.kind)) load(w, body, s, info, number);
  ends(w, body, s, parts);

  const float track = s.width * 0.5f - s.wheelRadius * 0.35f - 0.02f;
  const char* names[4] = {"FrontwheelL", "FrontwheelR", "RearwheelL", "RearwheelR"};
  for (int i = 0; i < 4; ++i)
    parts.wheels[static_cast<std::size_t>(i)] =
        &wheel(w, body, names[i], {i % 2 == 0 ? -track : track, s.wheelRadius, i < 2 ? s.frontAxle : s.rearAxle}, s.wheelRadius);

  const float roofZ = isCar(info.kind) ? -nose + g.trunk + g.rearRun + 0.5f * (s.length - g.trunk - g.hood - g.rearRun - g.screenRun) : nose - 1.0f;
  if (info.taxiSign)
    block(w, body, "Taxi sign", {0.0f, s.height + 0.14f, roofZ}, {0.6f, 0.22f, 0.26f}, VehicleFinish::TaxiSign);
  if (info.siren) {
    block(w, body, "Lightbar", {0.0f, s.height + 0.07f, roofZ}, {1.2f, 0.08f, 0.3f}, VehicleFinish::Trim);
    parts.sirenRed = &block(w, body, "Siren red", {-0.32f, s.height + 0.17f, roofZ}, {0.5f, 0.14f, 0.26f}, VehicleFinish::PoliceRed);
    parts.sirenBlue = &block(w, body, "Siren blue", {0.32f, s.height + 0.17f, roofZ}, {0.5f, 0.14f, 0.26f}, VehicleFinish::PoliceBlue);
  }
  return parts;
}

}  // namespace content
