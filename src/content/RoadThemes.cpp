#include "content/RoadThemes.h"

#include <array>
#include <string>

#include "content/CityDressing.h"
#include "content/CoastDressing.h"
#include "content/DesertDressing.h"
#include "content/RoadPiece.h"
#include "content/Scenery.h"
#include "platform/core/World.h"
#include "raceflow/ThemeManager.h"
#include "raceflow/Themes.h"
#include "world/Trackpiece.h"

namespace content {

namespace {

using engine::Vec3;

struct ThemeLook {
  const char* name;
  engine::SkyGradient sky;  // display (sRGB) colours, as a painter would pick them
  void (*dress)(Scenery&);
  int pieces;
};

// Each theme's fog is its sky's horizon, so the far road melts into the sky. The horizons
// lean towards the top's blue rather than away from it, so the gradient between them stays
// clear instead of passing through grey.
const std::array<ThemeLook, 3>& themeLooks() {
  static const std::array<ThemeLook, 3> looks{{
      {"City", {{0.26f, 0.45f, 0.76f}, {0.78f, 0.82f, 0.87f}, {0.62f, 0.64f, 0.66f}, 0.5f}, &CityDressing::dress, 2},
      {"Coast", {{0.10f, 0.40f, 0.82f}, {0.72f, 0.87f, 0.95f}, {0.45f, 0.62f, 0.70f}, 0.8f}, &CoastDressing::dress,
       2},
      {"Desert", {{0.24f, 0.50f, 0.86f}, {0.93f, 0.87f, 0.76f}, {0.80f, 0.68f, 0.50f}, 1.0f}, &DesertDressing::dress,
       2},
  }};
  return looks;
}

// Waiting pieces stand one after another behind the start, where nothing looks or rides.
constexpr float kParkedZ = -4.0f * RoadPiece::kLength;

}  // namespace

void buildThemes(engine::World& world, ThemeManager& manager, bool twoWay) {
  std::uint32_t seed = 1;
  for (const ThemeLook& look : themeLooks()) {
    engine::GameObject& themeObject = world.createObject(std::string(look.name) + " theme");
    themeObject.setActive(false);
    auto& theme = themeObject.addComponent<Themes>();
    for (int i = 0; i < look.pieces; ++i) {
      const Vec3 parked{0.0f, 0.0f, kParkedZ - static_cast<float>(i) * RoadPiece::kLength};
      engine::GameObject& piece =
          RoadPiece::build(world, themeObject, std::string(look.name) + " piece " + std::to_string(i + 1), parked, twoWay);
      Scenery scenery(world, piece, seed++);
      look.dress(scenery);
      scenery.finish();
      theme.allChildPieces.emplace_back(piece.getComponent<Trackpiece>());
    }
    manager.gameThemes.emplace_back(&theme);
    manager.skyBoxArr.push_back({look.name, {look.sky}, {look.sky.horizon}});
  }
}

NightLook nightLook() {
  return {{0.16f, 0.17f, 0.28f},
          {0.05f, 0.07f, 0.15f},
          {{0.01f, 0.015f, 0.05f}, {0.06f, 0.08f, 0.18f}, {0.03f, 0.035f, 0.07f}, 0.15f, 1.0f}};
}

engine::Fog roadFog() {
  engine::Fog fog;
  fog.mode = engine::Fog::Mode::Linear;
  fog.start = 30.0f;
  fog.end = 430.0f;
  return fog;
}

engine::Camera::Ground rideGround() {
  return {true,
          Scenery::kGroundLowest,
          -Scenery::kGroundReach,
          Scenery::kGroundReach,
          {Scenery::kGroundCellAcross, Scenery::kGroundCellUp, Scenery::kGroundCellAlong}};
}

}  // namespace content
