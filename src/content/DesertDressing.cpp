/*
 * Fills one piece of road with desert: gravel and sand strips, then cacti, stones, dunes and mesas
 * on both sides, and one telegraph line on the left. Loops walk along z with a random step and
 * draw a distance from the road for each object. Stones and dunes can be wide, so theirs is pushed
 * outwards when they would reach the shoulder. The Scenery's one generator feeds everything, so
 * changing a draw alters all that follows it.
 */
#include "content/DesertDressing.h"

#include <algorithm>
#include <cmath>

#include "content/Look.h"
#include "content/Scenery.h"
#include "content/Textures.h"
#include "platform/render/Material.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using Mat = std::shared_ptr<engine::Material>;

// Dressing keeps off the road, its rails and the gravel shoulder beside them.
constexpr float kClearX = 10.5f;

// How far sideways an upright ellipsoid of radii `scale` reaches once turned by `yaw` degrees.
float sidewaysReach(const Vec3& scale, float yaw) {
  // The half-width of a turned ellipse. With radii 30 and 50, yaw 0 gives 30, yaw 90 gives 50 and
  // yaw 30 gives hypot(26, 25), about 36. The height radius plays no part while the shape is
  // upright.
  const float a = glm::radians(yaw);
  return std::hypot(scale.x * std::cos(a), scale.z * std::sin(a));
}

// The distance from the road's middle at which something reaching `reach` sideways stands:
// the drawn `x`, or further out when it would reach onto the shoulder.
float clearOfShoulder(float x, float reach) { return std::max(x, kClearX + reach); }

// A saguaro: a trunk with up to two arms that turn upwards.
void cactus(Scenery& s, const Vec3& base, const Mat& green) {
  auto& r = s.random();
  const float height = r.range(3.0f, 6.5f), radius = r.range(0.28f, 0.42f);
  s.add(green, Scenery::cylinder(), MeshKit::at(base + Vec3(0, height * 0.5f, 0), Vec3(0.0f), {radius, height, radius}));
  s.add(green, Scenery::sphere(), MeshKit::at(base + Vec3(0, height, 0), Vec3(0.0f), Vec3(radius)));
  const float yaw = r.range(0.0f, 180.0f);
  // The direction the arms point in. Half a turn of yaw is enough, because an arm may grow on
  // either side.
  const Vec3 across = engine::quatFromEuler({0, yaw, 0}) * engine::kRight;
  for (const float side : {-1.0f, 1.0f}) {
    // Sides are drawn separately: about half the cacti get both arms (0.7 * 0.7) and one in eleven
    // gets none.
    if (!r.chance(0.7f)) continue;
    const float armY = r.range(0.35f, 0.6f) * height, reach = r.range(0.8f, 1.3f), rise = r.range(1.0f, 2.0f);
    const float arm = radius * 0.75f;
    const Vec3 elbow = base + Vec3(0, armY, 0) + across * (side * reach);
    // A roll of 90 degrees lays the cylinder along `across`. It is centred half the reach out, so
    // it runs from the trunk's axis to the elbow, where the upright part starts.
    s.add(green, Scenery::cylinder(),
          MeshKit::at(base + Vec3(0, armY, 0) + across * (side * reach * 0.5f), {0, yaw, 90.0f}, {arm, reach, arm}));
    s.add(green, Scenery::cylinder(), MeshKit::at(elbow + Vec3(0, rise * 0.5f, 0), Vec3(0.0f), {arm, rise, arm}));
    s.add(green, Scenery::sphere(), MeshKit::at(elbow + Vec3(0, rise, 0), Vec3(0.0f), Vec3(arm)));
  }
}

// Flat-topped hills of layered rock, stepped, far from the road.
void mesa(Scenery& s, float x, float z, const Mat& rock) {
  auto& r = s.random();
  const float width = r.range(60.0f, 130.0f), depth = r.range(40.0f, 90.0f), height = r.range(14.0f, 38.0f);
  // The sign of x picks the side and its size is the distance to the near face, so the mesa always
  // grows away from the road.
  const float side = x > 0 ? 1.0f : -1.0f;
  const float x0 = std::abs(x);
  const Vec2 tile{20.0f, 24.0f};
  s.box(rock, {side > 0 ? x0 : -x0 - depth, -2.0f, z}, {side > 0 ? x0 + depth : -x0, height, z + width}, tile);
  if (r.chance(0.6f)) {
    const float inset = r.range(8.0f, 18.0f);
    // The upper step starts 1 below the lower one's top, so no gap opens between them. With x
    // -150, depth 60 and inset 10, the lower box spans -210 to -150 and the upper -200 to -160.
    // The largest inset, 18, still leaves 4 of the smallest depth, 40.
    s.box(rock, {side > 0 ? x0 + inset : -x0 - depth + inset, height - 1.0f, z + inset},
          {side > 0 ? x0 + depth - inset : -x0 - inset, height + r.range(5.0f, 14.0f), z + width - inset}, tile);
  }
}

void telegraphLine(Scenery& s, float x, const Mat& wood, const Mat& wire) {
  constexpr float kSpan = 50.0f, kTop = 8.6f;
  for (float z = 5.0f; z < Scenery::kPieceLength; z += kSpan) {
    s.add(wood, Scenery::cylinder(), MeshKit::at({x, kTop * 0.5f, z}, Vec3(0.0f), {0.16f, kTop + 0.4f, 0.16f}));
    s.box(wood, {x - 1.3f, kTop - 0.5f, z - 0.08f}, {x + 1.3f, kTop - 0.3f, z + 0.08f});
    // Wires in short pieces so they follow the world's bend, sagging towards mid-span.
    constexpr int kPieces = 5;
    for (int i = 0; i < kPieces; ++i) {
      const float t0 = static_cast<float>(i) / kPieces, t1 = static_cast<float>(i + 1) / kPieces;
      // A parabola taken at the piece's middle: 0 at the poles and 0.9 at mid-span. The five
      // pieces drop by 0.32, 0.76, 0.9, 0.76 and 0.32, each one level along its 10 units.
      const float sag = 0.9f * 4.0f * (t0 + t1) * 0.5f * (1.0f - (t0 + t1) * 0.5f);
      for (const float dx : {-1.1f, 1.1f}) {
        const float y = kTop - 0.25f - sag;
        s.box(wire, {x + dx - 0.02f, y, z + kSpan * t0}, {x + dx + 0.02f, y + 0.035f, z + kSpan * t1});
      }
    }
  }
}

}  // namespace

void DesertDressing::dress(Scenery& s) {
  auto& r = s.random();
  const auto sand = Look::material("Desert/Sand", Look::rgb(226, 190, 136), Textures::sand());
  const auto gravel = Look::material("Desert/Gravel", Look::rgb(176, 150, 118), Textures::gravel());
  s.strip(gravel, {{7.2f, 0.08f}, {10.0f, 0.05f}}, {2.0f, 2.0f}, true);
  // Starts at the gravel's outer edge and at its height, so the two strips meet without a step.
  s.strip(sand, {{10.0f, 0.05f}, {Scenery::kGroundReach, 0.05f}}, {5.0f, 5.0f}, true);

  const auto green = Look::material("Desert/Cactus", Look::rgb(84, 128, 70), Textures::strata());
  const auto stone = Look::material("Desert/Stone", Look::rgb(164, 104, 70), Textures::grain());
  const auto dune = Look::material("Desert/Dune", Look::rgb(232, 196, 140), Textures::sand());
  const auto rock = Look::material("Desert/Mesa", Look::rgb(190, 110, 70), Textures::strata());
  for (const float side : {-1.0f, 1.0f}) {
    for (float z = r.range(0.0f, 20.0f); z < Scenery::kPieceLength; z += r.range(14.0f, 40.0f))
      cactus(s, {side * r.range(12.0f, 70.0f), 0.0f, z}, green);
    for (float z = r.range(0.0f, 10.0f); z < Scenery::kPieceLength; z += r.range(8.0f, 24.0f)) {
      const float size = r.chance(0.15f) ? r.range(2.5f, 5.0f) : r.range(0.4f, 1.4f);
      const float x = r.range(11.0f, 120.0f), tilt = r.range(-10, 10), yaw = r.range(0, 360);
      const Vec3 scale{size * r.range(1.0f, 1.6f), size * r.range(0.5f, 0.9f), size};
      // Turned any way, a stone reaches its longest radius sideways.
      const float reach = std::max(scale.x, scale.z);
      // A stone of size 5 stretched by 1.6 reaches 8, so one drawn at 11 moves out to 10.5 + 8 =
      // 18.5. The height radius is at most 0.9 of size, so the tilt cannot make it reach further.
      s.add(stone, Scenery::sphere(), MeshKit::at({side * clearOfShoulder(x, reach), size * 0.2f, z}, {tilt, yaw, 0}, scale));
    }
    for (float z = r.range(0.0f, 60.0f); z < Scenery::kPieceLength; z += r.range(70.0f, 140.0f)) {
      // Dunes are long enough for the turn to matter: at yaw 90 a z radius of 60 forces x to at
      // least 70.5, while at yaw 0 an x radius of 45 needs only 55.5.
      const float x = r.range(50.0f, 130.0f), yaw = r.range(0, 90.0f);
      const Vec3 scale{r.range(20.0f, 45.0f), r.range(3.0f, 9.0f), r.range(30.0f, 60.0f)};
      s.add(dune, Scenery::sphere(),
            MeshKit::at({side * clearOfShoulder(x, sidewaysReach(scale, yaw)), -1.0f, z}, {0, yaw, 0}, scale));
    }
    for (float z = r.range(0.0f, 100.0f); z < Scenery::kPieceLength; z += r.range(110.0f, 220.0f))
      mesa(s, side * r.range(120.0f, 220.0f), z, rock);
  }
  telegraphLine(s, -13.0f, Look::material("Desert/Pole", Look::rgb(118, 90, 62), Textures::strata()),
                Look::material("Desert/Wire", Look::rgb(40, 38, 36)));
}

}  // namespace content
