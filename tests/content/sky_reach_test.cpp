#include <gtest/gtest.h>

#include <string>

#include "content/RoadThemes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/ScreenPicture.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"
#include "support/ThemeScene.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using testing_support::Picture;

// A view of the road: the camera's pose and the world's bend, and how much of the picture at
// most the sky may still be drawn over when the ride's ground is closed.
struct RoadView {
  const char* name;
  Vec3 position;
  Vec3 angles;  // pitch, yaw, roll
  Vec4 bend;
  float mostSky;
};

const RoadView kViews[] = {
    {"level", {0.0f, 2.5f, -6.0f}, {6.0f, 0.0f, 0.0f}, {0, 0, 0, 0}, 0.4f},
    {"bent up and right", {0.0f, 2.5f, -6.0f}, {6.0f, 0.0f, 0.0f}, {4, 1.8f, 0, 0}, 0.15f},
    // The far ground drops away: the sky shows well below the horizon.
    {"bent down and left", {0.0f, 2.5f, -6.0f}, {6.0f, 0.0f, 0.0f}, {-3, -1.8f, 0, 0}, 0.55f},
    {"bent down and hard right", {0.0f, 2.5f, -6.0f}, {6.0f, 0.0f, 0.0f}, {4, -1.8f, 0, 0}, 0.55f},
    {"leaning", {-3.0f, 1.6f, 0.0f}, {4.0f, -8.0f, 12.0f}, {2, 1, 0, 0}, 0.2f},
    {"chase camera", {1.0f, 6.0f, -14.0f}, {14.0f, 10.0f, 0.0f}, {-3, 1.8f, 0, 0}, 0.05f},
    // Across the verges to where they end, nearer than the far clip.
    {"across the verges", {4.0f, 3.0f, 20.0f}, {2.0f, 75.0f, 0.0f}, {0, -1.8f, 0, 0}, 0.95f},
    {"looking down", {0.0f, 2.5f, -6.0f}, {32.0f, 0.0f, 0.0f}, {2, 1, 0, 0}, 0.0f},
};

// Pixels whose colour differs by more than a rounding step.
int differing(const Picture& a, const Picture& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Vec3 d = glm::abs(a.at(x, y) - b.at(x, y));
      if (std::max({d.r, d.g, d.b}) > 1.0f) ++n;
    }
  return n;
}

class SkyOverGround : public testing::TestWithParam<const char*> {};

// With the ground closed the sky is drawn only where it can show; the picture must stay the
// same, pixel for pixel, under every bend and view, while the sky covers less of it.
TEST_P(SkyOverGround, LeavesOutOnlyWhatTheGroundHides) {
  std::string error;
  auto window = testing_support::openTestWindow(error, false, 4);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  testing_support::TestWorld world;
  engine::Renderer& renderer = world.addSubsystem<engine::Renderer>();
  testing_support::ThemeScene scene;
  scene.build(world, renderer, GetParam());
  engine::Camera& camera = *scene.camera;

  for (const RoadView& view : kViews) {
    SCOPED_TRACE(view.name);
    camera.transform().setPosition(view.position);
    camera.transform().setEulerAngles(view.angles);
    scene.bend(view.bend);
    camera.ground = {};
    world.frames(1);
    ASSERT_EQ(renderer.lastError(), "");
    EXPECT_FLOAT_EQ(renderer.stats().skyShare, 1.0f) << "an open ground: the sky everywhere nothing is";
    const std::string open = testing_support::screenshotPath(*window, std::string(GetParam()) + "-open");
    camera.ground = content::rideGround();
    world.frames(1);
    const float share = renderer.stats().skyShare;
    const std::string closed = testing_support::screenshotPath(*window, std::string(GetParam()) + "-closed");
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(differing(Picture::load(open), Picture::load(closed)), 0);
    EXPECT_LE(share, view.mostSky);
  }
  scene.bend({0, 0, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Themes, SkyOverGround, testing::Values("city", "coast", "desert"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
