// Local lights in the window: each light in reach lights its own spot in its own colour,
// whatever the number in reach (each number is its own shader) and whether the floor is one
// batch that every light reaches or tiles that each see only the lights near them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/ScreenPicture.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing_support::Picture;

constexpr int kTiles = 10;
constexpr float kTile = 4.0f;  // tile i's middle is at x = (i - 4.5) * kTile

float tileX(int i) { return (static_cast<float>(i) - 0.5f * (kTiles - 1)) * kTile; }

// Light i's colour: red, green, blue in turn.
Vec3 lightColour(int i) { return Vec3(i % 3 == 0, i % 3 == 1, i % 3 == 2); }

struct Case {
  int lights;
  bool sharedFloor;  // one mesh for every tile: one batch in reach of every light
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.lights << (c.sharedFloor ? " lights over one batch" : " lights over tiles");
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  return std::to_string(info.param.lights) + (info.param.sharedFloor ? "LightsOverOneBatch" : "LightsOverTiles");
}

class LocalLights : public testing::TestWithParam<Case> {};

TEST_P(LocalLights, EachLightsItsOwnSpotInItsColour) {
  const Case c = GetParam();
  std::string error;
  auto window = testing_support::openTestWindow(error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  testing_support::TestWorld world;
  Renderer& renderer = world.addSubsystem<Renderer>();
  renderer.settings().fog.mode = Fog::Mode::Off;
  renderer.settings().ambient = Vec3(0.1f);

  GameObject& eye = world.createObject("Camera");
  eye.transform().setPosition({0.0f, 30.0f, 0.0f});
  eye.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  Camera& camera = eye.addComponent<Camera>();
  camera.fieldOfView = 60.0f;

  auto grey = std::make_shared<Material>("Floor", Vec4(0.6f, 0.6f, 0.6f, 1.0f));
  const auto shared = Primitives::plane(kTile, kTile, 4, 4);
  for (int i = 0; i < kTiles; ++i) {
    GameObject& tile = world.createObject("Tile");
    tile.transform().setPosition({tileX(i), 0.0f, 0.0f});
    tile.addComponent<MeshRenderer>(c.sharedFloor ? shared : Primitives::plane(kTile, kTile, 4, 4), grey);
  }
  for (int i = 0; i < c.lights; ++i) {
    GameObject& lamp = world.createObject("Lamp");
    lamp.transform().setPosition({tileX(i), 1.0f, 0.0f});
    Light& light = lamp.addComponent<Light>(Light::Type::Point);
    light.colour = lightColour(i);
    light.intensity = 3.0f;
    light.range = 2.5f;
  }

  world.frames(1);
  ASSERT_EQ(renderer.lastError(), "");
  const Picture pic = Picture::load(testing_support::screenshotPath(*window, "local-lights"));
  ASSERT_EQ(pic.width, 1280);
  const Mat4 toClip = camera.projectionMatrix(1280.0f / 720.0f) * camera.viewMatrix();
  const auto seen = [&](int i) {
    const Vec4 clip = toClip * Vec4(tileX(i), 0.0f, 0.0f, 1.0f);
    const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * 1280.0f);
    const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * 720.0f);
    return pic.at(x, y);
  };
  const Vec3 unlit = seen(kTiles - 1);
  for (int i = 0; i < kTiles - 1; ++i) {
    const Vec3 p = seen(i);
    if (i >= c.lights) {
      EXPECT_EQ(p, unlit) << "tile " << i << " has no light over it";
      continue;
    }
    const Vec3 own = lightColour(i);
    const float lit = glm::dot(p, own), other = glm::dot(p, Vec3(1.0f) - own) * 0.5f;
    EXPECT_GT(lit, unlit.r + 60.0f) << "tile " << i << " is lit";
    EXPECT_LT(other, unlit.r + 2.0f) << "tile " << i << " only in its own light's colour";
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, LocalLights,
                         testing::Values(Case{1, false}, Case{2, false}, Case{5, false}, Case{8, false},
                                         Case{1, true}, Case{3, true}, Case{8, true}),
                         caseName);

}  // namespace
}  // namespace engine
