#include "content/RoadThemes.h"

#include <gtest/gtest.h>

#include "ride/Camfollow.h"

#include <algorithm>
#include <set>
#include <string>

#include "content/Look.h"
#include "content/RoadPiece.h"
#include "content/Textures.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Renderer.h"
#include "raceflow/ThemeManager.h"
#include "raceflow/Themes.h"
#include "support/TestWorld.h"
#include "world/AIvehilcecontrol.h"
#include "world/Trackpiece.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr std::uint32_t kBarrierMask = 1u << content::RoadPiece::kBarrierLayer;

template <class T>
void collect(GameObject& o, std::vector<T*>& out) {
  for (T* c : o.getComponents<T>()) out.push_back(c);
  for (engine::Transform* child : o.transform().children()) collect(child->gameObject(), out);
}

// The three themes in a world with physics; the manager is made outside a scene build, so
// its draw (which needs the themes first) has not run.
class ThemesTest : public testing::Test {
 protected:
  void SetUp() override {
    world.addSubsystem<engine::PhysicsWorld>();
    manager = &world.createObject("Themes").addComponent<ThemeManager>();
    content::buildThemes(world, *manager);
  }
  engine::PhysicsWorld& physics() { return *engine::PhysicsWorld::of(world); }

  // Shows `theme` with `piece` laid at the origin, as the road loop lays the first piece.
  void ride(Themes& theme, Trackpiece& piece) {
    for (auto& t : manager->gameThemes) t->gameObject().setActive(t.get() == &theme);
    piece.transform().setPosition(Vec3(0.0f));
    physics().syncTransforms();
  }

  testing_support::TestWorld world;
  ThemeManager* manager = nullptr;
};

TEST_F(ThemesTest, ThreeHiddenThemesWithTheirSkiesInTheSameOrder) {
  ASSERT_EQ(manager->gameThemes.size(), 3u);
  ASSERT_EQ(manager->skyBoxArr.size(), 3u);
  const char* names[] = {"City", "Coast", "Desert"};
  std::vector<Vec3> fogs;
  for (std::size_t t = 0; t < 3; ++t) {
    Themes& theme = *manager->gameThemes[t];
    EXPECT_FALSE(theme.gameObject().activeSelf());
    EXPECT_EQ(theme.gameObject().parentObject(), nullptr) << "a root object";
    EXPECT_NE(theme.gameObject().name().find(names[t]), std::string::npos);
    EXPECT_EQ(manager->skyBoxArr[t].name, names[t]);
    ASSERT_EQ(manager->skyBoxArr[t].skyboxMat.size(), 1u);
    ASSERT_EQ(manager->skyBoxArr[t].fogColor.size(), 1u);
    // The far road fades into the fog: the fog must be the sky's horizon colour.
    const Vec3 fog = manager->skyBoxArr[t].fogColor[0];
    EXPECT_LT(glm::length(fog - manager->skyBoxArr[t].skyboxMat[0].horizon), 0.05f);
    for (const Vec3& other : fogs) EXPECT_GT(glm::length(fog - other), 0.05f) << "each theme has its own fog";
    fogs.push_back(fog);
    ASSERT_GE(theme.allChildPieces.size(), 2u);
    for (const auto& piece : theme.allChildPieces) {
      ASSERT_TRUE(piece);
      EXPECT_EQ(piece->gameObject().parentObject(), &theme.gameObject());
      ASSERT_TRUE(piece->Triggerobj);
      EXPECT_TRUE(piece->Triggerobj->compareTag("Attachtrack"));
      EXPECT_EQ(piece->Triggerobj->layer(), Camfollow::kMarkerLayer);  // the only thing the look-ahead sees
      // Waiting pieces stay out of the way of the road the loop lays from the origin on.
      EXPECT_LT(piece->transform().position().z, -2000.0f);
    }
  }
}

TEST_F(ThemesTest, EveryPieceCarriesTheRoadTheRideNeeds) {
  for (auto& themeRef : manager->gameThemes) {
    Themes& theme = *themeRef;
    for (const auto& pieceRef : theme.allChildPieces) {
      Trackpiece& piece = *pieceRef;
      ride(theme, piece);
      SCOPED_TRACE(piece.gameObject().name());

      // The camera's look-ahead, at any x of the road and any view's height, meets the marker
      // first, early on the piece; a 50-unit ray reaches it before the camera passes it.
      for (const float x : {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f})
        for (const float y : {1.5f, 2.5f, 6.0f}) {
          const auto hit = physics().raycast({x, y, -1.0f}, engine::kForward, 400.0f);
          ASSERT_TRUE(hit) << x << ", " << y;
          EXPECT_EQ(hit->gameObject, piece.Triggerobj.get()) << x << ", " << y << " hit " << hit->gameObject->name();
          EXPECT_TRUE(hit->collider->isTrigger());
          EXPECT_GT(hit->point.z, 80.0f);
          EXPECT_LT(hit->point.z, 300.0f);
          const auto near = physics().raycast({x, y, hit->point.z - 49.0f}, engine::kForward, 50.0f);
          ASSERT_TRUE(near);
          EXPECT_EQ(near->gameObject, piece.Triggerobj.get());
        }

      // The wheels roll on "Base" at y = 0 over the whole width and length; rails stand on
      // both sides, nearer to the road than anything else.
      for (float z = 0.5f; z < content::RoadPiece::kLength; z += 37.0f) {
        for (const float x : {-5.5f, -3.0f, 0.0f, 3.0f, 5.5f}) {
          const auto ground = physics().raycast({x, 3.0f, z}, {0, -1, 0}, 10.0f, engine::PhysicsWorld::kAllLayers, false);
          ASSERT_TRUE(ground) << x << ", " << z;
          EXPECT_TRUE(ground->gameObject->compareTag("Base")) << ground->gameObject->name();
          EXPECT_NEAR(ground->point.y, 0.0f, 1e-3f);
        }
        for (const float side : {-1.0f, 1.0f}) {
          const auto rail = physics().raycast({0, 0.6f, z}, {side, 0, 0}, 12.0f, engine::PhysicsWorld::kAllLayers, false);
          ASSERT_TRUE(rail) << side << ", " << z;
          EXPECT_EQ(rail->gameObject->layer(), content::RoadPiece::kBarrierLayer);
          EXPECT_GT(std::abs(rail->point.x), 5.8f);
          EXPECT_LT(std::abs(rail->point.x), 7.0f);
          EXPECT_TRUE(physics().raycast({side * 5.0f, 0.6f, z}, {side, 0, 0}, 5.0f, kBarrierMask))
              << "the computer rider's edge ray sees the rail";
        }
      }

      // Scenery adds no colliders; the piece stays within a renderer budget, every material
      // follows the world curve.
      std::vector<engine::Collider*> colliders;
      collect(piece.gameObject(), colliders);
      EXPECT_EQ(colliders.size(), 4u) << "base, two rails, the marker";
      std::vector<engine::MeshRenderer*> renderers;
      collect(piece.gameObject(), renderers);
      EXPECT_GT(renderers.size(), 40u);
      EXPECT_LT(renderers.size(), 300u);
      const auto& bent = content::Look::materials();
      for (const engine::MeshRenderer* r : renderers)
        EXPECT_NE(std::find(bent.begin(), bent.end(), r->material()), bent.end()) << r->material()->name();
    }
  }
}

TEST_F(ThemesTest, LayoutIsFixedAndLeavesTheWorldsDrawsAlone) {
  testing_support::TestWorld plain;
  plain.random().setSeed(7);
  testing_support::TestWorld again;
  again.random().setSeed(7);
  auto& otherManager = again.createObject("Themes").addComponent<ThemeManager>();
  content::buildThemes(again, otherManager);
  EXPECT_EQ(again.random().randInt(0, 1 << 30), plain.random().randInt(0, 1 << 30));

  // The same triangles in the same places on every build.
  auto fingerprint = [](ThemeManager& m) {
    double sum = 0;
    for (auto& theme : m.gameThemes) {
      std::vector<engine::MeshRenderer*> renderers;
      collect(theme->gameObject(), renderers);
      for (const auto* r : renderers)
        for (const auto& v : r->mesh()->vertices()) sum += v.position.x * 0.5 + v.position.y + v.position.z * 1e-3;
    }
    return sum;
  };
  EXPECT_DOUBLE_EQ(fingerprint(*manager), fingerprint(otherManager));
}

// Two-way rides split the traffic at the divider: oncoming on its left, with the flow on
// its right. The divider is paint and studs only: the rider may still cross it.
TEST(TwoWayRoad, EveryPieceCarriesAFlatDividerOnTheTrafficSplit) {
  testing_support::TestWorld world;
  world.addSubsystem<engine::PhysicsWorld>();
  auto& manager = world.createObject("Themes").addComponent<ThemeManager>();
  content::buildThemes(world, manager, true);

  // The spawner's two-way lanes: those left of the divider carry the oncoming traffic.
  AIvehilcecontrol spawner;
  for (const float lane : spawner.playerposxrandomvalues)
    EXPECT_EQ(lane < content::RoadPiece::kDividerX, lane < 0.0f) << "lane " << lane;

  // One mesh and one material for every stud of every piece: the renderer draws them all as
  // one instanced draw.
  std::set<const void*> studMeshes, studMaterials;
  for (auto& themeRef : manager.gameThemes) {
    for (const auto& pieceRef : themeRef->allChildPieces) {
      GameObject& piece = pieceRef->gameObject();
      SCOPED_TRACE(piece.name());
      GameObject* divider = nullptr;
      for (engine::Transform* child : piece.transform().children())
        if (child->gameObject().name() == "Divider") divider = &child->gameObject();
      ASSERT_TRUE(divider);
      std::vector<engine::Collider*> colliders;
      collect(*divider, colliders);
      EXPECT_TRUE(colliders.empty());
      collect(piece, colliders);
      EXPECT_EQ(colliders.size(), 4u) << "base, two rails, the marker: nothing more";

      // Its studs glow at night, stand no higher than a kerb's lip, sit on the split and
      // run the whole piece.
      std::vector<engine::MeshRenderer*> studs;
      collect(*divider, studs);
      ASSERT_FALSE(studs.empty());
      float from = 1e9f, to = -1e9f;
      for (const engine::MeshRenderer* r : studs) {
        EXPECT_TRUE(r->material()->emissive());
        studMeshes.insert(r->mesh().get());
        studMaterials.insert(r->material().get());
        const float z = r->transform().localPosition().z;
        for (const auto& v : r->mesh()->vertices()) {
          EXPECT_NEAR(v.position.x, content::RoadPiece::kDividerX, 0.1f);
          EXPECT_GE(v.position.y, 0.0f);
          EXPECT_LT(v.position.y, 0.05f);
          from = std::min(from, z + v.position.z);
          to = std::max(to, z + v.position.z);
        }
      }
      EXPECT_LT(from, 10.0f);
      EXPECT_GT(to, content::RoadPiece::kLength - 10.0f);

      // The road under it is one flat surface, wheels roll straight across.
      pieceRef->transform().setPosition(Vec3(0.0f));
      themeRef->gameObject().setActive(true);
      engine::PhysicsWorld::of(world)->syncTransforms();
      for (const float dx : {-0.3f, 0.0f, 0.3f}) {
        const auto hit = engine::PhysicsWorld::of(world)->raycast(
            {content::RoadPiece::kDividerX + dx, 3.0f, 500.0f}, {0, -1, 0}, 10.0f, engine::PhysicsWorld::kAllLayers, false);
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit->gameObject->compareTag("Base"));
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
      }
      themeRef->gameObject().setActive(false);
    }
  }
  EXPECT_EQ(studMeshes.size(), 1u);
  EXPECT_EQ(studMaterials.size(), 1u);
}

// What the paint on the asphalt says at road position x in texture row y.
engine::Vec3 paintAt(const engine::Texture& t, float x, int y) {
  const int column = static_cast<int>((x + content::Textures::kRoadHalfWidth) /
                                      (2.0f * content::Textures::kRoadHalfWidth) * static_cast<float>(t.width()));
  const auto* p = &t.pixels()[(static_cast<std::size_t>(y) * t.width() + column) * 4];
  return Vec3(p[0], p[1], p[2]) / 255.0f;
}

TEST(TwoWayRoad, TheSplitsDashBecomesADoubleSolidYellowLine) {
  const auto twoWay = content::Textures::asphaltTwoWay(), oneWay = content::Textures::asphalt();
  ASSERT_EQ(twoWay->height(), oneWay->height());
  auto yellow = [](const Vec3& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; };
  auto white = [](const Vec3& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.7f; };
  auto dark = [](const Vec3& c) { return c.r < 0.5f; };
  const float split = content::RoadPiece::kDividerX;
  int dashed = 0;
  for (int y = 0; y < twoWay->height(); ++y) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(yellow(paintAt(*twoWay, split - 0.13f, y)));
    EXPECT_TRUE(yellow(paintAt(*twoWay, split + 0.13f, y)));
    EXPECT_TRUE(dark(paintAt(*twoWay, split, y))) << "a gap between the two lines, where the studs sit";
    EXPECT_TRUE(dark(paintAt(*twoWay, split + 0.5f, y)));
    if (white(paintAt(*oneWay, split, y))) ++dashed;
    // Everything else is painted as on a one-way road.
    for (const float x : {-5.0f, -3.0f, 1.0f, 3.0f, 5.0f})
      EXPECT_EQ(white(paintAt(*twoWay, x, y)), white(paintAt(*oneWay, x, y))) << x;
  }
  EXPECT_GT(dashed, twoWay->height() / 4) << "a one-way road keeps its dashed lane line there";
  EXPECT_LT(dashed, twoWay->height() * 3 / 4);
}

TEST(TwoWayRoad, OneWayRidesHaveNoDivider) {
  testing_support::TestWorld world;
  auto& manager = world.createObject("Themes").addComponent<ThemeManager>();
  content::buildThemes(world, manager);
  for (auto& themeRef : manager.gameThemes)
    for (const auto& pieceRef : themeRef->allChildPieces) {
      for (engine::Transform* child : pieceRef->transform().children())
        EXPECT_NE(child->gameObject().name(), "Divider");
      std::vector<engine::MeshRenderer*> renderers;
      collect(pieceRef->gameObject(), renderers);
      for (const engine::MeshRenderer* r : renderers) EXPECT_NE(r->material()->name(), "Road/Asphalt two-way");
    }
}

TEST(ThemeDraw, TheManagerShowsOneThemeAndItsSky) {
  std::set<int> drawn;
  for (std::uint64_t seed = 1; seed <= 12 && drawn.size() < 3; ++seed) {
    testing_support::TestWorld world;
    world.random().setSeed(seed);
    engine::Renderer& renderer = world.addSubsystem<engine::Renderer>();
    ThemeManager* manager = nullptr;
    world.registerScene("Ingame", 2, [&](engine::World& w) {
      manager = &w.createObject("Themes").addComponent<ThemeManager>();
      content::buildThemes(w, *manager);
    });
    world.loadSceneNow("Ingame");
    ASSERT_TRUE(manager);
    const int chosen = manager->randomThemeNum;
    drawn.insert(chosen);
    for (int t = 0; t < 3; ++t)
      EXPECT_EQ(manager->gameThemes[static_cast<std::size_t>(t)]->gameObject().activeInHierarchy(), t == chosen);
    const Themes& theme = *manager->gameThemes[static_cast<std::size_t>(chosen)];
    ASSERT_EQ(manager->activeThemePieces.size(), theme.allChildPieces.size());
    for (std::size_t i = 0; i < theme.allChildPieces.size(); ++i) {
      EXPECT_EQ(manager->activeThemePieces[i], theme.allChildPieces[i].get());
      EXPECT_TRUE(manager->activeThemePieces[i]->gameObject().activeInHierarchy());
    }
    const auto& sky = manager->skyBoxArr[static_cast<std::size_t>(chosen)];
    EXPECT_EQ(renderer.settings().sky.top, sky.skyboxMat[0].top);
    EXPECT_EQ(renderer.settings().fog.colour, sky.fogColor[0]);
  }
  EXPECT_EQ(drawn.size(), 3u) << "every theme can be drawn";
}

TEST(NightLook, IsDarkerThanEveryDayTheme) {
  testing_support::TestWorld world;
  auto& manager = world.createObject("Themes").addComponent<ThemeManager>();
  content::buildThemes(world, manager);
  const content::NightLook night = content::nightLook();
  auto brightness = [](const Vec3& c) { return c.r + c.g + c.b; };
  EXPECT_LT(night.sky.top.b, 0.1f);
  EXPECT_GT(night.sky.horizon.b, night.sky.horizon.r) << "deep blue at the horizon";
  for (const auto& day : manager.skyBoxArr) {
    EXPECT_LT(brightness(night.sky.horizon), brightness(day.skyboxMat[0].horizon) * 0.5f);
    EXPECT_LT(brightness(night.fogColour), brightness(day.fogColor[0]) * 0.5f);
  }
}

}  // namespace
