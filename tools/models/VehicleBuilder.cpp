/*
 * Turns one catalogue entry into the parts and empty nodes of a vehicle model, and separately
 * builds the shared wheel. The entry's kind selects the shape, VehicleDetails fills a VehicleKit
 * from both, and the kit's meshes then become parts under the parent: paint, accent if there is
 * any, and the finishes merged by group. All merged geometry has to be in the kit before that
 * second step. Wheel nodes, lamp markers and siren parts follow from the shape's measures and stay
 * apart from the merged meshes.
 */
#include "models/VehicleBuilder.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "content/ModelKit.h"
#include "content/Shine.h"
#include "content/Vehicles.h"
#include "content/VehiclesModel.h"
#include "content/VehiclesPaint.h"
#include "models/ShapeKit.h"
#include "models/VehicleDetails.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace models {

namespace {

using content::ModelKit;
using content::VehiclesPaint;
using engine::Vec3;

// The materials the game replaces with each vehicle's own, in the colours of its first paint,
// shining as that own material (`ownName`) does.
std::shared_ptr<engine::Material> owned(const std::string& name, std::uint32_t rgb, std::string_view ownName) {
  static std::map<std::string, std::shared_ptr<engine::Material>> made;
  // The key joins the name and the decimal colour, so 0x0000FF under "Paint" gives "Paint255".
  // ownName is not in the key: the shine given on the first request stays for later ones.
  auto& m = made[name + std::to_string(rgb)];
  if (!m) {
    m = std::make_shared<engine::Material>(name, ModelKit::colour(rgb));
    content::Shine::give(*m, ownName);
  }
  return m;
}

// The roof's middle, where a taxi sign or a light bar sits.
float roofMiddle(const VehicleShape& s, VehicleKind kind) {
  // A sedan 4.4 long has a roof of 4.4 - 0.9 - 1.25 - 0.55 - 0.7 = 1.0, so its middle is at -2.2 +
  // 0.9 + 0.55 + 0.5 = -0.25.
  const Greenhouse g = VehicleDetails::greenhouse(kind);
  if (!VehicleDetails::isCar(kind)) return s.length * 0.5f - 1.0f;
  return -s.length * 0.5f + g.trunk + g.rearRun + 0.5f * (s.length - g.trunk - g.hood - g.rearRun - g.screenRun);
}

}  // namespace

void VehicleBuilder::build(engine::World& world, engine::Transform& parent, int number) {
  // The number must lie between 1 and the catalogue's size, as it becomes the index after
  // subtracting one.
  const VehicleInfo& info = content::vehicleCatalogue()[static_cast<std::size_t>(number - 1)];
  const VehicleShape& s = content::VehiclesModel::shape(info.kind);
  VehicleKit kit;
  if (VehicleDetails::isCar(info.kind)) {
    VehicleDetails::carBody(kit, s, info);
  } else {
    VehicleDetails::boxyBody(kit, s, info);
  }
  if (VehicleDetails::hasCab(info.kind)) VehicleDetails::load(kit, s, info);
  VehicleDetails::ends(kit, s, info);
  const float roofZ = roofMiddle(s, info.kind);
  if (info.taxiSign)
    VehicleKit::bevel(kit.in(VehicleFinish::TaxiSign), {0.0f, s.height + 0.14f, roofZ}, {0.6f, 0.22f, 0.26f}, 0.05f);

  ModelKit::part(world, parent, "CarBody", kit.paint.build(), owned("Paint", info.paints.front(), "Prefabs/Vehicle1/Paint1"), Vec3(0.0f));
  if (!kit.accent.empty()) ModelKit::part(world, parent, "Load", kit.accent.build(), owned("Accent", info.accent, "Prefabs/Vehicle1/Accent"), Vec3(0.0f));
  // Each finish into its group's mesh, its corners on the finish's colour of the palette.
  std::array<MeshKit, content::kFinishGroupCount> groups;
  for (int f = 0; f < content::kVehicleFinishCount; ++f) {
    const auto finish = static_cast<VehicleFinish>(f);
    if (kit.in(finish).empty()) continue;
    const auto mesh = kit.in(finish).build();
    // Every corner gets the same point of the palette, which replaces the shape's own uv. That
    // lets finishes of one group share a mesh and a material and still differ in colour.
    for (engine::Vertex& v : mesh->editVertices()) v.uv = VehiclesPaint::paletteUv(finish);
    groups[static_cast<std::size_t>(VehiclesPaint::group(finish))].add(*mesh, MeshKit::at(Vec3(0.0f)));
  }
  for (int g = 0; g < content::kFinishGroupCount; ++g) {
    const auto group = static_cast<content::FinishGroup>(g);
    MeshKit& part = groups[static_cast<std::size_t>(g)];
    if (!part.empty())
      ModelKit::part(world, parent, VehiclesPaint::groupPartName(group), part.build(), VehiclesPaint::groupMaterial(group), Vec3(0.0f));
  }

  // The tyre is 0.7 radii wide, so taking off 0.35 radii leaves its outer face 0.02 inside the
  // flank.
  const float track = s.width * 0.5f - s.wheelRadius * 0.35f - 0.02f;
  const char* names[4] = {"FrontwheelL", "FrontwheelR", "RearwheelL", "RearwheelR"};
  for (int i = 0; i < 4; ++i)
    ModelKit::node(world, parent, names[i], {i % 2 == 0 ? -track : track, s.wheelRadius, i < 2 ? s.frontAxle : s.rearAxle});
  const VehicleDetails::Lamps lamps = VehicleDetails::lamps(s);
  ModelKit::node(world, parent, "Headlamp", lamps.head);
  ModelKit::node(world, parent, "Taillamp", lamps.tail);

  // These are separate parts because the halves light independently. Each half spans 0.07 to 0.57
  // from the middle and sinks 0.02 into the bar.
  if (info.siren) {
    // The bar stays dark between flashes; each half lights in turn.
    const auto box = [](const Vec3& size) {
      content::MeshKit kit;
      kit.box(-size * 0.5f, size * 0.5f);
      return kit.build();
    };
    ModelKit::part(world, parent, "Lightbar", box({1.2f, 0.1f, 0.3f}), VehiclesPaint::finish(VehicleFinish::Trim),
                   {0.0f, s.height + 0.08f, roofZ});
    const auto half = box({0.5f, 0.14f, 0.26f});
    ModelKit::part(world, parent, "Siren red", half, VehiclesPaint::finish(VehicleFinish::PoliceRed),
                   {-0.32f, s.height + 0.18f, roofZ});
    ModelKit::part(world, parent, "Siren blue", half, VehiclesPaint::finish(VehicleFinish::PoliceBlue),
                   {0.32f, s.height + 0.18f, roofZ});
  }
}

void VehicleBuilder::buildWheel(engine::World& world, engine::Transform& parent) {
  engine::GameObject& wheel = ModelKit::node(world, parent, "Wheel", Vec3(0.0f));
  ModelKit::part(world, wheel.transform(), "Tyre", ShapeKit::tyre(), VehiclesPaint::finish(VehicleFinish::Tyre), Vec3(0.0f));
  ModelKit::part(world, wheel.transform(), "Rim", ShapeKit::rim(), VehiclesPaint::finish(VehicleFinish::Alloy), Vec3(0.0f));
}

}  // namespace models
