#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/render/Window.h"
#include "support/RoadScene.h"
#include "support/ScreenPicture.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing_support::Picture;

// Mean x of the asphalt-grey pixels of the row at `height` (a fraction of the picture's
// height): where the road is on that row.
float roadCentre(const Picture& p, float height) {
  const int y = static_cast<int>(height * static_cast<float>(p.height));
  double sum = 0;
  int n = 0;
  for (int x = 0; x < p.width; ++x) {
    const Vec3 c = p.at(x, y);
    if (std::abs(c.r - c.b) < 15 && std::abs(c.r - c.g) < 10 && c.r > 50 && c.r < 140) {
      sum += x;
      ++n;
    }
  }
  return n > 0 ? static_cast<float>(sum / n) : -1.0f;
}

class RenderWindowTest : public testing::Test {
 protected:
  void open(bool es) {
    std::string error;
    window = testing_support::openTestWindow(error, es);
    if (!window) GTEST_SKIP() << "no GL context here: " << error;
  }
  std::string shot(const char* name) {
    const std::string path = testing_support::screenshotPath(*window, name);
    EXPECT_FALSE(path.empty());
    return path;
  }

  std::unique_ptr<Window> window;
  testing_support::TestWorld world;
};

TEST_F(RenderWindowTest, DrawsABentRoadIntoTheDistance) {
  open(false);
  if (!window) return;
  Renderer& renderer = world.addSubsystem<Renderer>();
  testing_support::RoadScene scene;
  scene.build(world, renderer);
  world.frames(30);  // lets the exhaust flame build up
  ASSERT_EQ(renderer.lastError(), "");
  const Picture straight = Picture::load(shot("straight"));
  ASSERT_EQ(straight.width, 1280);

  // Not blank: many colours; sky above, asphalt under the bike.
  std::set<int> colours;
  for (int y = 0; y < straight.height; y += 3)
    for (int x = 0; x < straight.width; x += 3) {
      const Vec3 c = straight.at(x, y);
      colours.insert((static_cast<int>(c.r) / 8) << 10 | (static_cast<int>(c.g) / 8) << 5 | (static_cast<int>(c.b) / 8));
    }
  EXPECT_GT(colours.size(), 200u);
  const Vec3 sky = straight.at(640, 5);
  EXPECT_GT(sky.b, sky.r + 30) << "blue sky at the top";
  const Vec3 road = straight.at(480, 700);
  EXPECT_LT(std::abs(road.r - road.b), 20.0f) << "grey asphalt at the bottom";
  EXPECT_LT(road.r, 160.0f);

  // Batching: the 200 posts share a mesh and a material, and so on.
  const Renderer::Stats& stats = renderer.stats();
  EXPECT_GT(stats.renderersDrawn, 200);
  EXPECT_LT(stats.batches, 20);
  EXPECT_GT(stats.particles, 0);
  EXPECT_EQ(stats.drawCalls, stats.batches + 2) << "plus the sky and one particle group";

  scene.setBend({3, 0.8f, 0, 0});
  world.frames(1);
  const std::string bentPath = shot("bent");
  const Picture bent = Picture::load(bentPath);
  std::cout << "bent road picture: " << bentPath << '\n';
  // Straight, the road runs up the middle; bent right, the far road has moved right while the
  // road under the bike has not.
  EXPECT_NEAR(roadCentre(straight, 0.4f), 640.0f, 15.0f);
  EXPECT_NEAR(roadCentre(straight, 0.95f), 640.0f, 15.0f);
  EXPECT_GT(roadCentre(bent, 0.4f) - roadCentre(straight, 0.4f), 60.0f) << "the distance follows the bend";
  EXPECT_LT(std::abs(roadCentre(bent, 0.95f) - roadCentre(straight, 0.95f)), 15.0f) << "the road at the bike stays";
}

TEST_F(RenderWindowTest, ShadersBuildAndDrawUnderOpenGlEs3) {
  open(true);
  if (!window) return;
  Renderer& renderer = world.addSubsystem<Renderer>();
  testing_support::RoadScene scene;
  scene.build(world, renderer);
  world.frames(5);
  EXPECT_EQ(renderer.lastError(), "");
  EXPECT_GT(renderer.stats().batches, 0);
  const Picture pic = Picture::load(shot("es"));
  ASSERT_EQ(pic.width, 1280);
  EXPECT_NE(pic.at(640, 5), pic.at(640, 700));
}

}  // namespace
}  // namespace engine
