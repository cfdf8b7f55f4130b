#include "models/BikeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/BikeStyles.h"
#include "content/ModelKit.h"
#include "models/BikePieces.h"
#include "models/ModelFinishes.h"
#include "models/Sculpt.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace models {

namespace {

using content::ModelKit;
using engine::Vec2;
using engine::Vec3;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr std::array<const char*, 12> kFinishNames = {"Paint", "Trim",     "Seat",      "Metal", "Alloy", "Chrome",
                                                      "Glass", "Headlamp", "Taillight", "Plate", "Tyre",  "Indicator"};

Vec3 mirrorX(const Vec3& v) { return {-v.x, v.y, v.z}; }

// The parts that never move against what they hang from (the body, or the bar), gathered into
// one mesh per finish: a bike draws in a dozen calls, not a hundred.
class Gathered {
 public:
  Sculpt& operator[](BikeFinish f) { return sculpts_[static_cast<std::size_t>(f)]; }
  void build(engine::World& world, engine::Transform& parent, const std::string& prefix, content::BikeStyle style) {
    for (std::size_t i = 0; i < sculpts_.size(); ++i)
      if (!sculpts_[i].empty())
        ModelKit::part(world, parent, prefix + kFinishNames[i], sculpts_[i].finish(),
                       bikeFinish(static_cast<BikeFinish>(i), style), Vec3(0.0f));
  }

 private:
  std::array<Sculpt, kFinishNames.size()> sculpts_;
};

// A point on a wheel's side: `radius` out from the axle at `degrees` (0 ahead, 90 up).
Vec3 around(const Vec3& centre, float radius, float degrees, float x) {
  return centre + Vec3(x, radius * std::sin(degrees * kDegrees), radius * std::cos(degrees * kDegrees));
}

struct WheelLook {
  std::string name;
  Vec3 centre;
  float radius, width;
  BikeFinish rims;
  bool wire;         // laced spokes; cast twin spokes otherwise
  float caliperAt;   // where the brake caliper sits, degrees round the disc
  float sprocketX;   // the chain's sprocket on the right, or 0 for none
};

constexpr float kSprocketRadius = 0.11f, kDriveRadius = 0.045f;

// Tyre, rim with its spokes, hub and brake disc (on the left), each an object centred on the
// axle so it spins about it; the caliper stays with what holds the wheel.
void wheel(engine::World& world, engine::Transform& parent, const WheelLook& w, Gathered& fixed, content::BikeStyle style) {
  const engine::Mat4 acrossX = placed(w.centre, {0.0f, 0.0f, 90.0f});  // the lathe's axis along x
  const float r = w.radius, h = w.width * 0.5f, rim = r * 0.70f;
  Sculpt tyre;
  tyre.lathe({{rim, -h * 0.80f}, {r - 0.055f, -h}, {r - 0.02f, -h * 0.85f}, {r, -h * 0.35f}, {r, h * 0.35f},
              {r - 0.02f, h * 0.85f}, {r - 0.055f, h}, {rim, h * 0.80f}},
             24, acrossX);
  ModelKit::part(world, parent, w.name, tyre.finish(w.centre), bikeFinish(BikeFinish::Tyre, style), w.centre);

  Sculpt wheelRim;
  wheelRim.lathe({{rim - 0.025f, -h * 0.75f}, {rim + 0.004f, -h * 0.82f}, {rim + 0.004f, h * 0.82f},
                  {rim - 0.025f, h * 0.75f}},
                 24, acrossX);
  if (w.wire) {
    for (int k = 0; k < 18; ++k) {
      const float side = k % 2 == 0 ? -1.0f : 1.0f;
      const float a = 20.0f * static_cast<float>(k);
      wheelRim.rod(around(w.centre, 0.05f, a, side * 0.035f), around(w.centre, rim - 0.02f, a + 24.0f * side, side * 0.012f),
                   0.006f, -1.0f, 5);
    }
  } else {
    for (int k = 0; k < 5; ++k)
      for (const float twin : {-7.0f, 7.0f}) {
        const float a = 72.0f * static_cast<float>(k);
        wheelRim.rod(around(w.centre, 0.06f, a, 0.0f), around(w.centre, rim - 0.015f, a + twin, 0.0f), 0.02f, 0.011f, 5);
      }
  }
  ModelKit::part(world, parent, w.name + "Rim", wheelRim.finish(w.centre), bikeFinish(w.rims, style), w.centre);

  const auto chrome = bikeFinish(BikeFinish::Chrome, style);
  Sculpt hub;
  hub.rod(w.centre - Vec3(h + 0.03f, 0, 0), w.centre + Vec3(std::max(h + 0.03f, w.sprocketX), 0, 0), 0.05f, -1.0f, 12);
  if (w.sprocketX > 0.0f)
    hub.lathe({{0.04f, -0.005f}, {kSprocketRadius, -0.005f}, {kSprocketRadius, -0.005f}, {kSprocketRadius, 0.005f},
               {kSprocketRadius, 0.005f}, {0.04f, 0.005f}},
              20, placed(w.centre + Vec3(w.sprocketX, 0, 0), {0.0f, 0.0f, 90.0f}));
  ModelKit::part(world, parent, w.name + "Hub", hub.finish(w.centre), chrome, w.centre);

  const float discX = -(h + 0.012f), discR = r * 0.55f;
  Sculpt disc;
  disc.lathe({{discR * 0.62f, -0.004f}, {discR, -0.004f}, {discR, -0.004f}, {discR, 0.004f}, {discR, 0.004f},
              {discR * 0.62f, 0.004f}},
             20, placed(w.centre + Vec3(discX, 0, 0), {0.0f, 0.0f, 90.0f}));
  for (int k = 0; k < 5; ++k) {
    const float a = 72.0f * static_cast<float>(k) + 36.0f;
    disc.rod(around(w.centre, 0.045f, a, discX), around(w.centre, discR * 0.66f, a, discX), 0.012f, -1.0f, 4);
  }
  ModelKit::part(world, parent, w.name + "Disc", disc.finish(w.centre), chrome, w.centre);

  // The caliper grips the disc's edge; it does not turn with the wheel.
  const Vec3 caliper = around(w.centre, discR - 0.02f, w.caliperAt, discX);
  fixed[BikeFinish::Trim].roundedBox(caliper, {0.05f, 0.05f, 0.11f}, 0.018f, {-(w.caliperAt - 90.0f), 0.0f, 0.0f}, 1);
}

void piece(Gathered& parts, const BikePiece& p) {
  Sculpt& s = parts[p.finish];
  switch (p.kind) {
    case BikePiece::Kind::Slab:
      s.roundedSlab(p.profile, p.finish == BikeFinish::Glass ? 0.02f : 0.05f, 2);
      break;
    case BikePiece::Kind::Rod:
      s.rod(p.a, p.b, p.radius);
      if (p.mirrored()) s.rod(mirrorX(p.a), mirrorX(p.b), p.radius);
      break;
    case BikePiece::Kind::Block: {
      const float bevel = std::min(0.03f, 0.25f * std::min({p.b.x, p.b.y, p.b.z}) + 0.004f);
      const int rings = std::min({p.b.x, p.b.y, p.b.z}) < 0.06f ? 1 : 2;  // small parts need no more
      s.roundedBox(p.a, p.b, bevel, p.euler, rings);
      if (p.mirrored()) s.roundedBox(mirrorX(p.a), p.b, bevel, {p.euler.x, -p.euler.y, -p.euler.z}, rings);
      if (p.finish == BikeFinish::Indicator)  // on a stalk in to what carries it
        for (const float side : {1.0f, -1.0f})
          parts[BikeFinish::Metal].rod(p.a * Vec3(side, 1.0f, 1.0f), Vec3(0.5f * p.a.x * side, p.a.y, p.a.z), 0.008f,
                                       -1.0f, 6);
      break;
    }
  }
}

}  // namespace

engine::GameObject& BikeBuilder::build(engine::World& world, engine::Transform& body, content::BikeStyle style) {
  const content::BikeLayout& l = content::bikeStyleModel(style).layout;
  const BikeStyleParts& parts = bikeStyleParts(style);
  const Vec3 head = content::steeringHead(l);
  engine::GameObject& bar = ModelKit::node(world, body, "Handlebar", head, content::steeringRake(l));
  engine::Transform& steered = bar.transform();
  Gathered fixed, turning;

  const Vec3 rearAxle(0.0f, l.rearRadius, l.rearAxleZ);
  const Vec3 frontAxle(0.0f, l.frontRadius, l.frontAxleZ);
  const bool wire = parts.rims == BikeFinish::Chrome;
  const float chainX = l.swingarmPivot.x + 0.04f;
  wheel(world, body, {"RearWheel", rearAxle, l.rearRadius, l.rearTyre, parts.rims, wire, 150.0f, chainX}, fixed, style);
  wheel(world, steered, {"FrontWheel", frontAxle, l.frontRadius, l.frontTyre, parts.rims, wire, 140.0f, 0.0f}, turning,
        style);
  // The chain from the gearbox's sprocket, just ahead of the swingarm's pivot, to the wheel's.
  const Vec3 drive(chainX, l.swingarmPivot.y - 0.02f, l.swingarmPivot.z + 0.08f);
  const Vec3 driven(chainX, rearAxle.y, rearAxle.z);
  fixed[BikeFinish::Metal].lathe({{0.0f, -0.012f}, {kDriveRadius, -0.012f}, {kDriveRadius, -0.012f},
                                  {kDriveRadius, 0.012f}, {kDriveRadius, 0.012f}, {0.0f, 0.012f}},
                                 12, placed(drive, {0.0f, 0.0f, 90.0f}));
  for (const float run : {1.0f, -1.0f})
    fixed[BikeFinish::Metal].rod(drive + Vec3(0.0f, run * kDriveRadius, 0.0f),
                                 driven + Vec3(0.0f, run * kSprocketRadius, 0.0f), 0.008f, -1.0f, 5);

  for (const float side : {1.0f, -1.0f}) {
    const Vec3 x(side, 1.0f, 1.0f);
    const Vec3 forkTop = Vec3(l.forkHalfSpacing * side, head.y, head.z);
    const Vec3 forkFoot = frontAxle + Vec3(l.forkHalfSpacing * side, 0.0f, 0.0f);
    turning[BikeFinish::Chrome].rod(forkTop, forkFoot, 0.028f, -1.0f, 12);
    turning[BikeFinish::Metal].rod(forkFoot - (forkTop - forkFoot) * 0.06f, glm::mix(forkFoot, forkTop, 0.4f), 0.042f,
                                   0.038f, 12);
    fixed[BikeFinish::Metal].rod(l.swingarmPivot * x, rearAxle + Vec3(l.swingarmPivot.x * side, 0, 0), 0.034f, 0.026f);
    // A riser bar from the steering head up and out to the grips, where the rider's own view
    // sees it.
    const Vec3 grip = content::riderGrip(l);
    turning[BikeFinish::Chrome].rod(Vec3(0.05f * side, head.y, head.z), (grip - Vec3(0.07f, 0, 0)) * x, 0.02f);
    turning[BikeFinish::Seat].rod((grip - Vec3(0.06f, 0, 0)) * x, (grip + Vec3(0.05f, 0, 0)) * x, 0.024f, -1.0f, 12);
    turning[BikeFinish::Metal].rod((grip + Vec3(0.05f, 0, 0)) * x, (grip + Vec3(0.065f, 0, 0)) * x, 0.028f);
    const Vec3 peg(l.foot.x + 0.05f, l.foot.y - 0.07f, l.foot.z);
    fixed[BikeFinish::Metal].rod(Vec3(0.08f, peg.y, peg.z) * x, peg * x, 0.015f);
  }
  // The exhaust's open end: a dark tip on the silencer.
  fixed[BikeFinish::Metal].rod(l.exhaust + Vec3(0, 0, 0.03f), l.exhaust - Vec3(0, 0, 0.012f), 0.045f, 0.04f, 12);

  const Vec3 grip = content::riderGrip(l);
  const Vec3 crossA = grip * Vec3(-1.0f, 1.0f, 1.0f) + Vec3(0.07f, 0, 0), crossB = grip - Vec3(0.07f, 0, 0);
  Sculpt crossbar;
  crossbar.rod(crossA, crossB, 0.016f, -1.0f, 12);
  ModelKit::part(world, steered, "Crossbar", crossbar.finish((crossA + crossB) * 0.5f), bikeFinish(BikeFinish::Chrome, style),
                 (crossA + crossB) * 0.5f);
  for (const BikePiece& p : parts.pieces) piece(p.steered() ? turning : fixed, p);
  fixed.build(world, body, "Body", style);
  turning.build(world, steered, "Bar", style);
  return bar;
}

}  // namespace models
