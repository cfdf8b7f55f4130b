#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/Window.h"
#include "platform/render/WorldBend.h"
#include "support/RoadScene.h"
#include "support/ScreenPicture.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing_support::Picture;

constexpr int kMap = ShadowPass::kResolution;

// The map coordinates (x, y texture space, z depth) of world point `p` drawn under `bend`.
Vec3 onMap(const ShadowMap::Fit& fit, const Mat4& view, const Vec3& p, const Vec4& bend) {
  Vec4 v = view * Vec4(p, 1.0f);
  const Vec2 shift = WorldBend::offset(bend, -v.z);
  v.x += shift.x;
  v.y += shift.y;
  const Vec4 t = fit.texture * (glm::inverse(view) * v);
  return Vec3(t) / t.w;
}

bool inside(const Vec3& t) {
  return t.x > 0.0f && t.x < 1.0f && t.y > 0.0f && t.y < 1.0f && t.z > 0.0f && t.z < 1.0f;
}

Mat4 cameraView(const Vec3& at, const Vec3& euler) {
  World world;
  GameObject& o = world.createObject("Camera");
  o.transform().setPosition(at);
  o.transform().setEulerAngles(euler);
  return o.addComponent<Camera>().viewMatrix();
}

// Sunlight from the left and a little behind: shadows fall to the right.
const Vec3 kSun = glm::normalize(Vec3(0.6f, -0.75f, 0.2f));

struct Coverage {
  const char* name;
  Vec4 bend;
  Vec3 point;  // on the road, relative to the camera's ground point
  bool covered;
};

void PrintTo(const Coverage& c, std::ostream* os) { *os << c.name; }

class ShadowFitTest : public testing::TestWithParam<Coverage> {};

TEST_P(ShadowFitTest, CoversTheRoadAheadAndNotFarBehind) {
  const Coverage& c = GetParam();
  const Vec3 eye(1.5f, 3.0f, 500.0f);
  const Mat4 view = cameraView(eye, {7, 0, 0});
  const ShadowMap::Fit fit = ShadowMap::fit(view, kSun, std::span<const Vec4>(&c.bend, 1), kMap);
  const Vec3 t = onMap(fit, view, Vec3(eye.x, 0.0f, eye.z) + c.point, c.bend);
  EXPECT_EQ(inside(t), c.covered) << "map coordinates " << t.x << ", " << t.y << ", " << t.z;
}

INSTANTIATE_TEST_SUITE_P(
    Points, ShadowFitTest,
    testing::Values(Coverage{"under_the_bike", {0, 0, 0, 0}, {0, 0, 9}, true},
                    Coverage{"eighty_ahead", {0, 0, 0, 0}, {0, 0, 80}, true},
                    Coverage{"eighty_ahead_on_the_verge", {0, 0, 0, 0}, {-20, 0, 80}, true},
                    Coverage{"a_car_roof_ahead", {0, 0, 0, 0}, {3, 1.6f, 60}, true},
                    Coverage{"eighty_ahead_bent_right", {4, 1.8f, 0, 0}, {0, 0, 80}, true},
                    Coverage{"eighty_ahead_bent_left", {-3, -1.8f, 0, 0}, {0, 0, 80}, true},
                    Coverage{"just_behind", {0, 0, 0, 0}, {0, 0, -5}, true},
                    Coverage{"far_behind", {0, 0, 0, 0}, {0, 0, -60}, false},
                    Coverage{"far_ahead", {0, 0, 0, 0}, {0, 0, 260}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The texel grid stays where it is in the world while the camera moves (no crawling edges):
// a fixed point keeps its place within its texel.
TEST(ShadowFit, KeepsTheTexelGridStillAsTheCameraMoves) {
  const Vec3 p(2.0f, 0.0f, 540.0f);
  const Vec4 bend(0.0f);
  const auto texelPhase = [&](float z) {
    const Mat4 view = cameraView({1.5f, 3.0f, z}, {7, 0, 0});
    const Vec3 t = onMap(ShadowMap::fit(view, kSun, std::span<const Vec4>(&bend, 1), kMap), view, p, bend);
    const Vec2 texels = Vec2(t) * static_cast<float>(kMap);
    return texels - glm::floor(texels);
  };
  const Vec2 first = texelPhase(500.0f);
  for (const float z : {500.37f, 501.9f, 507.25f, 512.0f}) {
    const Vec2 phase = texelPhase(z);
    EXPECT_LT(std::min(std::abs(phase.x - first.x), 1.0f - std::abs(phase.x - first.x)), 0.02f) << "at z " << z;
    EXPECT_LT(std::min(std::abs(phase.y - first.y), 1.0f - std::abs(phase.y - first.y)), 0.02f) << "at z " << z;
  }
}

// A box standing on a plain ground in the sun, seen from behind and above.
struct BoxScene {
  Camera* camera = nullptr;
  Light* sun = nullptr;
  std::shared_ptr<Material> ground, paint;
  MeshRenderer* groundRenderer = nullptr;
  Vec3 boxBase{0.0f, 0.0f, 12.0f};

  void build(World& world, Renderer& renderer, const Vec3& boxAt) {
    boxBase = boxAt;
    RenderSettings& s = renderer.settings();
    s.fog.mode = Fog::Mode::Off;
    s.ambient = {0.3f, 0.3f, 0.3f};
    GameObject& sunObject = world.createObject("Sun");
    sunObject.transform().setRotation(lookRotation(kSun));
    sun = &sunObject.addComponent<Light>(Light::Type::Directional);
    sun->colour = Vec3(1.0f);
    sun->intensity = 0.9f;
    GameObject& cam = world.createObject("Camera");
    cam.transform().setPosition({0, 6, 0});
    cam.transform().setEulerAngles({20, 0, 0});
    camera = &cam.addComponent<Camera>();
    ground = std::make_shared<Material>("Ground", Vec4(0.7f, 0.7f, 0.7f, 1));
    paint = std::make_shared<Material>("Paint", Vec4(0.8f, 0.2f, 0.2f, 1));
    // Finely cut along z, like the road, so it bends smoothly.
    Extrusion plain;
    plain.profile = {{-100, 0}, {100, 0}};
    plain.length = 240;
    plain.segments = 120;
    GameObject& g = world.createObject("Ground");
    g.transform().setPosition({0, 0, -20});
    groundRenderer = &g.addComponent<MeshRenderer>(Primitives::extrude(plain), ground);
    GameObject& box = world.createObject("Box");
    box.transform().setPosition(boxBase + Vec3(0, 1, 0));
    box.addComponent<MeshRenderer>(Primitives::box({1, 2, 1}), paint);
  }
  void setBend(const Vec4& bend) {
    ground->setVector(Material::kBendParameter, bend);
    paint->setVector(Material::kBendParameter, bend);
  }
  // Where the ground point `p` shows in the picture (top-left origin).
  Vec2 pixel(const Vec3& p, int w, int h) const {
    Vec4 v = camera->viewMatrix() * Vec4(p, 1.0f);
    const Vec2 shift = WorldBend::offset(ground->bend(), -v.z);
    v.x += shift.x;
    v.y += shift.y;
    const Vec4 c = camera->projectionMatrix(static_cast<float>(w) / static_cast<float>(h)) * v;
    return {(c.x / c.w * 0.5f + 0.5f) * static_cast<float>(w), (0.5f - c.y / c.w * 0.5f) * static_cast<float>(h)};
  }
  // On the ground in the middle of the box's shadow, and as far the other way (lit).
  Vec3 shaded() const { return boxBase + shadowReach() * 0.6f; }
  Vec3 lit() const { return boxBase - shadowReach() * 0.6f; }
  Vec3 shadowReach() const {
    const Vec3 along = kSun * (2.0f / -kSun.y);  // from the box's top to the ground
    return {along.x, 0.0f, along.z};
  }
};

struct ShadowCase {
  const char* name;
  bool es;
  bool shadows;    // the quality's
  Vec3 sunColour;  // times intensity 0.9
  Vec4 bend;
  Vec3 boxAt;
  bool groundReceives;
  bool pass;  // a shadow map is drawn
  bool seen;  // the box's shadow darkens the ground
};

void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class ShadowWindow : public testing::Test {
 protected:
  bool open(bool es = false) {
    std::string error;
    window = testing_support::openTestWindow(error, es);
    if (!window) std::cout << "no GL context here: " << error << '\n';
    renderer = &world.addSubsystem<Renderer>();
    return window != nullptr;
  }
  std::unique_ptr<Window> window;
  testing_support::TestWorld world;
  Renderer* renderer = nullptr;
};

class ShadowWindowTest : public ShadowWindow, public testing::WithParamInterface<ShadowCase> {};

float brightness(const Picture& pic, const Vec2& at) {
  float sum = 0.0f;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const Vec3 c = pic.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
      sum += c.r + c.g + c.b;
    }
  return sum / 27.0f;
}

bool onScreen(const Vec2& p) { return p.x > 2 && p.x < 1277 && p.y > 2 && p.y < 717; }

TEST_P(ShadowWindowTest, DarkensTheGroundWhereTheBoxShadowFallsOnly) {
  const ShadowCase& c = GetParam();
  if (!open(c.es)) GTEST_SKIP();
  BoxScene scene;
  scene.build(world, *renderer, c.boxAt);
  scene.sun->colour = c.sunColour;
  scene.setBend(c.bend);
  scene.groundRenderer->receiveShadows = c.groundReceives;
  RenderQuality quality = RenderQuality::full();
  quality.shadows = c.shadows;
  renderer->setQuality(quality);
  world.frames(2);
  ASSERT_EQ(renderer->lastError(), "");
  EXPECT_EQ(renderer->stats().shadowed, c.pass);
  const Picture pic = Picture::load(testing_support::screenshotPath(*window, std::string("shadow-") + c.name));
  ASSERT_EQ(pic.width, 1280);
  const Vec2 shadedAt = scene.pixel(scene.shaded(), pic.width, pic.height);
  const Vec2 litAt = scene.pixel(scene.lit(), pic.width, pic.height);
  ASSERT_TRUE(onScreen(shadedAt)) << shadedAt.x << "," << shadedAt.y;
  ASSERT_TRUE(onScreen(litAt)) << litAt.x << "," << litAt.y;
  const float shaded = brightness(pic, shadedAt), lit = brightness(pic, litAt);
  // Ground elsewhere, off to the side and further on: never darkened.
  const Vec2 asideAt = scene.pixel(scene.boxBase + Vec3(-4.0f, 0.0f, 8.0f), pic.width, pic.height);
  EXPECT_NEAR(brightness(pic, asideAt), lit, 3.0f) << "the ground away from the box is lit alike";
  if (c.seen) {
    EXPECT_LT(shaded, lit * 0.75f) << "the box's shadow darkens the ground (" << shaded << " vs " << lit << ")";
  } else {
    EXPECT_NEAR(shaded, lit, 3.0f) << "no shadow";
  }
}

const Vec3 kDaylight(1.0f), kMoonlight(0.30f, 0.36f, 0.55f);
const Vec4 kStraight(0.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowWindowTest,
    testing::Values(ShadowCase{"day", false, true, kDaylight, kStraight, {0, 0, 12}, true, true, true},
                    ShadowCase{"day_es", true, true, kDaylight, kStraight, {0, 0, 12}, true, true, true},
                    // Far down a bent road the box and the ground are drawn metres aside from
                    // where they stand; its shadow must be drawn under it there.
                    ShadowCase{"bent", false, true, kDaylight, {3, 0.8f, 0, 0}, {-2, 0, 40}, true, true, true},
                    ShadowCase{"bent_left", false, true, kDaylight, {-3, -1, 0, 0}, {2, 0, 40}, true, true, true},
                    ShadowCase{"low_quality", false, false, kDaylight, kStraight, {0, 0, 12}, true, false, false},
                    ShadowCase{"moonlight", false, true, kMoonlight, kStraight, {0, 0, 12}, true, false, false},
                    ShadowCase{"ground_receives_none", false, true, kDaylight, kStraight, {0, 0, 12}, false, true,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowWindow, NoSunNoShadowPass) {
  if (!open()) GTEST_SKIP();
  BoxScene scene;
  scene.build(world, *renderer, {0, 0, 12});
  scene.sun->setEnabled(false);
  world.frames(1);
  EXPECT_FALSE(renderer->stats().shadowed);
  EXPECT_EQ(renderer->stats().shadowCasters, 0);
}

// What lies wholly outside the map reads no shadow: a box far down the road is drawn with
// the plain lit shader, the ground under the map's box and the box in it read the map.
TEST_F(ShadowWindow, OnlyWhatTheMapReachesReadsIt) {
  if (!open()) GTEST_SKIP();
  BoxScene scene;
  scene.build(world, *renderer, {0, 0, 12});
  scene.camera->transform().setEulerAngles({4, 0, 0});  // low, so the far box shows
  GameObject& far = world.createObject("Far box");
  far.transform().setPosition({0, 1, 200});
  far.addComponent<MeshRenderer>(Primitives::box({1, 2, 1}),
                                 std::make_shared<Material>("Far paint", Vec4(0.2f, 0.2f, 0.8f, 1)));
  world.frames(1);
  ASSERT_EQ(renderer->lastError(), "");
  const Renderer::Stats& stats = renderer->stats();
  ASSERT_TRUE(stats.shadowed);
  EXPECT_EQ(stats.renderersDrawn, 3) << "the far box is on screen";
  EXPECT_EQ(stats.shadowedBatches, 2) << "the ground and the near box";
  EXPECT_EQ(stats.shadowCasters, 1) << "the near box; the ground lies flat, the far box is outside";
  EXPECT_EQ(stats.shadowTriangles, 12);
}

struct SunCase {
  const char* name;
  Vec3 colour;  // as authored (sRGB)
  float intensity;
  bool casts;
};

void PrintTo(const SunCase& c, std::ostream* os) { *os << c.name; }

class SunCastsTest : public testing::TestWithParam<SunCase> {};

// Brightness is weighed in linear light: an sRGB grey of 0.55 sends a quarter of white's light.
TEST_P(SunCastsTest, CastsWhenBrightInLinearLight) {
  const SunCase& c = GetParam();
  World world;
  Light& sun = world.createObject("Sun").addComponent<Light>(Light::Type::Directional);
  sun.colour = c.colour;
  sun.intensity = c.intensity;
  EXPECT_EQ(ShadowPass::sunCasts(sun), c.casts);
}

INSTANTIATE_TEST_SUITE_P(Suns, SunCastsTest,
                         testing::Values(SunCase{"day", {1.0f, 0.96f, 0.88f}, 1.0f, true},
                                         SunCase{"showroom_key", {1.0f, 0.95f, 0.88f}, 0.55f, true},
                                         SunCase{"moonlight", {0.30f, 0.36f, 0.55f}, 1.0f, false},
                                         SunCase{"grey_dusk", {0.55f, 0.55f, 0.55f}, 1.0f, false},
                                         SunCase{"white_dimmed", {1.0f, 1.0f, 1.0f}, 0.25f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ride-like scene's casters go into the map instanced: the 200 posts in one draw.
TEST_F(ShadowWindow, DrawsTheRoadsCastersInFewDraws) {
  if (!open()) GTEST_SKIP();
  testing_support::RoadScene scene;
  scene.build(world, *renderer);
  world.frames(1);
  ASSERT_EQ(renderer->lastError(), "");
  const Renderer::Stats& stats = renderer->stats();
  EXPECT_TRUE(stats.shadowed);
  EXPECT_GT(stats.shadowCasters, 20) << "posts, rails, cars and the bike near the camera";
  EXPECT_LT(stats.shadowCasters, 150) << "posts far down the road are left out";
  EXPECT_LE(stats.shadowDraws, 6) << "one per mesh and bend";
}

}  // namespace
}  // namespace engine
