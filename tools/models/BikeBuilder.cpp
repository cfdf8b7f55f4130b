#include "models/BikeBuilder.h"

#include <string>

#include "content/BikeStyles.h"
#include "content/Look.h"
#include "content/ModelKit.h"
#include "models/BikePieces.h"
#include "models/ModelFinishes.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace models {

namespace {

using content::ModelKit;
using engine::Vec3;

Vec3 mirrorX(const Vec3& v) { return {-v.x, v.y, v.z}; }

// Tyre, rim and hub about an axle along x, with a brake disc on the left.
void wheel(engine::World& world, engine::Transform& parent, const std::string& name, const Vec3& centre, float radius,
           float width, const std::shared_ptr<engine::Material>& rim, content::BikeStyle style) {
  const engine::Quat acrossX = engine::quatFromEuler({0.0f, 0.0f, 90.0f});
  ModelKit::part(world, parent, name, ModelKit::wheelMesh(), bikeFinish(BikeFinish::Tyre, style), centre, acrossX,
                 {radius, width, radius});
  ModelKit::part(world, parent, name + "Rim", ModelKit::wheelMesh(), rim, centre, acrossX,
                 {radius * 0.70f, width + 0.012f, radius * 0.70f});
  const auto chrome = bikeFinish(BikeFinish::Chrome, style);
  ModelKit::part(world, parent, name + "Hub", ModelKit::rodMesh(), chrome, centre, acrossX, {0.05f, width + 0.06f, 0.05f});
  ModelKit::part(world, parent, name + "Disc", ModelKit::wheelMesh(), chrome, centre - Vec3(width * 0.5f + 0.012f, 0, 0),
                 acrossX, {radius * 0.55f, 0.008f, radius * 0.55f});
}

void piece(engine::World& world, engine::Transform& parent, content::BikeStyle style, const BikePiece& p) {
  const auto material = bikeFinish(p.finish, style);
  switch (p.kind) {
    case BikePiece::Kind::Slab: {
      const std::string name = std::string("Bike/") + content::bikeStyleModel(style).name + "/" + p.name;
      const auto mesh = content::Look::mesh(name, [&] { return ModelKit::slab(p.profile); });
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

engine::GameObject& BikeBuilder::build(engine::World& world, engine::Transform& body, content::BikeStyle style) {
  const content::BikeLayout& l = content::bikeStyleModel(style).layout;
  const BikeStyleParts& parts = bikeStyleParts(style);
  const Vec3 head = content::steeringHead(l);
  engine::GameObject& bar = ModelKit::node(world, body, "Handlebar", head, content::steeringRake(l));
  engine::Transform& steered = bar.transform();

  const auto rims = bikeFinish(parts.rims, style);
  const Vec3 rearAxle(0.0f, l.rearRadius, l.rearAxleZ);
  const Vec3 frontAxle(0.0f, l.frontRadius, l.frontAxleZ);
  wheel(world, body, "RearWheel", rearAxle, l.rearRadius, l.rearTyre, rims, style);
  wheel(world, steered, "FrontWheel", frontAxle, l.frontRadius, l.frontTyre, rims, style);

  const auto chrome = bikeFinish(BikeFinish::Chrome, style);
  const auto metal = bikeFinish(BikeFinish::Metal, style);
  const auto rubber = bikeFinish(BikeFinish::Seat, style);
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
    const Vec3 grip = content::riderGrip(l);
    ModelKit::rod(world, steered, "Riser", Vec3(0.05f * side, head.y, head.z), (grip - Vec3(0.07f, 0, 0)) * x, 0.02f,
                  chrome);
    ModelKit::rod(world, steered, "Grip", (grip - Vec3(0.06f, 0, 0)) * x, (grip + Vec3(0.05f, 0, 0)) * x, 0.024f,
                  rubber);
    const Vec3 peg(l.foot.x + 0.05f, l.foot.y - 0.07f, l.foot.z);
    ModelKit::rod(world, body, "Footpeg", Vec3(0.08f, peg.y, peg.z) * x, peg * x, 0.015f, metal);
  }
  const Vec3 grip = content::riderGrip(l);
  ModelKit::rod(world, steered, "Crossbar", grip * Vec3(-1.0f, 1.0f, 1.0f) + Vec3(0.07f, 0, 0), grip - Vec3(0.07f, 0, 0),
                0.016f, chrome);
  for (const BikePiece& p : parts.pieces) piece(world, p.steered() ? steered : body, style, p);
  return bar;
}

}  // namespace models
