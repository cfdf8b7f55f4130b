/*
 * Builds one theme per test on a bent road, renders a single frame, saves it as a PNG and reads
 * that file back to judge its pixels. The checks are loose ones on road colour, variety of colours
 * and fog, so they catch a blank or badly wrong picture rather than small changes. Without a GL
 * context the test is skipped.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/TestWindow.h"
#include "support/ThemeScene.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;

// Pictures of every theme from the rider's seat, on a bent road, for looking at: they go to
// $LANESPLIT_SHOT_DIR (or the test temp dir) as theme-<name>.png.
class ThemePictures : public testing::TestWithParam<const char*> {
 protected:
  static std::string shotPath(const std::string& name) {
    const char* dir = std::getenv("LANESPLIT_SHOT_DIR");
    return (std::filesystem::path(dir ? dir : testing::TempDir()) / ("theme-" + name + ".png")).string();
  }
};

struct Pixel {
  int r, g, b;
};

TEST_P(ThemePictures, RoadBendsAwayIntoTheFog) {
  const std::string which = GetParam();
  std::string error;
  // Opened before the world is made, so it is destroyed after it and the context outlasts the
  // renderer.
  auto window = testing_support::openTestWindow(error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;

  testing_support::TestWorld world;
  engine::Renderer& renderer = world.addSubsystem<engine::Renderer>();
  testing_support::ThemeScene scene;
  scene.build(world, renderer, which);
  scene.bend({2, 1, 0, 0});

  world.frames(1);
  ASSERT_EQ(renderer.lastError(), "");
  EXPECT_LT(renderer.stats().batches, 250) << "scenery is batched";
  const std::string path = shotPath(which);
  ASSERT_TRUE(window->saveScreenshot(path));
  std::cout << "theme picture: " << path << " (" << renderer.stats().renderersDrawn << " renderers in "
            << renderer.stats().batches << " batches, " << renderer.stats().renderersCulled << " culled)\n";
  // The picture is already on disk, so straightening the road does not alter what is checked
  // below.
  scene.bend({0, 0, 0, 0});

  int w = 0, h = 0, channels = 0;
  // Asking for 3 channels fixes the stride used below; the channels variable only receives the
  // file's own count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  ASSERT_TRUE(data);
  auto at = [&](int x, int y) {
    const stbi_uc* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  // Asphalt under the camera; scenery of many colours; and the far road fading into the
  // fog somewhere above the middle of the picture.
  const Pixel road = at(w / 2, h - 10);
  // Grey means red and blue lie close together; the next check also wants it dark.
  EXPECT_LT(std::abs(road.r - road.b), 25);
  EXPECT_LT(road.r, 150);
  const Vec3 fog = scene.fogColour * 255.0f;
  std::set<int> colours;
  int fogged = 0;
  for (int y = 0; y < h; y += 4)
    for (int x = 0; x < w; x += 4) {
      const Pixel p = at(x, y);
      // Shades are grouped in steps of 8, leaving 5 bits a channel, so slight gradients do not
      // count as new colours. For example, (200, 100, 50) becomes 25, 12, 6 and packs to 25990.
      colours.insert((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8));
      if (y < h / 2 && glm::length(Vec3(p.r, p.g, p.b) - fog) < 12.0f) ++fogged;
    }
  EXPECT_GT(colours.size(), 100u);
  // One pixel in 16 is sampled, so this stands for roughly 800 fog-coloured pixels in the upper
  // half.
  EXPECT_GT(fogged, 50);
  stbi_image_free(data);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemePictures, testing::Values("city", "coast", "desert", "night", "twoway"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
