#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/AdPages.h"
#include "content/RideStart.h"
#include "content/Showroom.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "raceflow/FlowFixture.h"
#include "support/MenuFixture.h"
#include "support/ScreenBoxes.h"

using testing_support::FlowRide;
using testing_support::layoutFaults;
using testing_support::screenBoxes;

namespace {

// The window sizes a player is likely to have: the reference, full HD and a 4:3 screen.
const engine::Vec2 kSizes[] = {{1280.0f, 720.0f}, {1920.0f, 1080.0f}, {1024.0f, 768.0f}};

std::string sizeName(engine::Vec2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

void expectClean(engine::World& world, engine::Vec2 size, const std::string& what) {
  world.tick(1.0 / 60.0);
  const auto faults = layoutFaults(screenBoxes(world), size);
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << what << " at " << sizeName(size) << ":" << all;
}

// Two buttons flush against each other read as one: each keeps a few pixels to its neighbours.
void expectButtonsApart(engine::World& world, engine::Vec2 size, const std::string& what) {
  constexpr float kLeast = 3.0f;
  std::vector<testing_support::ScreenBox> buttons;
  for (const auto& b : screenBoxes(world))
    if (!b.text && b.object && b.object->getComponent<engine::Button>()) buttons.push_back(b);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const engine::UiRect& a = buttons[i].rect;
      const engine::UiRect& b = buttons[j].rect;
      const float gapX = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
      const float gapY = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
      const float gap = std::max(gapX, gapY);
      EXPECT_TRUE(gap < -0.5f || gap >= kLeast)
          << what << " at " << sizeName(size) << ": " << buttons[i].name << " and " << buttons[j].name << " only " << gap
          << " px apart";
    }
}

// A caption that runs to its button's edges reads as cut off: each keeps a little room on
// either side (6 px at 720 lines, more on taller screens).
void expectCaptionsClearOfEdges(engine::World& world, engine::Vec2 size, const std::string& what) {
  const float least = 6.0f * size.y / 720.0f;
  const auto boxes = screenBoxes(world);
  for (const auto& t : boxes) {
    if (!t.text || !t.object) continue;
    const testing_support::ScreenBox* on = nullptr;
    for (const auto& b : boxes)
      if (!b.text && b.object && b.object != t.object && b.object->getComponent<engine::Button>() &&
          t.object->transform().isChildOf(b.object->transform()))
        on = &b;
    if (!on) continue;
    const float left = t.rect.x - on->rect.x;
    const float right = on->rect.x + on->rect.w - (t.rect.x + t.rect.w);
    EXPECT_TRUE(left >= least && right >= least)
        << what << " at " << sizeName(size) << ": " << t.name << " only " << std::min(left, right) << " px from the edge of "
        << on->name;
  }
}

}  // namespace

// Every page of the menus, as a player walks through them: nothing overlaps, nothing is cut.
TEST(Layout, EveryMenuPageFitsTheScreen) {
  struct Step {
    const char* page;
    const char* click;  // what leads there from the step before (nothing for the first)
  };
  const Step walk[] = {{"main menu", nullptr},      {"mode page", "ShowModesNow"},
                       {"day and night page", "ShowDayNightmodeselection"},
                       {"mode page again", "Showmodespage"},
                       {"mission page", "ShowChallengeselection"},
                       {"main menu again", "ShowMenunow"},
                       {"settings page", "ShowSettingsnow"},
                       {"main menu, third time", "ShowMenunow"},
                       {"garage", "ShowUpgradenow"},
                       {"store page", "ShowStorenow"}};
  for (const engine::Vec2 size : kSizes) {
    menu_test::MenuWorld m;
    engine::UiSystem::of(m.world).setScreenSize(size);
    m.prefs().setString("CarsUsername", "Rider");  // the garage opens without the name page
    m.prefs().setInt("CarsTotalcash", 123456789);  // a long wallet
    m.openMenu();
    for (const Step& s : walk) {
      if (s.click) m.click(s.click);
      expectClean(m.world, size, s.page);
      expectButtonsApart(m.world, size, s.page);
      expectCaptionsClearOfEdges(m.world, size, s.page);
    }
  }
}

// The main menu of a run with its ad objects (the free coins button, the more-games strip and
// the social buttons are there only then), before the promoted picture comes.
TEST(Layout, TheMainMenuWithItsAdButtonsFitsTheScreen) {
  for (const engine::Vec2 size : kSizes) {
    menu_test::MenuWorld m;
    engine::UiSystem::of(m.world).setScreenSize(size);
    content::buildMonetisation(m.world);
    m.openMenu();
    ASSERT_NE(m.find("WatchVideoForCoins", 500), nullptr) << "the free coins button";
    expectClean(m.world, size, "main menu with ads");
    expectButtonsApart(m.world, size, "main menu with ads");
    expectCaptionsClearOfEdges(m.world, size, "main menu with ads");
  }
}

// The practice ground's screen, riding and paused.
TEST(Layout, TheTesttrackScreenFitsTheScreen) {
  for (const engine::Vec2 size : kSizes) {
    testing_support::TestWorld world;
    app::installEngine(world, true);
    content::registerAll(world);
    engine::UiSystem::of(world).setScreenSize(size);
    ASSERT_TRUE(content::startRide(world, "testtrack"));
    world.frames(3);
    for (const char* state : {"riding", "paused"}) {
      if (std::string(state) == "paused") {
        engine::Button* pause = engine::Button::findBound(world, "Showpauseset");
        ASSERT_NE(pause, nullptr);
        pause->click();
      }
      expectClean(world, size, state);
      expectButtonsApart(world, size, state);
      expectCaptionsClearOfEdges(world, size, state);
    }
  }
}

// The ride's HUD in every kind of ride and on each of its pages.
TEST(Layout, TheRideHudFitsTheScreen) {
  struct Case {
    const char* what;
    std::function<void()> mode;
    std::function<void(FlowRide&, UIcontrol&)> then;
  };
  const auto riding = [](FlowRide& r, UIcontrol& ui) {
    r.seconds(7.2);  // the controls are up, the first ride's help with them, a mission's clock ticks
    Gamecontrol::Collectedcoins = 1234;
    ui.Showcollectedcoins();
    ui.ShowScoretext(9);
    ui.ShowScoretext(8);
    ui.ShowScoretext(10);
  };
  const Case cases[] = {
      {"free ride", [] {}, riding},
      {"overtake mission",
       [] {
         Menupage::Missionmode = true;
         UIcontrol::Missionnumber = 12;
       },
       [&](FlowRide& r, UIcontrol& ui) {
         riding(r, ui);
         ui.MissionObjToggle();  // the objective banner on demand
       }},
      {"race", [] { Menupage::IsMultiplayer = true; }, riding},
      {"pause",
       [] {},
       [&](FlowRide& r, UIcontrol& ui) {
         riding(r, ui);
         ASSERT_TRUE(r.click("Showpauseset"));
       }},
      {"continue offer",
       [] {},
       [&](FlowRide& r, UIcontrol& ui) {
         riding(r, ui);
         r.bike().Stopgamenow();
         ui.Showresumepage();
       }},
      {"results",
       [] { Menupage::IsMultiplayer = true; },
       [&](FlowRide& r, UIcontrol& ui) {
         riding(r, ui);
         r.goHome();
         r.seconds(0.1);
       }},
  };
  for (const engine::Vec2 size : kSizes)
    for (const Case& c : cases) {
      FlowRide r;
      engine::UiSystem::of(r.world).setScreenSize(size);
      r.store().setInt(Upgradepage::Totalcash, 123456789);
      c.mode();
      UIcontrol& ui = r.startRide();
      c.then(r, ui);
      expectClean(r.world, size, c.what);
      expectButtonsApart(r.world, size, c.what);
      expectCaptionsClearOfEdges(r.world, size, c.what);
      Menupage::Missionmode = Menupage::IsMultiplayer = false;
    }
}

namespace {

// Where the renderers under `object` cover the screen, seen through `camera`.
engine::UiRect drawnOnScreen(const engine::GameObject& object, const engine::Camera& camera, engine::Vec2 screen) {
  const engine::Mat4 viewProjection = camera.projectionMatrix(screen.x / screen.y) * camera.viewMatrix();
  engine::Vec2 lo(1e9f), hi(-1e9f);
  std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
    if (const auto* r = o.getComponent<engine::MeshRenderer>(); r && r->mesh()) {
      const engine::Mat4 m = viewProjection * o.transform().worldMatrix();
      for (const engine::Vertex& v : r->mesh()->vertices()) {
        const engine::Vec4 clip = m * engine::Vec4(v.position, 1.0f);
        if (clip.w <= 0.0f) continue;  // behind the camera
        const engine::Vec2 at{(clip.x / clip.w + 1.0f) * 0.5f * screen.x, (1.0f - clip.y / clip.w) * 0.5f * screen.y};
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
      }
    }
    for (const engine::Transform* child : o.transform().children()) visit(child->gameObject());
  };
  visit(object);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Where the object's nose points, in degrees round from +z towards +x, seen from above.
float headingOf(const engine::Transform& t) {
  const engine::Vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// The garage shows each bike swaying on its stand about a three-quarter view: it fills much of
// the screen, nothing of the page is drawn over it (its name over the tall handlebars of the
// cruisers, say) at any moment of its sway, on any screen, and no part of its neighbours on the
// carousel peeks in at the screen's edge, whichever way they face.
TEST(Layout, NothingOfTheGarageCoversTheBike) {
  for (const engine::Vec2 size : kSizes) {
    menu_test::MenuWorld m;
    engine::UiSystem::of(m.world).setScreenSize(size);
    m.prefs().setString("CarsUsername", "Rider");
    m.openMenu();
    m.click("ShowUpgradenow", std::nullopt, 2.0);
    const engine::GameObject* cam = m.world.findObject("Upgradecam");
    const engine::GameObject* carousel = m.world.findObject("Allbikesobj");
    ASSERT_TRUE(cam && carousel);
    const auto* camera = cam->getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const auto stands = carousel->transform().children();
    float tallest = 0.0f;
    for (std::size_t bike = 0; bike < stands.size(); ++bike) {
      if (bike > 0) m.click("Nextbuttonclicked", std::nullopt, 2.0);
      m.world.tick(1.0 / 60.0);
      const auto boxes = screenBoxes(m.world);
      engine::GameObject& stand = stands[bike]->gameObject();
      engine::Transform* spin = stand.transform().find("Spin");
      ASSERT_NE(spin, nullptr);
      // The other bikes of the carousel stay off the screen, whichever way they face.
      for (std::size_t other = 0; other < stands.size(); ++other) {
        if (other == bike) continue;
        engine::Transform* theirs = stands[other]->gameObject().transform().find("Spin");
        for (float angle = 0.0f; angle < 360.0f; angle += 30.0f) {
          theirs->setLocalEulerAngles({0.0f, angle, 0.0f});
          const engine::UiRect r = drawnOnScreen(theirs->gameObject(), *camera, size);
          EXPECT_FALSE(overlap(r, {0.0f, 0.0f, size.x, size.y}))
              << sizeName(size) << ": bike " << other + 1 << " shows at the edge beside bike " << bike + 1 << " ("
              << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
        }
      }
      const engine::Vec3 toCamera = cam->transform().position() - spin->position();
      const float cameraHeading = glm::degrees(std::atan2(toCamera.x, toCamera.z));
      for (float angle = content::kShowroomFacing - content::kShowroomSwing;
           angle <= content::kShowroomFacing + content::kShowroomSwing + 0.01f; angle += 5.0f) {
        spin->setLocalEulerAngles({0.0f, angle, 0.0f});
        const engine::UiRect drawn = drawnOnScreen(spin->gameObject(), *camera, size);
        for (const auto& box : boxes)
          EXPECT_FALSE(overlap(box.rect, drawn))
              << sizeName(size) << ": bike " << bike + 1 << " at " << angle << " degrees (" << drawn.x << ","
              << drawn.y << " " << drawn.w << "x" << drawn.h << ") under " << box.name;
        // Large on any screen: no bike less than 38 % of the screen's height.
        EXPECT_GE(drawn.h, 0.38f * size.y) << sizeName(size) << ": bike " << bike + 1 << " at " << angle;
        tallest = std::max(tallest, drawn.h);
        // A three-quarter view from the front: never head on, never side on, never from behind.
        const float view = std::abs(cameraHeading - headingOf(*spin));
        EXPECT_TRUE(view >= 30.0f && view <= 70.0f) << "bike " << bike + 1 << " seen " << view << " degrees round";
      }
    }
    EXPECT_GE(tallest, 0.5f * size.y) << sizeName(size) << ": the tallest bike fills half the screen's height";
  }
}

// What the showroom does with the bike on show over time: it sways to and fro across the whole
// three-quarter range the layout above is checked for, and no further.
TEST(Layout, TheGarageBikeSwaysWithinItsThreeQuarterView) {
  menu_test::MenuWorld m;
  m.prefs().setString("CarsUsername", "Rider");
  m.openMenu();
  m.click("ShowUpgradenow", std::nullopt, 1.0);
  const engine::GameObject* carousel = m.world.findObject("Allbikesobj");
  ASSERT_TRUE(carousel);
  const engine::Transform* spin = carousel->transform().children()[0]->find("Spin");
  ASSERT_NE(spin, nullptr);
  float lo = 360.0f, hi = -360.0f;
  for (int frame = 0; frame < static_cast<int>(2.2 * content::kShowroomSwayTime * 30.0); ++frame) {
    m.world.tick(1.0 / 30.0);
    lo = std::min(lo, headingOf(*spin));
    hi = std::max(hi, headingOf(*spin));
  }
  EXPECT_NEAR(lo, content::kShowroomFacing - content::kShowroomSwing, 1.0f);
  EXPECT_NEAR(hi, content::kShowroomFacing + content::kShowroomSwing, 1.0f);
}
