/*
 * Fills one piece of road with a city: ground strips, three rows of buildings on either side,
 * lamps, trees and a distant skyline. The dress function makes the materials and passes them to
 * the helpers, which add their boxes and meshes straight to the Scenery. Positions come from the
 * Scenery's own random generator, taken by reference, so adding, removing or reordering one draw
 * moves everything placed after it. Distances count from the road's centre, and side (-1 or 1)
 * mirrors them.
 */
#include "content/CityDressing.h"

#include <algorithm>
#include <array>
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

// Also the step that buildingRow rounds heights to, so the window pattern ends near a whole storey
// at the roof.
constexpr Vec2 kStorey{4.0f, 3.5f};  // one bay by one storey of the window texture

// Vec2 members hold the least value in x and the greatest in y. Depth runs away from the road,
// width and gap run along it.
struct Row {
  float x;             // distance of the facades from the road's centre
  Vec2 depth, height;  // ranges
  Vec2 width, gap;
};

// A row of buildings on one side, z running the whole piece.
void buildingRow(Scenery& s, const Row& row, float side, const std::array<Mat, 5>& walls, const Mat& roof) {
  auto& r = s.random();
  float z = r.range(0.0f, 10.0f);
  while (z < Scenery::kPieceLength) {
    const float width = r.range(row.width.x, row.width.y);
    // A building that would cross the piece's end is dropped and ends the row, so nothing here
    // sticks out into the next stretch.
    if (z + width > Scenery::kPieceLength) break;
    const float depth = r.range(row.depth.x, row.depth.y);
    // Now and then a tower well above its neighbours.
    float height = r.range(row.height.x, row.height.y) * (r.chance(0.12f) ? 1.8f : 1.0f);
    // Whole storeys plus a 0.6 rim: a drawn height of 20 is 5.7 storeys, rounds to 6 and gives
    // 21.6.
    height = std::round(height / kStorey.y) * kStorey.y + 0.6f;
    const float x0 = row.x + r.range(0.0f, 3.0f), x1 = x0 + depth;
    // On the left the two x values swap as well as change sign, so min stays below max: 20 to 32
    // becomes -32 to -20.
    const Vec3 min{side > 0 ? x0 : -x1, 0.0f, z}, max{side > 0 ? x1 : -x0, height, z + width};
    s.box(walls[static_cast<std::size_t>(r.below(5))], min, max, kStorey);
    s.box(roof, min + Vec3(0.6f, height, 0.6f), Vec3(max.x - 0.6f, height + 0.5f, max.z - 0.6f));
    if (r.chance(0.3f)) {
      // A plant room on the roof.
      const Vec3 c = (min + max) * 0.5f;
      s.box(roof, {c.x - 2.5f, height, c.z - 2.0f}, {c.x + 2.5f, height + 2.5f, c.z + 2.0f});
    }
    z += width + r.range(row.gap.x, row.gap.y);
  }
}

void lamps(Scenery& s, const Mat& pole, const Mat& glow) {
  const auto& rod = Scenery::cylinder();
  for (const float side : {-1.0f, 1.0f}) {
    // The right side starts at 10 and the left at 30, both stepping 40, so lamps alternate sides
    // every 20 units.
    for (float z = side > 0 ? 10.0f : 30.0f; z < Scenery::kPieceLength; z += 40.0f) {
      const float x = side * 8.0f;
      s.add(pole, rod, MeshKit::at({x, 3.8f, z}, Vec3(0.0f), {0.12f, 7.6f, 0.12f}));
      const float armEnd = side * 6.3f;
      // Arm and head reach inwards from the pole, which reverses their x order on the left; min
      // and max put the corners back in order.
      s.box(pole, {std::min(x, armEnd), 7.45f, z - 0.08f}, {std::max(x, armEnd), 7.6f, z + 0.08f});
      const float headIn = side * 6.2f, headOut = side * 7.2f;
      s.box(glow, {std::min(headIn, headOut), 7.25f, z - 0.22f}, {std::max(headIn, headOut), 7.45f, z + 0.22f});
    }
  }
}

void trees(Scenery& s, const Mat& bark, const std::array<Mat, 2>& leaves) {
  auto& r = s.random();
  const auto& rod = Scenery::cylinder();
  const auto& ball = Scenery::sphere();
  for (const float side : {-1.0f, 1.0f}) {
    for (float z = r.range(0.0f, 10.0f); z < Scenery::kPieceLength; z += r.range(16.0f, 26.0f)) {
      const float x = side * r.range(12.5f, 14.5f);
      const float size = r.range(0.8f, 1.25f);
      // The trunk's centre is at half its height, so it stands on the ground at any size. The
      // crown spans 2.0 to 5.8 times size and hides the trunk's top at 2.8.
      s.add(bark, rod, MeshKit::at({x, 1.4f * size, z}, Vec3(0.0f), {0.18f, 2.8f * size, 0.18f}));
      s.add(leaves[static_cast<std::size_t>(r.below(2))], ball,
            MeshKit::at({x, 3.9f * size, z}, {0, r.range(0.0f, 90.0f), 0}, Vec3(1.7f, 1.9f, 1.7f) * size));
    }
  }
}

// Tall blocks far off, mostly fog, so the horizon reads as a city.
void skyline(Scenery& s, const Mat& far) {
  auto& r = s.random();
  for (const float side : {-1.0f, 1.0f}) {
    for (float z = 0.0f; z < Scenery::kPieceLength; z += r.range(30.0f, 60.0f)) {
      const float x0 = r.range(130.0f, 240.0f), x1 = x0 + r.range(20.0f, 40.0f);
      const float h = r.range(40.0f, 150.0f), w = r.range(20.0f, 35.0f);
      s.box(far, {side > 0 ? x0 : -x1, 0.0f, z}, {side > 0 ? x1 : -x0, h, z + w}, kStorey * 2.0f);
    }
  }
}

}  // namespace

void CityDressing::dress(Scenery& s) {
  const auto pavement = Look::material("City/Pavement", Look::rgb(200, 196, 188), Textures::pavement());
  const auto grass = Look::material("City/Grass", Look::rgb(104, 150, 78), Textures::grass());
  // The pavement's outer edge drops to 0.03 at 15.6, exactly where the grass begins, so no gap
  // shows between the strips.
  s.strip(pavement, {{7.2f, 0.12f}, {15.5f, 0.12f}, {15.6f, 0.03f}}, {2.0f, 2.0f}, true);
  s.strip(grass, {{15.6f, 0.03f}, {Scenery::kGroundReach, 0.03f}}, {5.0f, 5.0f}, true);

  // buildingRow draws an index below 5, so the array's size and that number must change together.
  const std::array<Mat, 5> walls{
      Look::material("City/Wall sand", Look::rgb(226, 206, 170), Textures::windows()),
      Look::material("City/Wall brick", Look::rgb(190, 118, 92), Textures::windows()),
      Look::material("City/Wall white", Look::rgb(236, 236, 230), Textures::windows()),
      Look::material("City/Wall slate", Look::rgb(150, 166, 186), Textures::windows()),
      Look::material("City/Wall ochre", Look::rgb(222, 176, 96), Textures::windows()),
  };
  const auto roof = Look::material("City/Roof", Look::rgb(92, 94, 100));
  // The rows cannot run into each other: front ends by 19 + 3 + 18 = 40, middle by 69 and back by
  // 108, short of the skyline at 130.
  const Row front{19.0f, {10.0f, 18.0f}, {7.0f, 22.0f}, {12.0f, 30.0f}, {2.0f, 8.0f}};
  const Row middle{42.0f, {14.0f, 24.0f}, {14.0f, 45.0f}, {16.0f, 34.0f}, {3.0f, 10.0f}};
  const Row back{75.0f, {18.0f, 30.0f}, {25.0f, 85.0f}, {20.0f, 40.0f}, {4.0f, 16.0f}};
  for (const float side : {-1.0f, 1.0f})
    for (const Row* row : {&front, &middle, &back}) buildingRow(s, *row, side, walls, roof);

  lamps(s, Look::material("City/Lamp pole", Look::rgb(70, 74, 80)),
        Look::material("City/Lamp glow", Look::rgb(255, 236, 180), nullptr, true));
  trees(s, Look::material("City/Bark", Look::rgb(96, 72, 52)),
        {Look::material("City/Leaves", Look::rgb(70, 124, 58), Textures::grain()),
         Look::material("City/Leaves light", Look::rgb(108, 150, 62), Textures::grain())});
  skyline(s, Look::material("City/Skyline", Look::rgb(160, 172, 190), Textures::windows()));
}

}  // namespace content
