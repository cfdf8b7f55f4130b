#include "content/RoadPiece.h"

#include "content/FarDetail.h"
#include "content/Look.h"
#include "content/MeshKit.h"
#include "content/Scenery.h"
#include "content/Textures.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "ride/Camfollow.h"
#include "world/Trackpiece.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int kStretches = static_cast<int>(RoadPiece::kLength / Scenery::kStretch);
constexpr int kSlices = static_cast<int>(Scenery::kStretch / 10.0f);  // a slice every 10 units bends smoothly

// One stretch of asphalt, shared by every piece of every theme.
std::shared_ptr<engine::Mesh> asphaltStretch() {
  return Look::mesh("Road/Asphalt", [] {
    engine::Extrusion road;
    road.profile = {{-Textures::kRoadHalfWidth, 0.0f}, {Textures::kRoadHalfWidth, 0.0f}};
    road.length = Scenery::kStretch;
    road.segments = kSlices;
    road.vPerUnit = 1.0f / Textures::kDashPeriod;
    return engine::Primitives::extrude(road);
  });
}

// The concrete kerbs on both sides, from the asphalt's edges to the verges. Their outer sides
// go down to the road's level: the verges start a little lower than the kerbs' tops, and on
// the inside of a bend the world's curve would otherwise show the sky through the slit.
std::shared_ptr<engine::Mesh> kerbStretch() {
  return Look::mesh("Road/Kerbs", [] {
    MeshKit kit;
    const float inner = Textures::kRoadHalfWidth, outer = RoadPiece::kShoulderX;
    kit.ribbon({{inner, 0.0f}, {inner, 0.12f}, {outer, 0.12f}, {outer, 0.0f}}, 0.0f, Scenery::kStretch, kSlices,
               {1.0f, 2.0f});
    kit.ribbon({{-outer, 0.12f}, {-inner, 0.12f}, {-inner, 0.0f}}, 0.0f, Scenery::kStretch, kSlices, {1.0f, 2.0f});
    kit.ribbon({{-outer, 0.0f}, {-outer, 0.12f}}, 0.0f, Scenery::kStretch, kSlices, {1.0f, 2.0f});
    return kit.build();
  });
}

// One stretch of crash rail: a beam on posts every 4 units, centred on x = 0.
std::shared_ptr<engine::Mesh> railStretch() {
  return Look::mesh("Road/Rail", [] {
    MeshKit kit;
    kit.ribbon({{-0.06f, 0.5f}, {-0.06f, 0.88f}, {0.06f, 0.88f}, {0.06f, 0.5f}, {-0.06f, 0.5f}}, 0.0f,
               Scenery::kStretch, kSlices, {1.0f, 4.0f});
    for (float z = 2.0f; z < Scenery::kStretch; z += 4.0f)
      kit.box({-0.05f, 0.0f, z - 0.06f}, {0.05f, 0.84f, z + 0.06f});
    return kit.build();
  });
}

// The divider's studs (cat's eyes) between its two lines, a low bump every few units that
// glows at night; one stretch of them.
std::shared_ptr<engine::Mesh> studStretch() {
  return Look::mesh("Road/Studs", [] {
    MeshKit kit;
    constexpr float kEvery = 5.0f;
    for (float z = 0.5f * kEvery; z < Scenery::kStretch; z += kEvery)
      kit.box({RoadPiece::kDividerX - 0.05f, 0.0f, z - 0.04f}, {RoadPiece::kDividerX + 0.05f, 0.025f, z + 0.04f});
    return kit.build();
  });
}

// `ground` (the asphalt, the kerbs) keeps its full detail far away, like the verges' strips
// (see Scenery::finish).
void stretches(engine::World& world, engine::GameObject& parent, const char* name,
               const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
               bool ground = false) {
  // One stretch more before the start: the road behind the first piece of a ride, and
  // exactly under the end of the piece before it otherwise (the textures repeat within a
  // stretch, so the two match).
  if (!ground) FarDetail::give(*mesh);
  for (int i = -1; i < kStretches; ++i) {
    engine::GameObject& o = world.createObject(name, &parent.transform());
    o.setLayer(parent.layer());
    o.transform().setLocalPosition({0.0f, 0.0f, static_cast<float>(i) * Scenery::kStretch});
    o.addComponent<engine::MeshRenderer>(mesh, material);
  }
}

}  // namespace

engine::GameObject& RoadPiece::build(engine::World& world, engine::GameObject& theme, const std::string& name,
                                     const Vec3& parkedAt, bool twoWay) {
  engine::GameObject& piece = world.createObject(name, &theme.transform());
  piece.transform().setLocalPosition(parkedAt);
  auto& track = piece.addComponent<Trackpiece>();

  // The surface: a slab whose top is the road, a little longer than the piece so the wheels
  // never meet the seam between two pieces.
  engine::GameObject& base = world.createObject("Road", &piece.transform());
  base.setTag("Base");
  base.addComponent<engine::Collider>().setBox({2.0f * kShoulderX, 2.0f, kLength + 2.0f}, {0.0f, -1.0f, kLength * 0.5f});
  // Two-way roads paint their divider into the asphalt: no seam or flicker between paint and
  // road, however far away.
  const auto asphalt = twoWay ? Look::material("Road/Asphalt two-way", Vec4(1.0f), Textures::asphaltTwoWay())
                              : Look::material("Road/Asphalt", Vec4(1.0f), Textures::asphalt());
  stretches(world, base, "Asphalt", asphaltStretch(), asphalt, true);
  if (twoWay) {
    // A child of its own, so the divider is easy to find; no collider, on the road's layer.
    engine::GameObject& divider = world.createObject("Divider", &piece.transform());
    stretches(world, divider, "Studs", studStretch(), Look::material("Road/Studs", Look::rgb(255, 226, 150), nullptr, true));
  }
  const auto concrete = Look::material("Road/Kerb", Look::rgb(176, 174, 168), Textures::concrete());
  stretches(world, base, "Kerb", kerbStretch(), concrete, true);

  const auto steel = Look::material("Road/Rail", Look::rgb(190, 194, 200));
  for (const float side : {-1.0f, 1.0f}) {
    engine::GameObject& rail = world.createObject(side < 0 ? "Left rail" : "Right rail", &piece.transform());
    rail.setLayer(kBarrierLayer);
    rail.transform().setLocalPosition({side * kBarrierX, 0.0f, 0.0f});
    // Down into the road slab: the computer rider casts its side rays from its wheels, at
    // road level, and a ray along the rail's bottom face would slip under it.
    rail.addComponent<engine::Collider>().setBox({0.3f, 1.6f, kLength}, {0.0f, 0.4f, kLength * 0.5f});
    stretches(world, rail, "Rail", railStretch(), steel);
  }

  // The attach marker: across the road and tall enough for every camera view's look-ahead.
  engine::GameObject& marker = world.createObject("Attach marker", &piece.transform());
  marker.setTag("Attachtrack");
  marker.setLayer(Camfollow::kMarkerLayer);
  marker.transform().setLocalPosition({0.0f, 0.0f, kMarkerZ});
  auto& trigger = marker.addComponent<engine::Collider>();
  trigger.setBox({2.0f * kBarrierX - 0.6f, 7.5f, 2.0f}, {0.0f, 4.25f, 0.0f});
  trigger.setTrigger(true);
  track.Triggerobj = &marker;
  return piece;
}

}  // namespace content
