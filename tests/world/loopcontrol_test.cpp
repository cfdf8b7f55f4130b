/*
 * Builds a small ride scene in code and checks how the road loop places pieces, how bends blend
 * into the materials, and how a theme and its sky are applied. Loading the scene makes the random
 * draws, so the seed and the night switch must be set beforehand. The loop takes its pieces from
 * the theme manager's choice, while bend targets pass through the HUD object to its two material
 * lists. Tests then call the loop directly or run frames and read the results back from pieces,
 * materials and renderer settings.
 */
#include <gtest/gtest.h>

#include <set>

#include "menus/Menupage.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "raceflow/ThemeManager.h"
#include "raceflow/Themes.h"
#include "raceflow/UIcontrol.h"
#include "support/TestWorld.h"
#include "world/Loopcontrol.h"
#include "world/Trackpiece.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

// A ride scene reduced to the road: a HUD with two bent materials, one theme of three pieces
// (A, B, C) and the loop.
struct RoadLoopScene {
  TestWorld world;
  std::shared_ptr<engine::Material> road = std::make_shared<engine::Material>("road");
  std::shared_ptr<engine::Material> scenery = std::make_shared<engine::Material>("scenery");
  // Borrowed pointers to objects the world owns, usable as long as this scene lives.
  std::vector<Trackpiece*> pieces;
  Loopcontrol* loop = nullptr;

  explicit RoadLoopScene(std::uint64_t seed, int themeCount = 1) {
    // Seeded before the load, because the start piece is drawn while the scene comes up; the same
    // seed repeats the same start.
    world.random().setSeed(seed);
    world.addSubsystem<engine::Renderer>();
    // The builder captures themeCount by reference, so it may run only while the constructor does.
    world.registerScene("Ingame", 2, [&](engine::World& w) {
      auto& ui = w.createObject("HUD").addComponent<UIcontrol>();
      ui.allMaterials = {road};
      ui.otherMaterials = {scenery};
      auto& manager = w.createObject("Themes").addComponent<ThemeManager>();
      for (int t = 0; t < themeCount; ++t) {
        GameObject& themeObject = w.createObject("Theme" + std::to_string(t));
        themeObject.setActive(false);
        auto& theme = themeObject.addComponent<Themes>();
        for (const char* name : {"A", "B", "C"}) {
          GameObject& pieceObject = w.createObject(name, &themeObject.transform());
          auto& piece = pieceObject.addComponent<Trackpiece>();
          GameObject& marker = w.createObject("marker", &pieceObject.transform());
          marker.setTag("Attachtrack");
          piece.Triggerobj = &marker;
          theme.allChildPieces.emplace_back(&piece);
          // Only the first theme's pieces are kept, so the list matches the road just in scenes
          // with a single theme.
          if (t == 0) pieces.push_back(&piece);
        }
        manager.gameThemes.emplace_back(&theme);
        // Pushed in step with gameThemes, so a theme and its sky share an index. The last colour
        // is the fog the sky test looks for.
        manager.skyBoxArr.push_back({"sky", {engine::SkyGradient{{0.1f, 0.2f, 0.3f}, {}, {}, 0.0f}}, {{0.4f, 0.5f, 0.6f}}});
      }
      loop = &w.createObject("Loop").addComponent<Loopcontrol>();
    });
    world.loadSceneNow("Ingame");
    world.frames(1);
  }
  int indexOf(const Trackpiece* p) const {
    return static_cast<int>(std::find(pieces.begin(), pieces.end(), p) - pieces.begin());
  }
};

}  // namespace

TEST(Loopcontrol, PiecesLeapfrogInCycleFromTheDrawnStart) {
  std::set<int> starts;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    RoadLoopScene scene(seed);
    Loopcontrol& loop = *scene.loop;
    const int start = loop.Currenttracknumber;
    starts.insert(start);
    EXPECT_EQ(scene.pieces[static_cast<std::size_t>(start)]->transform().position(), engine::Vec3(0.0f));
    for (int attach = 1; attach <= 4; ++attach) {
      // Switched off as if the bike had passed it. From the third attachment on a piece is being
      // reused, so finding its marker on again shows that placing it restores the marker.
      scene.pieces[static_cast<std::size_t>(loop.Currenttracknumber)]->Triggerobj->setActive(false);
      loop.Addtracknow();
      // From start 2 the first attachment gives (2 + 1) % 3 = 0 at z = 2000, and the fourth gives
      // piece 0 again at 8000.
      const int expected = (start + attach) % 3;  // after the last piece comes the first
      ASSERT_EQ(loop.Currenttracknumber, expected);
      const Trackpiece& placed = *scene.pieces[static_cast<std::size_t>(expected)];
      EXPECT_EQ(placed.transform().position().z, 2000.0f * attach);
      EXPECT_TRUE(placed.Triggerobj->activeSelf());
    }
  }
  EXPECT_EQ(starts.size(), 3u) << "every piece can start the road";
}

TEST(Loopcontrol, BendTableTargetsRoundHalfToEvenInSinglePrecision) {
  RoadLoopScene scene(1);
  // Indexed by the number given to chooseCurve: the whole sideways bend, then the vertical one,
  // which keeps its fraction. Half to even means 2.5 becomes 2 while 3.5 becomes 4.
  const std::pair<int, float> expected[17] = {{2, 1},  {2, 0.9f}, {4, 1.2f}, {3, 1},    {-2, -1},   {2, 0.2f},
                                              {3, 1.2f}, {-3, 1},  {-2, 1},   {3, 1},    {-3, 0.5f}, {2, -1},
                                              {-2, -1}, {3, -0.2f}, {2, -1.8f}, {4, -1.2f}, {0, 1.8f}};
  for (int i = 0; i < 17; ++i) {
    scene.loop->chooseCurve(i);
    EXPECT_EQ(scene.loop->randomCurve, expected[i].first) << i;
    EXPECT_EQ(UIcontrol::Obj->targetVector, engine::Vec4(static_cast<float>(expected[i].first), expected[i].second, 0, 0)) << i;
  }
}

TEST(Loopcontrol, BlendMovesEveryMaterialTogetherUntilTheRoundedBendArrives) {
  RoadLoopScene scene(1);
  EXPECT_EQ(scene.road->getVector("_QOffset"), engine::Vec4(0.0f));  // a ride starts straight
  scene.loop->chooseCurve(2);                                          // towards (4, 1.2)
  scene.world.frames(1);
  // Both lists move in the same frame but not by the same amount; the scenery is ahead of the
  // road.
  EXPECT_GT(scene.scenery->getVector("_QOffset").x, scene.road->getVector("_QOffset").x);
  int frames = 1;
  // The frame limit ends the test with a failure instead of hanging if the bend does not arrive.
  while (scene.loop->changeCurve && frames < 10000) {
    scene.world.frames(1);
    ++frames;
  }
  EXPECT_FALSE(scene.loop->changeCurve);
  // Arrival is judged on the rounded x, so the blend may stop short of 4, at any value from 3.5
  // up. That is why choosing the same bend again has nothing left to do.
  EXPECT_EQ(engine::roundHalfEven(scene.road->getVector("_QOffset").x), 4);
  EXPECT_GT(frames, 60) << "a bend arrives over seconds, not at once";

  // A target equal to the current rounded bend ends at the next frame.
  scene.loop->chooseCurve(2);
  scene.world.frames(1);
  EXPECT_FALSE(scene.loop->changeCurve);
}

TEST(Loopcontrol, StraightBendOfTheLastEntryRaisesTheVerticalBend) {
  RoadLoopScene scene(1);
  // Entry 16 aims at (0, 1.8). The straight road already rounds to x = 0, so the blend ends in its
  // first frame, yet that frame still lifts y.
  scene.loop->chooseCurve(16);
  scene.world.frames(1);
  EXPECT_FALSE(scene.loop->changeCurve);  // x is already 0
  EXPECT_GT(scene.road->getVector("_QOffset").y, 0.0f);
}

TEST(ThemeManager, SingleThemeIsAlwaysDrawnAndItsSkyApplies) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    RoadLoopScene scene(seed);
    // With one theme the draw has a single outcome, so varying the seed must not change it.
    EXPECT_EQ(ThemeManager::_instance->randomThemeNum, 0);
    EXPECT_EQ(ThemeManager::_instance->activeThemePieces.size(), 3u);
    EXPECT_TRUE(scene.world.findObject("Theme0"));
    auto* renderer = scene.world.subsystem<engine::Renderer>();
    EXPECT_EQ(renderer->settings().fog.colour, engine::Vec3(0.4f, 0.5f, 0.6f));
  }
}

TEST(ThemeManager, NightRideKeepsTheThemePiecesButTakesTheNightSky) {
  // The switch is static and read during the load, so it is set before the scene is built and
  // cleared straight after, to keep later tests in daylight.
  Menupage::Nightmode = true;
  RoadLoopScene scene(3, 2);
  Menupage::Nightmode = false;
  auto* renderer = scene.world.subsystem<engine::Renderer>();
  // Night colours come from the HUD object's fields, not from the sky entry stored beside the
  // theme.
  EXPECT_EQ(renderer->settings().fog.colour, UIcontrol::Obj->Nightfogcolor);
  EXPECT_EQ(renderer->settings().ambient, UIcontrol::Obj->Nightcolor);
  EXPECT_EQ(renderer->settings().sky.top, UIcontrol::Obj->Nightskybox.top);
  // Three, not six: one of the two themes supplies the road even at night.
  EXPECT_EQ(ThemeManager::_instance->activeThemePieces.size(), 3u);
}
