/*
 * Renders the traffic and the pickups in a real GL window and saves each picture as a PNG for a
 * person to judge. The tests themselves check just that the renderer reported no error and that
 * the file was written, and they are skipped where no window can be opened. Each one opens the
 * window, builds a world with a renderer, lights it, places the objects, adds a camera, runs the
 * simulation briefly and then saves. Night is chosen per picture, partly through the static
 * Menupage::Nightmode, which outlives a test and so has to be put back.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Look.h"
#include "content/Pickups.h"
#include "content/RoadThemes.h"
#include "content/Vehicles.h"
#include "content/VehiclesModel.h"
#include "menus/Menupage.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"
#include "world/Checkbooster.h"

namespace {

using engine::Vec3;

// Close pictures of the traffic and the pickups, by day and by night, for looking at: they go
// to $LANESPLIT_SHOT_DIR (or the test temp dir) as traffic-<name>.png and pickups-<day|night>.png.
struct Lineup {
  // Goes into the file name as it stands, and into the test name with its hyphens replaced.
  const char* name;
  std::vector<int> vehicles;  // catalogue numbers, side by side across x
  // Puts the camera on the negative z side of the row, so that it sees the tails.
  bool fromBehind;
  bool night;
};

class TrafficPictures : public testing::TestWithParam<Lineup> {};

// An unset variable falls back to the test temp dir. The directory is not created here, so one
// that is named has to exist before the run.
std::string shotPath(const std::string& name) {
  const char* dir = std::getenv("LANESPLIT_SHOT_DIR");
  return (std::filesystem::path(dir ? dir : testing::TempDir()) / (name + ".png")).string();
}

// The light of a picture: the day's sun over a pale sky, or the night's moonlight and sky.
struct Sky {
  Vec3 sunColour;
  float sunIntensity;
  Vec3 ambient;
};

// Sun, sky and a grey ground, as the ride lights them.
void lightScene(testing_support::TestWorld& world, engine::Renderer& renderer, bool night) {
  const content::NightLook dark = content::nightLook();
  const Sky sky = night ? Sky{{0.35f, 0.4f, 0.6f}, 0.3f, dark.ambient} : Sky{{1.0f, 0.95f, 0.86f}, 0.75f, {0.45f, 0.47f, 0.52f}};
  engine::RenderSettings& settings = renderer.settings();
  settings.fog = content::roadFog();
  settings.fog.colour = night ? dark.fogColour : Vec3(0.75f, 0.8f, 0.86f);
  settings.ambient = sky.ambient;
  // By day the renderer's own sky settings stay in place.
  if (night) settings.sky = dark.sky;
  engine::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({40, -35, 0});
  auto& light = sun.addComponent<engine::Light>(engine::Light::Type::Directional);
  light.colour = sky.sunColour;
  light.intensity = sky.sunIntensity;
  engine::GameObject& ground = world.createObject("Ground");
  // Sunk by half of the 0.1 height scale, so that a box of unit size has its top at y = 0, where
  // the vehicles are placed.
  ground.transform().setPosition({0.0f, -0.05f, 0.0f});
  ground.transform().setLocalScale({80.0f, 0.1f, 80.0f});
  ground.addComponent<engine::MeshRenderer>(engine::Primitives::box(Vec3(1.0f)),
                                            content::Look::material("Test/Asphalt", content::Look::rgb(70, 72, 76)));
}

// Adds a camera object at each call, so a scene calls it once.
void look(testing_support::TestWorld& world, const Vec3& from, const Vec3& at, float fov) {
  engine::GameObject& eye = world.createObject("Camera");
  eye.transform().setPosition(from);
  eye.transform().setRotation(engine::lookRotation(at - from));
  eye.addComponent<engine::Camera>().fieldOfView = fov;
}

TEST_P(TrafficPictures, Lineup) {
  const Lineup& shot = GetParam();
  std::string error;
  auto window = testing_support::openTestWindow(error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;

  // Declared after the window, so it is destroyed first, while the GL context its renderer used
  // still exists.
  testing_support::TestWorld world;
  engine::Renderer& renderer = world.addSubsystem<engine::Renderer>();
  // Set before the vehicles are registered and instantiated, so that whatever reads it during
  // set-up or in the first frame sees the right time of day.
  Menupage::Nightmode = shot.night;
  content::registerVehicles(world);
  lightScene(world, renderer, shot.night);
  float x = 0.0f, length = 0.0f;
  for (std::size_t i = 0; i < shot.vehicles.size(); ++i) {
    // Catalogue numbers start at 1, the list at 0.
    const auto& info = content::vehicleCatalogue()[static_cast<std::size_t>(shot.vehicles[i] - 1)];
    const content::VehicleShape& s = content::VehiclesModel::shape(info.kind);
    // Between vehicles x holds the right edge of the last one. With two vehicles 2 wide, the first
    // stands at 0 and leaves x at 1; the second stands at 1 + 1 + 1.2 = 3.2 and leaves x at 4.2.
    if (i > 0) x += s.width * 0.5f + 1.2f;
    world.instantiate("Prefabs/Vehicle" + std::to_string(shot.vehicles[i]), {x, 0.0f, 0.0f});
    x += s.width * 0.5f;
    length = std::max(length, s.length);
  }
  const float middle = x * 0.5f, side = shot.fromBehind ? -1.0f : 1.0f;
  // The distance grows with the row and with its longest vehicle, so that long line-ups still fit.
  // For x = 10 and length = 4 the camera stands 2 + 7 + 2 = 11 away from the row's line and 2 to
  // the side of the point it looks at, which gives a slanted view.
  look(world, {middle - 0.2f * x, 2.3f, side * (length * 0.5f + 0.7f * x + 2.0f)}, {middle, 0.8f, 0.0f}, 48.0f);
  world.frames(1);
  // Put back before the first ASSERT, which could leave the test early and let night leak into
  // later tests.
  Menupage::Nightmode = false;
  ASSERT_EQ(renderer.lastError(), "");
  const std::string path = shotPath(std::string("traffic-") + shot.name);
  ASSERT_TRUE(window->saveScreenshot(path));
  std::cout << "traffic picture: " << path << " (" << renderer.stats().renderersDrawn << " renderers in "
            << renderer.stats().batches << " batches)\n";
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, TrafficPictures,
    testing::Values(Lineup{"cars-front", {1, 2, 3, 4}, false, false}, Lineup{"cars-rear", {1, 2, 3, 4}, true, false},
                    Lineup{"special-front", {5, 6, 7, 8}, false, false}, Lineup{"special-rear", {5, 6, 7, 8}, true, false},
                    Lineup{"vans-front", {9, 10, 11}, false, false}, Lineup{"vans-rear", {9, 10, 11}, true, false},
                    Lineup{"heavy-front", {12, 13, 14}, false, false}, Lineup{"heavy-rear", {12, 13, 14}, true, false},
                    Lineup{"night-front", {1, 5, 9, 12}, false, true}, Lineup{"night-rear", {1, 5, 9, 12}, true, true}),
    [](const testing::TestParamInfo<Lineup>& info) {
      // GoogleTest does not accept hyphens in parameter names, so "cars-front" becomes
      // "cars_front".
      std::string name = info.param.name;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

// A coin set, and a booster box and a magnet box beside it, from a rider's height close by.
TEST(PickupPictures, CoinsAndBoxes) {
  std::string error;
  auto window = testing_support::openTestWindow(error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  // Both pictures share the window, but each gets a fresh world, so no light or camera carries
  // over from day to night.
  for (const bool night : {false, true}) {
    testing_support::TestWorld world;
    engine::Renderer& renderer = world.addSubsystem<engine::Renderer>();
    content::registerPickups(world);
    lightScene(world, renderer, night);
    world.instantiate("Coinset", {0.0f, 0.0f, 4.0f});
    for (const bool magnet : {false, true}) {
      engine::GameObject& box = *world.instantiate("Booster", {magnet ? 2.2f : -2.2f, 1.0f, 6.0f});
      auto& shows = *box.getComponent<Checkbooster>();
      // The frame runs before the choice below, so anything the box switches by itself in that
      // frame is overridden. The box at x = -2.2 ends up showing the booster, the one at 2.2 the
      // magnet.
      world.frames(1);
      shows.Magnetobj->setActive(magnet);
      shows.Boosterobj->setActive(!magnet);
    }
    look(world, {-1.2f, 1.7f, 0.5f}, {0.3f, 1.1f, 7.0f}, 55.0f);
    world.seconds(0.3);
    ASSERT_EQ(renderer.lastError(), "");
    const std::string path = shotPath(night ? "pickups-night" : "pickups-day");
    ASSERT_TRUE(window->saveScreenshot(path));
    std::cout << "pickup picture: " << path << " (" << renderer.stats().batches << " batches)\n";
  }
}

}  // namespace
