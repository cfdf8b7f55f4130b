/*
 * Turns a catalogue entry into the objects of a traffic vehicle. build asks for the body's file
 * and the shared wheel file: with both it instantiates the body in the vehicle's own materials and
 * hangs a wheel on each axle node, otherwise it puts together a painted box from the shape table.
 * Both ways give the body, wheels and siren halves the same node names, so the lookups that fill
 * VehicleParts work on either. The shape table matters even when the files load, because the
 * wheels are scaled from it.
 */
#include "content/VehiclesModel.h"

#include <cctype>
#include <string>

#include "content/ModelKit.h"
#include "content/ModelLook.h"
#include "content/VehiclesPaint.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ModelFile.h"

namespace content {

namespace {

using engine::Vec3;
using F = VehicleFinish;

// In the order of VehicleParts::wheels. standIn relies on it too: an even index is a left wheel,
// and the first two are the front ones.
const char* const kWheels[4] = {"FrontwheelL", "FrontwheelR", "RearwheelL", "RearwheelR"};

// The right-hand lamps of a stand-in.
Vec3 standInHeadlamp(const VehicleShape& s) { return {s.width * 0.5f - 0.28f, s.belt - 0.2f, s.length * 0.5f + 0.02f}; }
// Set 0.02 past the rear face so that the box does not swallow the lamp: a Sedan's stands at x
// 0.725, y 0.8, z -2.27.
Vec3 standInTaillamp(const VehicleShape& s) { return {s.width * 0.5f - 0.2f, s.belt - 0.15f, -s.length * 0.5f - 0.02f}; }

// What stands in for an unreadable file: a painted box on four wheels, its lamps and, on a
// siren vehicle, the roof light halves.
void standIn(engine::World& w, engine::Transform& body, const VehicleInfo& info, int number) {
  const VehicleShape& s = VehiclesModel::shape(info.kind);
  const auto& paint = VehiclesPaint::bodyPaints(info, number).front();
  // The box reaches from axle height to the roof: a Sedan's centre is at (1.45 + 0.34) / 2 = 0.895
  // and its height is 1.11, so it spans 0.34 to 1.45.
  ModelKit::block(w, body, "CarBody", {0.0f, (s.height + s.wheelRadius) * 0.5f, 0.0f},
                  {s.width, s.height - s.wheelRadius, s.length}, paint);
  // Wheel centres sit in from the sides by 0.35 of the radius: 0.925 - 0.119 = 0.806 for a Sedan.
  const float track = s.width * 0.5f - s.wheelRadius * 0.35f;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& node =
        ModelKit::node(w, body, kWheels[i], {i % 2 == 0 ? -track : track, s.wheelRadius, i < 2 ? s.frontAxle : s.rearAxle});
    // The quarter turn lays the mesh's y axis along the axle, so the 0.7 scales the tyre's width.
    // It is on the part, not the node, which keeps x as its turning axis.
    ModelKit::part(w, node.transform(), "Tyre", ModelKit::wheelMesh(), VehiclesPaint::finish(F::Tyre), node.transform().position(),
                   engine::quatFromEuler({0.0f, 0.0f, 90.0f}), {s.wheelRadius, s.wheelRadius * 0.7f, s.wheelRadius});
  }
  for (const float side : {-1.0f, 1.0f}) {
    const Vec3 x(side, 1.0f, 1.0f);
    ModelKit::block(w, body, "Headlamps", standInHeadlamp(s) * x, {0.36f, 0.13f, 0.05f}, VehiclesPaint::finish(F::Headlamp));
    ModelKit::block(w, body, "Taillamps", standInTaillamp(s) * x, {0.3f, 0.16f, 0.05f}, VehiclesPaint::finish(F::Taillamp));
  }
  if (info.siren)
    for (const float side : {-1.0f, 1.0f})
      ModelKit::block(w, body, side < 0 ? "Siren red" : "Siren blue", {side * 0.32f, s.height + 0.1f, 0.0f}, {0.5f, 0.14f, 0.26f},
                      VehiclesPaint::finish(side < 0 ? F::PoliceRed : F::PoliceBlue));
}

// The shared wheel on each axle node, scaled to the vehicle's wheels; heavy vehicles have
// steel rims.
void hangWheels(engine::World& w, engine::Transform& body, const VehicleInfo& info, const engine::ModelFile& wheel) {
  const VehicleShape& s = VehiclesModel::shape(info.kind);
  // The override goes by material name: what the wheel file calls Vehicle/Alloy is drawn in the
  // steel finish.
  const ModelLook::Own rims = info.heavy ? ModelLook::Own{{"Vehicle/Alloy", VehiclesPaint::finish(F::Steel)}} : ModelLook::Own{};
  for (const char* name : kWheels) {
    engine::Transform* axle = body.find(name);
    if (!axle) continue;
    ModelLook::instantiate(wheel, w, *axle, rims);
    // Using the radius as the scale takes a wheel modelled with radius 1. It reaches every child
    // of the axle node, not just the wheel.
    for (engine::Transform* part : axle->children()) part->setLocalScale(Vec3(s.wheelRadius));
  }
}

engine::GameObject* findIn(engine::Transform& body, const char* name) {
  engine::Transform* t = body.find(name);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

const VehicleShape& VehiclesModel::shape(VehicleKind kind) {
  // Rows are picked by the enum's value, so they must stay in VehicleKind order, and a new kind
  // needs a row here and a larger array.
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

// Three units of run for each unit of lip height: the RampTruck's 2.9 gives 8.7. A kind without a
// ramp gives 0.
float VehiclesModel::rampRun(const VehicleShape& s) { return 3.0f * s.rampTop; }


std::string VehiclesModel::fileName(const VehicleInfo& info) {
  std::string name = std::string("vehicle_") + info.name + ".gltf";
  // The cast to unsigned char is needed because tolower is undefined for the negative values a
  // plain char may hold.
  for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

namespace {

std::shared_ptr<const engine::ModelFile> bodyModel(const VehicleInfo& info) {
  // The parts are looked up under the body, so they must stand at the file's top level.
  const bool siren = info.siren;
  return ModelLook::load(
      VehiclesModel::fileName(info),
      [siren](const engine::ModelFile& m) {
        // The axle nodes are not part of this check: a file that lacks one is accepted, hangWheels
        // skips it and that wheel stays null in VehicleParts.
        return m.findRoot("CarBody") && m.findRoot("Headlamp") && m.findRoot("Taillamp") &&
               (!siren || (m.findRoot("Siren red") && m.findRoot("Siren blue")));
      },
      siren ? "no CarBody, lamps or sirens at its top level" : "no CarBody or lamps at its top level");
}

}  // namespace

void VehiclesModel::loadAll() {
  for (const VehicleInfo& info : vehicleCatalogue()) bodyModel(info);
  ModelLook::load(kWheelFile);
}

VehicleParts VehiclesModel::build(engine::World& w, engine::Transform& body, const VehicleInfo& info, int number) {
  const VehicleShape& s = shape(info.kind);
  const auto model = bodyModel(info);
  const auto wheel = ModelLook::load(kWheelFile);
  VehicleParts parts;
  if (model && wheel) {
    // The palette parts by name, so they draw the palette whatever was made first.
    ModelLook::Own own = VehiclesPaint::paletteMaterials();
    own.emplace_back("Paint", VehiclesPaint::bodyPaints(info, number).front());
    own.emplace_back("Accent", VehiclesPaint::accent(info, number));
    ModelLook::instantiate(*model, w, body, own);
    hangWheels(w, body, info, *wheel);
    // Used without a null test because bodyModel's check asks for both lamps; loosening that check
    // means adding tests here.
    parts.headlamp = body.find("Headlamp")->localPosition();
    parts.taillamp = body.find("Taillamp")->localPosition();
  } else {
    standIn(w, body, info, number);
    parts.headlamp = standInHeadlamp(s);
    parts.taillamp = standInTaillamp(s);
  }
  parts.carBody = findIn(body, "CarBody");
  for (std::size_t i = 0; i < 4; ++i) parts.wheels[i] = findIn(body, kWheels[i]);
  if (info.siren) {
    parts.sirenRed = findIn(body, "Siren red");
    parts.sirenBlue = findIn(body, "Siren blue");
  }
  return parts;
}

}  // namespace content
