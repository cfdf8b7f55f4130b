/*
 * Draws three bike styles in one window, saves the picture, loads it again and searches its pixels
 * for the paint and helmet colours listed in the catalogue. The bikes come from the registered
 * templates but lose both their controls, so they stand still for the picture. Where a colour lies
 * across the width then tells whether the right bike stands in the right place. The test needs a
 * GL context and is skipped where none can be opened.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Bikes.h"
#include "content/Look.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "ride/Gamecontrol.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"
#include "world/AIcontrol.h"

namespace {

using engine::Vec3;

// Three styles in a row, seen from their right side against a plain backdrop, as in the garage.
constexpr int kShown[] = {4, 1, 15};  // sport, naked, cruiser

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // Asks for four channels whatever the file holds, so four bytes make a pixel. A file that cannot
  // be opened leaves the picture empty with width 0.
  static Picture load(const std::string& path) {
    Picture pic;
    int channels = 0;
    if (stbi_uc* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4)) {
      pic.rgba.assign(data, data + static_cast<std::size_t>(pic.width) * pic.height * 4);
      stbi_image_free(data);
    }
    return pic;
  }
  // With no match meanX stays at -1, left of the picture, so it cannot fall into one of the
  // thirds.
  struct Match {
    int count = 0;
    float meanX = -1.0f;
  };
  // Pixels whose hue is that of `rgb` (shading changes brightness, not the balance of the
  // channels), and where they are across the picture.
  Match findHue(std::uint32_t rgb) const {
    const Vec3 want(static_cast<float>((rgb >> 16) & 0xFFu), static_cast<float>((rgb >> 8) & 0xFFu),
                    static_cast<float>(rgb & 0xFFu));
    // Dividing by the sum leaves each channel's share. For example (200, 100, 50) and its half-lit
    // (100, 50, 25) both become about (0.571, 0.286, 0.143), while a grey is (0.333, 0.333,
    // 0.333), about 0.31 away and well outside the 0.05 allowed.
    const Vec3 w = want / (want.x + want.y + want.z);
    Match m;
    double sumX = 0.0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        const Vec3 c(p[0], p[1], p[2]);
        const float sum = c.x + c.y + c.z;
        // In nearly black pixels a step of one in a channel changes the shares a lot, so they are
        // left out. The sum is tested first, which also keeps a black pixel from dividing by zero.
        if (sum > 60.0f && glm::length(c / sum - w) < 0.05f) {
          ++m.count;
          sumX += x;
        }
      }
    if (m.count > 0) m.meanX = static_cast<float>(sumX / m.count);
    return m;
  }
};

TEST(BikeLook, ThreeStylesStandSideBySideInTheirOwnPaint) {
  std::string error;
  auto window = testing_support::openTestWindow(error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;

  testing_support::TestWorld world;
  engine::Renderer& renderer = world.addSubsystem<engine::Renderer>();
  renderer.settings().ambient = {0.45f, 0.47f, 0.52f};
  // Fog would blend the paint towards its own colour and so shift the hue being searched for.
  renderer.settings().fog.mode = engine::Fog::Mode::Off;
  content::registerBikes(world);

  engine::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({40.0f, -70.0f, 0.0f});
  auto& light = sun.addComponent<engine::Light>(engine::Light::Type::Directional);
  light.colour = {1.0f, 0.96f, 0.9f};
  light.intensity = 0.75f;

  engine::GameObject& floor = world.createObject("Floor");
  floor.addComponent<engine::MeshRenderer>(engine::Primitives::plane(400.0f, 400.0f),
                                           content::Look::material("Showroom/Floor", content::Look::rgb(150, 150, 152)));

  engine::GameObject& eye = world.createObject("Camera");
  eye.transform().setPosition({6.2f, 1.9f, 0.0f});
  eye.transform().setEulerAngles({9.0f, -90.0f, 0.0f});
  auto& camera = eye.addComponent<engine::Camera>();
  camera.fieldOfView = 40.0f;
  camera.clear = engine::Camera::Clear::SolidColour;
  camera.clearColour = {0.80f, 0.82f, 0.85f, 1.0f};

  // Seen from +x looking along -x, +z runs to the right of the picture.
  for (int i = 0; i < 3; ++i) {
    // i = 0, 1, 2 gives z = -2.5, 0, 2.5, so the order of kShown is the order from left to right
    // in the picture.
    engine::GameObject* bike =
        world.instantiate("SportCar" + std::to_string(kShown[i]), {0.0f, 0.0f, 2.5f * static_cast<float>(i - 1)});
    ASSERT_NE(bike, nullptr);
    bike->removeComponent(*bike->getComponent<Gamecontrol>());  // on show: it must not ride off
    bike->removeComponent(*bike->getComponent<AIcontrol>());
  }
  world.frames(3);
  ASSERT_EQ(renderer.lastError(), "");

  // Set this variable to choose where the picture goes. Otherwise the process id in the name keeps
  // runs at the same time from overwriting each other's file.
  const char* wanted = std::getenv("LANESPLIT_BIKE_SHOT");
  const std::string path = wanted ? wanted
                                  : (std::filesystem::path(testing::TempDir()) /
                                     ("lanesplit-bikes-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(window->saveScreenshot(path));
  const Picture pic = Picture::load(path);
  // The pixel counts below are meant for this size. A picture that could not be opened has width 0
  // and stops here.
  ASSERT_EQ(pic.width, 1280);

  const auto& catalogue = content::bikeCatalogue();
  for (int i = 0; i < 3; ++i) {
    // kShown holds bike numbers counted from 1, as in the template names, while the catalogue
    // counts from 0: bike 4 is entry 3.
    const content::BikeInfo& info = catalogue[static_cast<std::size_t>(kShown[i] - 1)];
    SCOPED_TRACE(info.name);
    const Picture::Match paint = pic.findHue(info.paint);
    EXPECT_GT(paint.count, 3000) << "the bike's paint shows";
    // At 1280 pixels the thirds meet at 426 and 853, so the middle bike's mean has to lie between
    // those two.
    EXPECT_GT(paint.meanX, static_cast<float>(pic.width * i / 3)) << "in its own third of the row";
    EXPECT_LT(paint.meanX, static_cast<float>(pic.width * (i + 1) / 3));
    EXPECT_GT(pic.findHue(info.helmet).count, 300) << "and so does the rider's helmet";
  }
}

}  // namespace
