#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldBend.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

TEST(WorldBendFormula, GrowsWithTheSquareOfDistanceAheadOnly) {
  const Vec4 bend(2.0f, -1.0f, 0.0f, 0.0f);
  EXPECT_EQ(WorldBend::offset(bend, -30.0f), Vec2(0.0f));  // behind the camera: untouched
  EXPECT_EQ(WorldBend::offset(bend, 0.0f), Vec2(0.0f));
  const Vec2 at50 = WorldBend::offset(bend, 50.0f);
  const Vec2 at100 = WorldBend::offset(bend, 100.0f);
  EXPECT_NEAR(at100.x, 4.0f * at50.x, 1e-4f);
  EXPECT_GT(at50.x, 0.0f);  // x bends to the right,
  EXPECT_LT(at50.y, 0.0f);  // negative y bends down
  EXPECT_EQ(WorldBend::offset(Vec4(0.0f, 0.0f, 9.0f, 9.0f), 100.0f), Vec2(0.0f));  // z, w unused
}

// The road's strongest bends must read as curves, not fold the road off the screen near the
// bike: under a 40 degree camera a road 10 units wide stays in place close by and sweeps well
// across the view in the distance.
TEST(WorldBendFormula, ScaleSuitsTheRoadBendTable) {
  for (const float x : {2.0f, 3.0f, 4.0f}) {
    EXPECT_LT(WorldBend::offset({x, 0, 0, 0}, 10.0f).x, 0.5f);
    const float far = WorldBend::offset({x, 0, 0, 0}, 250.0f).x;
    const float halfView = 250.0f * std::tan(glm::radians(20.0f));
    EXPECT_GT(far, 10.0f);
    EXPECT_LT(far, 3.0f * halfView);
  }
}

class CullingTest : public testing::Test {
 protected:
  void SetUp() override {
    GameObject& o = world.createObject("Camera");
    camera = &o.addComponent<Camera>();
    camera->fieldOfView = 40;
    camera->farClip = 500;
  }
  bool visible(const Vec3& centre, float radius, const Vec4& bend = Vec4(0.0f)) const {
    const Frustum f = Frustum::fromMatrix(camera->projectionMatrix(16.0f / 9.0f));
    return f.intersectsBentSphere(camera->viewMatrix(), Vec4(centre, radius), bend);
  }
  testing_support::TestWorld world;
  Camera* camera = nullptr;
};

TEST_F(CullingTest, ViewMatrixLooksAlongTheCameraForward) {
  camera->transform().setPosition({0, 3, -9});
  EXPECT_NEAR(glm::length(Vec3(camera->viewMatrix() * Vec4(0, 3, 10, 1)) - Vec3(0, 0, -19)), 0.0f, 1e-4f);
  camera->transform().setEulerAngles({0, 90, 0});  // now looking along +x
  const Vec3 v = Vec3(camera->viewMatrix() * Vec4(5, 3, -9, 1));
  EXPECT_NEAR(glm::length(v - Vec3(0, 0, -5)), 0.0f, 1e-4f);
}

TEST_F(CullingTest, SpheresAgainstTheUnbentView) {
  struct Case {
    const char* what;
    Vec3 centre;
    float radius;
    bool visible;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 50}, 1, true},
      {"behind", {0, 0, -10}, 1, false},
      {"behind but overlapping the near plane", {0, 0, -0.5f}, 1, true},
      {"beyond the far clip", {0, 0, 520}, 5, false},
      {"far left", {-80, 0, 100}, 1, false},
      {"just touching the left edge", {-65.5f, 0, 100}, 3, true},
      {"above", {0, 60, 100}, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(visible(c.centre, c.radius), c.visible) << c.what;
}

TEST_F(CullingTest, BendMovesSpheresInAndOutOfView) {
  // A bend that moves things 100 ahead by 40 to the right.
  const Vec4 right(40.0f / (WorldBend::kBendScale.x * 100.0f * 100.0f), 0, 0, 0);
  ASSERT_NEAR(WorldBend::offset(right, 100).x, 40.0f, 1e-3f);
  EXPECT_FALSE(visible({-80, 0, 100}, 1));
  EXPECT_TRUE(visible({-80, 0, 100}, 1, right)) << "the road bends the car into view";
  EXPECT_TRUE(visible({40, 0, 100}, 1));
  EXPECT_FALSE(visible({40, 0, 100}, 1, right)) << "the road bends the car out of view";
  EXPECT_FALSE(visible({0, 0, -10}, 1, right)) << "nothing behind bends";
}

TEST_F(CullingTest, LongPiecesStayVisibleWhenTheirCentreBendsAway) {
  // A 2000 unit road piece whose centre lies far off to the side once bent: its near end is
  // still under the camera, which the grown radius must keep.
  EXPECT_TRUE(visible({0, 0, 1000}, 1000, Vec4(-4, 1.8f, 0, 0)));
}

// Long and flat things, for which a box says much more than a sphere: a stretch of verge
// 840 wide and 250 long behind the camera has a sphere that still reaches far ahead.
TEST_F(CullingTest, BoxesAgainstTheBentView) {
  camera->transform().setPosition({0, 3, -9});
  const Vec4 right(40.0f / (WorldBend::kBendScale.x * 100.0f * 100.0f), 0, 0, 0);  // 40 right at 100 ahead
  struct Case {
    const char* what;
    Vec3 min, max;
    Vec4 bend;
    bool visible;
  };
  const Case cases[] = {
      {"a verge behind", {-420, 0, -270}, {420, 0.1f, -20}, {}, false},
      {"the verge under the camera", {-420, 0, -100}, {420, 0.1f, 150}, {}, true},
      {"a verge ahead", {-420, 0, 100}, {420, 0.1f, 350}, {}, true},
      {"beyond the far clip", {-420, 0, 520}, {420, 0.1f, 770}, {}, false},
      {"a rail far to the left", {-85, 0, 90}, {-80, 1, 110}, {}, false},
      {"the same rail with the road bent right", {-85, 0, 90}, {-80, 1, 110}, right, true},
      {"a rail on the right", {40, 0, 90}, {45, 1, 110}, {}, true},
      {"the same rail bent out of view", {40, 0, 90}, {45, 1, 110}, right, false},
      {"a rail behind, bent", {40, 0, -100}, {45, 1, -20}, right, false},
  };
  const Frustum f = Frustum::fromMatrix(camera->projectionMatrix(16.0f / 9.0f));
  for (const Case& c : cases) {
    const Bounds b{c.min, c.max};
    EXPECT_EQ(f.intersectsBentBox(ViewBox::of(camera->viewMatrix(), b), c.bend), c.visible) << c.what;
    // The box never culls what its sphere keeps wrongly: wherever it sees something, so does the sphere.
    if (c.visible) {
      EXPECT_TRUE(f.intersectsBentSphere(camera->viewMatrix(), Vec4(b.centre(), b.radius()), c.bend)) << c.what;
    }
  }
  const Bounds behind{cases[0].min, cases[0].max};
  EXPECT_TRUE(f.intersectsBentSphere(camera->viewMatrix(), Vec4(behind.centre(), behind.radius()), {}))
      << "the sphere of the verge behind reaches into view";
}

TEST_F(CullingTest, BoxDistanceIsToItsNearestPoint) {
  const Bounds b{{-1, -1, 9}, {1, 1, 11}};
  camera->transform().setPosition({0, 0, 0});
  EXPECT_NEAR(ViewBox::of(camera->viewMatrix(), b).distance(), 9.0f, 1e-4f);
  camera->transform().setEulerAngles({0, 90, 0});  // turned: the same box, the same distance
  EXPECT_NEAR(ViewBox::of(camera->viewMatrix(), b).distance(), 9.0f, 1e-3f);
  camera->transform().setPosition({0, 0, 10});  // inside it
  EXPECT_EQ(ViewBox::of(camera->viewMatrix(), b).distance(), 0.0f);
}

// Through the camera, a renderer's box decides both whether it is drawn and which version.
TEST_F(CullingTest, NearRenderersKeepFullDetailFarOnesDrawTheirVersion) {
  auto mesh = Primitives::sphere(1.0f, 16, 32);
  mesh->addDistantVersion(100.0f, 0.3f);
  mesh->addDistantVersion(300.0f, 0.8f);
  auto& renderer = world.createObject("Ball").addComponent<MeshRenderer>(mesh, std::make_shared<Material>("M", Vec4(1.0f)));
  const auto drawnAt = [&](const Vec3& position) {
    renderer.transform().setPosition(position);
    return renderer.meshToDraw(camera->viewMatrix(), Frustum::fromMatrix(camera->projectionMatrix(16.0f / 9.0f)));
  };
  EXPECT_EQ(drawnAt({0, 0, 20}), mesh.get());
  EXPECT_EQ(drawnAt({0, 0, 100.5f}), mesh.get()) << "its near side is within 100";
  EXPECT_EQ(drawnAt({0, 0, 150}), &mesh->versionAt(150));
  EXPECT_NE(drawnAt({0, 0, 150}), mesh.get());
  EXPECT_EQ(drawnAt({0, 0, 400}), &mesh->versionAt(400));
  EXPECT_NE(drawnAt({0, 0, 400}), &mesh->versionAt(150));
  EXPECT_EQ(drawnAt({0, 0, -20}), nullptr) << "behind the camera";
  EXPECT_EQ(drawnAt({0, 0, 600}), nullptr) << "beyond the far clip";
}

// A small part (a lamp, a stud) whose far version keeps no triangle is left out there rather
// than drawn empty: an empty draw costs a software renderer as much as a small one.
TEST_F(CullingTest, APartWhoseFarVersionIsEmptyIsNotDrawnThere) {
  auto mesh = Primitives::box({0.2f, 0.2f, 0.2f});
  mesh->addDistantVersion(200.0f, 1.0f);
  ASSERT_TRUE(mesh->versionAt(250.0f).indices().empty()) << "the whole part lies within one cell";
  auto& renderer = world.createObject("Lamp").addComponent<MeshRenderer>(mesh, std::make_shared<Material>("M", Vec4(1.0f)));
  const Frustum frustum = Frustum::fromMatrix(camera->projectionMatrix(16.0f / 9.0f));
  for (const auto& [ahead, drawn] : {std::pair{20.0f, true}, std::pair{199.0f, true}, std::pair{250.0f, false}}) {
    renderer.transform().setPosition({0, 0, ahead});
    EXPECT_EQ(renderer.meshToDraw(camera->viewMatrix(), frustum) != nullptr, drawn) << ahead << " units ahead";
  }
}

// A stretch of verge split along the road: riding through it, the sections behind the camera
// are left out; from before it, all of it is drawn; without sections, every index.
TEST_F(CullingTest, OnlyTheSectionsOfAStretchFromTheCameraOnAreDrawn) {
  Extrusion verge;
  verge.profile = {{-60, 0}, {-6, 0}, {6, 0}, {60, 0}};
  verge.length = 250;
  verge.segments = 50;
  auto mesh = Primitives::extrude(verge);
  auto& renderer = world.createObject("Verge").addComponent<MeshRenderer>(mesh, std::make_shared<Material>("M", Vec4(1.0f)));
  const Frustum frustum = Frustum::fromMatrix(camera->projectionMatrix(16.0f / 9.0f));
  const auto total = static_cast<std::uint32_t>(mesh->indices().size());
  camera->transform().setPosition({0, 3, 100});
  EXPECT_EQ(renderer.indicesToDraw(*mesh, camera->viewMatrix(), frustum).count, total) << "not split";
  mesh->splitAlong(2, 10);
  const auto& sections = mesh->sections();
  ASSERT_EQ(sections.size(), 10u);
  for (const float z : {-30.0f, 0.0f, 12.0f, 110.0f, 240.0f}) {
    SCOPED_TRACE(z);
    camera->transform().setPosition({0, 3, z});
    const MeshRenderer::IndexRange range = renderer.indicesToDraw(*mesh, camera->viewMatrix(), frustum);
    // The first section drawn is the one the camera stands over (what lies just below and
    // ahead of it shows); every one after it is in view.
    const auto over = std::find_if(sections.begin(), sections.end(),
                                   [&](const Mesh::Section& s) { return s.bounds.max.z > z; });
    ASSERT_NE(over, sections.end());
    EXPECT_EQ(range.first, over->first);
    EXPECT_EQ(range.first + range.count, total);
  }
  camera->transform().setEulerAngles({0, 180, 0});  // looking back from past its end
  camera->transform().setPosition({0, 3, 300});
  EXPECT_EQ(renderer.indicesToDraw(*mesh, camera->viewMatrix(), frustum).count, total);
}

TEST_F(CullingTest, MainCameraIsTheFlaggedOneElseTheFirstActive) {
  GameObject& second = world.createObject("Second");
  Camera& other = second.addComponent<Camera>();
  EXPECT_EQ(Camera::findMain(world), camera);
  other.main = true;
  EXPECT_EQ(Camera::findMain(world), &other);
  second.setActive(false);
  EXPECT_EQ(Camera::findMain(world), camera);
  camera->setEnabled(false);
  EXPECT_EQ(Camera::findMain(world), nullptr);
}

}  // namespace
}  // namespace engine
