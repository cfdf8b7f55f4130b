/*
 * Fills one piece of road with a coast that differs left and right: beach, sea, lighthouse and
 * boats at positive x, dunes, grass, houses and hills at negative x. The dress function lays the
 * ground strips first, then scatters objects along z with loops whose random step sets the
 * spacing. Small helpers build a palm, a house, the lighthouse and a boat out of simple shapes.
 * They all draw from the Scenery's one generator, so the order of calls decides the layout.
 */
#include "content/CoastDressing.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/Look.h"
#include "content/Scenery.h"
#include "content/Textures.h"
#include "platform/render/Material.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using Mat = std::shared_ptr<engine::Material>;

// A leaning trunk of a few segments with a crown of drooping fronds.
void palm(Scenery& s, const Vec3& base, const Mat& bark, const Mat& fronds) {
  // Builds the trunk from the ground up, with `at` as the running end point; after the loop it
  // marks the top, where the fronds are fixed.
  auto& r = s.random();
  const float yaw = r.range(0.0f, 360.0f), lean = r.range(3.0f, 7.0f);
  const float segment = r.range(1.5f, 1.9f);
  Vec3 at = base;
  for (int i = 0; i < 5; ++i) {
    // The tilt grows with the segment, which curves the trunk: a lean of 5 gives 5, 10, 15, 20 and
    // 25 degrees. The same angles go to MeshKit::at below, so `up` follows the drawn segment.
    const engine::Quat turn = engine::quatFromEuler({lean * static_cast<float>(i + 1), yaw, 0.0f});
    const Vec3 up = turn * engine::kUp;
    const float radius = 0.24f - 0.02f * static_cast<float>(i);
    // Placed at the segment's middle and drawn 5% longer than the step, so neighbours overlap and
    // the bends show no cracks.
    s.add(bark, Scenery::cylinder(),
          MeshKit::at(at + up * (segment * 0.5f), {lean * static_cast<float>(i + 1), yaw, 0.0f},
                      {radius, segment * 1.05f, radius}));
    at += up * segment;
  }
  for (int k = 0; k < 7; ++k) {
    // Seven fronds sit about 51 degrees apart; with up to 10 degrees of jitter on each, neighbours
    // keep at least 31 between them.
    const float frondYaw = yaw + static_cast<float>(k) * (360.0f / 7.0f) + r.range(-10.0f, 10.0f);
    engine::Mat4 m = MeshKit::at(at, {r.range(18.0f, 35.0f), frondYaw, 0.0f});
    // Moves the frond out by half its 3.4 length, so its inner end sits on the trunk's top. The
    // scale must come last, or it would stretch this offset too.
    m = glm::translate(m, {0.0f, 0.0f, 1.7f});
    s.add(fronds, Scenery::cube(), glm::scale(m, {0.9f, 0.07f, 3.4f}));
  }
}

// Stands on the left only: x0 is the positive distance from the road's centre to the near wall.
// With x0 20 and depth 8 the house spans -28 to -20. The roof is one unit larger than the walls
// both ways, for eaves.
void house(Scenery& s, float x0, float z0, const Mat& wall, const Mat& roof) {
  auto& r = s.random();
  const float depth = r.range(7.0f, 11.0f), width = r.range(8.0f, 14.0f);
  const float height = r.chance(0.35f) ? 6.6f : 3.6f;
  const Vec3 min{-x0 - depth, 0.0f, z0}, max{-x0, height, z0 + width};
  s.box(wall, min, max, {3.0f, 3.0f});
  const Vec3 centre = (min + max) * 0.5f;
  s.add(roof, Scenery::prism(),
        MeshKit::at({centre.x, height, centre.z}, Vec3(0.0f), {depth + 1.0f, r.range(2.0f, 3.0f), width + 1.0f}));
}

void lighthouse(Scenery& s, const Vec3& at, const Mat& white, const Mat& red, const Mat& rock, const Mat& glow) {
  // The rock's top is at 4.5, above the tower's foot at 3.0, so the lowest band is set into the
  // rock.
  s.add(rock, Scenery::sphere(), MeshKit::at(at + Vec3(0, -1.0f, 0), {0, 30, 0}, {14.0f, 5.5f, 12.0f}));
  constexpr int kBands = 6;
  constexpr float kBand = 3.6f;
  // Bands are stacked from 3.0 upwards and narrow by 0.13 each. The first is centred at 3.0 + 3.6
  // * 0.5 = 4.8 and spans 3.0 to 6.6.
  for (int i = 0; i < kBands; ++i) {
    const float radius = 2.7f - 0.13f * static_cast<float>(i);
    s.add(i % 2 == 0 ? white : red, Scenery::cylinder(),
          MeshKit::at(at + Vec3(0, 3.0f + kBand * (static_cast<float>(i) + 0.5f), 0), Vec3(0.0f),
                      {radius, kBand, radius}));
  }
  // Comes to 24.6. The gallery, lantern and dome are placed from this height, so they follow a
  // change in the number or height of the bands.
  const float top = 3.0f + kBand * kBands;
  s.add(red, Scenery::cylinder(), MeshKit::at(at + Vec3(0, top + 0.2f, 0), Vec3(0.0f), {2.6f, 0.4f, 2.6f}));
  s.add(glow, Scenery::cylinder(), MeshKit::at(at + Vec3(0, top + 1.4f, 0), Vec3(0.0f), {1.3f, 2.0f, 1.3f}));
  s.add(red, Scenery::sphere(), MeshKit::at(at + Vec3(0, top + 2.4f, 0), Vec3(0.0f), {1.6f, 1.3f, 1.6f}));
  // The keeper's cottage at its foot.
  s.box(white, at + Vec3(3.5f, 1.5f, -3.0f), at + Vec3(8.5f, 4.5f, 3.0f), {3.0f, 3.0f});
}

// The point `at` lies on the water's surface; the hull reaches 0.3 below it, so no gap shows under
// the boat.
void boat(Scenery& s, const Vec3& at, const Mat& hull, const Mat& deck) {
  s.box(hull, at + Vec3(-1.2f, -0.3f, -3.2f), at + Vec3(1.2f, 0.9f, 3.2f));
  s.box(deck, at + Vec3(-0.8f, 0.9f, -1.6f), at + Vec3(0.8f, 2.0f, 0.6f));
  s.add(deck, Scenery::cylinder(), MeshKit::at(at + Vec3(0, 4.5f, 1.0f), Vec3(0.0f), {0.08f, 7.0f, 0.08f}));
}

}  // namespace

void CoastDressing::dress(Scenery& s) {
  auto& r = s.random();
  const auto sand = Look::material("Coast/Sand", Look::rgb(232, 214, 170), Textures::sand());
  const auto wetSand = Look::material("Coast/Wet sand", Look::rgb(196, 176, 136), Textures::sand());
  const auto sea = Look::material("Coast/Sea", Look::rgb(46, 130, 176), Textures::waves());
  const auto grass = Look::material("Coast/Grass", Look::rgb(134, 160, 84), Textures::grass());
  const auto hill = Look::material("Coast/Hill", Look::rgb(104, 138, 82), Textures::grass());
  // The beach runs down to the water on the right; dunes and grass on the left.
  s.strip(sand, {{7.2f, 0.1f}, {18.0f, 0.05f}, {30.0f, -0.35f}}, {4.0f, 4.0f}, false);
  s.strip(wetSand, {{30.0f, -0.35f}, {46.0f, Scenery::kGroundLowest}}, {4.0f, 4.0f}, false);
  // The sea begins at 38, inside the wet sand's 30 to 46, so the two strips overlap instead of
  // leaving a slit at the waterline.
  s.strip(sea, {{38.0f, -0.8f}, {560.0f, -0.8f}}, {10.0f, 20.0f}, false);
  s.strip(sand, {{-16.0f, 0.05f}, {-7.2f, 0.1f}}, {4.0f, 4.0f}, false);
  s.strip(grass, {{-Scenery::kGroundReach, 0.03f}, {-16.0f, 0.03f}}, {5.0f, 5.0f}, false);
  // The step from the grass up to the sand, closed: the world's bend can turn it to the eye.
  s.strip(sand, {{-16.0f, 0.03f}, {-16.0f, 0.05f}}, {4.0f, 4.0f}, false);

  const auto bark = Look::material("Coast/Palm bark", Look::rgb(132, 104, 72), Textures::strata());
  const auto fronds = Look::material("Coast/Palm fronds", Look::rgb(64, 132, 56), Textures::grain());
  for (float z = r.range(0.0f, 8.0f); z < Scenery::kPieceLength; z += r.range(9.0f, 22.0f))
    palm(s, {r.range(10.0f, 24.0f), 0.0f, z}, bark, fronds);
  for (float z = r.range(0.0f, 20.0f); z < Scenery::kPieceLength; z += r.range(18.0f, 40.0f))
    palm(s, {-r.range(10.0f, 14.0f), 0.0f, z}, bark, fronds);

  // Houses in small groups along the left, with gaps of open grass between the groups.
  const Mat walls[] = {Look::material("Coast/Wall white", Look::rgb(244, 242, 234), Textures::windows()),
                       Look::material("Coast/Wall pastel", Look::rgb(238, 214, 180), Textures::windows())};
  const Mat roofs[] = {Look::material("Coast/Roof tiles", Look::rgb(186, 86, 56), Textures::strata()),
                       Look::material("Coast/Roof blue", Look::rgb(64, 104, 160), Textures::strata())};
  // Groups hold 2 to 5 houses. Starts within a group are at least 16 apart and a house is at most
  // 14 wide, so they do not touch. The stop 20 short of the piece's end leaves room for the last
  // one.
  for (float z = r.range(20.0f, 80.0f); z < Scenery::kPieceLength - 40.0f; z += r.range(80.0f, 200.0f)) {
    const int count = 2 + r.below(4);
    float along = z;
    for (int i = 0; i < count && along < Scenery::kPieceLength - 20.0f; ++i) {
      house(s, r.range(18.0f, 34.0f), along, walls[r.below(2)], roofs[r.below(2)]);
      along += r.range(16.0f, 26.0f);
    }
  }
  // The ellipsoids are centred 4 below zero, so a height radius of 16 shows as a hill 12 high.
  for (float z = r.range(0.0f, 60.0f); z < Scenery::kPieceLength; z += r.range(90.0f, 160.0f))
    s.add(hill, Scenery::sphere(),
          MeshKit::at({-r.range(150.0f, 280.0f), -4.0f, z}, {0, r.range(0, 90.0f), 0},
                      {r.range(50.0f, 90.0f), r.range(16.0f, 40.0f), r.range(60.0f, 110.0f)}));

  const auto white = Look::material("Coast/Paint white", Look::rgb(240, 240, 236));
  const auto red = Look::material("Coast/Paint red", Look::rgb(200, 48, 40));
  // The lighthouse stands at the water's edge, near enough to stay in view as the road bends.
  const Vec3 lh{r.range(42.0f, 50.0f), 0.0f, r.range(300.0f, 1700.0f)};
  lighthouse(s, lh, white, red,
             Look::material("Coast/Rock", Look::rgb(120, 116, 110), Textures::grain()),
             Look::material("Coast/Lantern", Look::rgb(255, 240, 190), nullptr, true));
  // The height -0.8 is that of the sea strip; change both together.
  for (int i = 0; i < 10; ++i)
    boat(s, {r.range(60.0f, 260.0f), -0.8f, r.range(0.0f, Scenery::kPieceLength)}, white,
         Look::material("Coast/Boat wood", Look::rgb(150, 110, 70)));
}

}  // namespace content
