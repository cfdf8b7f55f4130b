#include "content/BikeModel.h"

#include <string>

#include "content/Look.h"
#include "content/ModelKit.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace content {

namespace {

using engine::Vec3;

Vec3 mirrorX(const Vec3& v) { return {-v.x, v.y, v.z}; }

// Tyre, rim and hub about an axle along x, with a brake disc on the left.
void wheel(engine::World& world, engine::Transform& parent, const std::string& name, const Vec3& centre, float radius,
           float width, const std::shared_ptr<engine::Material>& rim, const BikeInfo& info, int number) {
  const engine::Quat acrossX = engine::quatFromEuler({0.0f, 0.0f, 90.0f});
  ModelKit::part(world, parent, name, ModelKit::wheelMesh(), BikeModel::material(BikeFinish::Tyre, info, number), centre,
                 acrossX, {radius, width, radius});
  ModelKit::part(world, parent, name + "Rim", ModelKit::wheelMesh(), rim, centre, acrossX,
                 {radius * 0.70f, width + 0.012f, radius * 0.70f});
  const auto chrome = BikeModel::material(BikeFinish::Chrome, info, number);
  ModelKit::part(world, parent, name + "Hub", ModelKit::rodMesh(), chrome, centre, acrossX, {0.05f, width + 0.06f, 0.05f});
  ModelKit::part(world, parent, name + "Disc", ModelKit::wheelMesh(), chrome, centre - Vec3(width * 0.5f + 0.012f, 0, 0),
                 acrossX, {radius * 0.55f, 0.008f, radius * 0.55f});
}

void piece(engine::World& world, engine::Transform& parent, const BikeStyleModel& model, const BikePiece& p,
           const BikeInfo& info, int number) {
  const auto material = BikeModel::material(p.finish, info, number);
  switch (p.kind) {
    case BikePiece::Kind::Slab: {
      const auto mesh = Look::mesh(std::string("Bike/") + model.name + "/" + p.name, [&] { return ModelKit::slab(p.profile); });
      ModelKit::part(world, parent, p.name, mesh, material, Vec3(0.0f));
      break;
    }
    case BikePiece::Kind::Rod:
      ModelKit::rod(world, parent, "Rod", p.a, p.b, p.radius, material);
      if (p.mirrored()) ModelKit::rod(world, parent, "Rod", mirrorX(p.a), mirrorX(p.b), p.radius, material);
      break;
    case BikePiece::Kind::Block:
      ModelKit::block(world, parent, "Block", p.a, p.b, material, p.euler);
      if (p.mirrored())
        ModelKit::block(world, parent, "Block", mirrorX(p.a), p.b, material, {p.euler.x, -p.euler.y, -p.euler.z});
      break;
  }
}

}  // namespace

std::shared_ptr<engine::Material> BikeModel::material(BikeFinish finish, const BikeInfo& info, int number) {
  const std::string own = "SportCar" + std::to_string(number);
  switch (finish) {
    case BikeFinish::Paint: return Look::material(own + "/Paint", ModelKit::colour(info.paint));
    case BikeFinish::Trim: return Look::material(own + "/Trim", ModelKit::colour(info.trim));
    case BikeFinish::Seat: return Look::material("Bike/Seat", Look::rgb(30, 28, 28));
    case BikeFinish::Metal: return Look::material("Bike/Metal", Look::rgb(52, 55, 60));
    case BikeFinish::Alloy: return Look::material("Bike/Alloy", Look::rgb(140, 144, 150));
    case BikeFinish::Chrome: return Look::material("Bike/Chrome", Look::rgb(205, 210, 218));
    case BikeFinish::Glass: return Look::material("Bike/Glass", Look::rgb(44, 60, 78));
    case BikeFinish::Lamp: return Look::material("Bike/Headlamp", Look::rgb(255, 246, 220), nullptr, true);
    case BikeFinish::Taillight: return Look::material("Bike/Taillight", Look::rgb(230, 30, 24), nullptr, true);
    case BikeFinish::Plate: return Look::material("Bike/Plate", Look::rgb(232, 230, 218));
    case BikeFinish::Tyre: return Look::material("Bike/Tyre", Look::rgb(22, 22, 24));
  }
  return Look::material("Bike/Metal", Look::rgb(52, 55, 60));
}

engine::GameObject& BikeModel::build(engine::World& world, engine::Transform& body, const BikeInfo& info, int number) {
  const BikeStyleModel& model = bikeStyleModel(info.style);
  const BikeLayout& l = model.layout;
  const Vec3 head = steeringHead(l);
  engine::GameObject& bar = ModelKit::node(world, body, "Handlebar", head, steeringRake(l));
  engine::Transform& steered = bar.transform();

  const auto rims = material(l.rims, info, number);
  const Vec3 rearAxle(0.0f, l.rearRadius, l.rearAxleZ);
  const Vec3 frontAxle(0.0f, l.frontRadius, l.frontAxleZ);
  wheel(world, body, "RearWheel", rearAxle, l.rearRadius, l.rearTyre, rims, info, number);
  wheel(world, steered, "FrontWheel", frontAxle, l.frontRadius, l.frontTyre, rims, info, number);

  const auto chrome = material(BikeFinish::Chrome, info, number);
  const auto metal = material(BikeFinish::Metal, info, number);
  const auto rubber = material(BikeFinish::Seat, info, number);
  for (const float side : {1.0f, -1.0f}) {
    const Vec3 x(side, 1.0f, 1.0f);
    const Vec3 forkTop = Vec3(l.forkHalfSpacing * side, head.y, head.z);
    const Vec3 forkFoot = frontAxle + Vec3(l.forkHalfSpacing * side, 0.0f, 0.0f);
    ModelKit::rod(world, steered, "Fork", forkTop, forkFoot, 0.028f, chrome);
    ModelKit::rod(world, steered, "ForkLeg", forkFoot, glm::mix(forkFoot, forkTop, 0.4f), 0.04f, metal);
    ModelKit::rod(world, body, "Swingarm", l.swingarmPivot * x, rearAxle + Vec3(l.swingarmPivot.x * side, 0, 0), 0.032f,
                  metal);
    // A riser bar from the steering head up and out to the grips, where the rider's own view
    // sees it.
    const Vec3 grip = riderGrip(l);
    ModelKit::rod(world, steered, "Riser", Vec3(0.05f * side, head.y, head.z), (grip - Vec3(0.07f, 0, 0)) * x, 0.02f,
                  chrome);
    ModelKit::rod(world, steered, "Grip", (grip - Vec3(0.06f, 0, 0)) * x, (grip + Vec3(0.05f, 0, 0)) * x, 0.024f,
                  rubber);
    const Vec3 peg(l.foot.x + 0.05f, l.foot.y - 0.07f, l.foot.z);
    ModelKit::rod(world, body, "Footpeg", Vec3(0.08f, peg.y, peg.z) * x, peg * x, 0.015f, metal);
  }
  const Vec3 grip = riderGrip(l);
  ModelKit::rod(world, steered, "Crossbar", grip * Vec3(-1.0f, 1.0f, 1.0f) + Vec3(0.07f, 0, 0), grip - Vec3(0.07f, 0, 0),
                0.016f, chrome);
  for (const BikePiece& p : model.pieces) piece(world, p.steered() ? steered : body, model, p, info, number);
  return bar;
}

}  // namespace content
