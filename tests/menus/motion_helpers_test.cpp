/*
 * Runs small menu components in a test world and checks what they do to their objects as game time
 * passes. Most tests set a component up, let the world run for a counted time, then look at alpha,
 * scale, active state or the number of tweens. Times are picked shortly before and after an
 * expected change, so altering one wait shifts the later checks of that test. Worlds are not
 * shared between tests; the full-screen test carries state from one world to the next through a
 * store folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "menus/AnimationEnd.h"
#include "menus/CrossFade.h"
#include "menus/Disableit.h"
#include "menus/FullScreenController.h"
#include "menus/MenuPadNavigation.h"
#include "menus/PingPong.h"
#include "menus/RandomButtonsTween.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "support/Program.h"
#include "support/TestWorld.h"
#include "platform/ui/UiFixture.h"

namespace {

using testing_support::TestWorld;

struct HelperWorld {
  TestWorld world;
  HelperWorld() { engine::Tweener::of(world); }
  engine::GameObject& object(const char* name) { return world.createObject(name); }
};

TEST(MotionHelpers, CrossFadeFadesInOnceOrKeepsPulsing) {
  for (const bool loop : {false, true}) {
    HelperWorld h;
    engine::GameObject& o = h.object("Glow");
    auto& image = o.addComponent<engine::Image>();
    // Hidden while the component is set up, so that the showing below starts the fade with these
    // values and not the defaults.
    o.setActive(false);
    auto& fade = o.addComponent<CrossFade>();
    fade.duration = 0.5f;
    fade.delayTime = 0.25f;
    fade.loop = loop;
    o.setActive(true);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.0f);
    h.world.seconds(0.2);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.0f) << "waits its delay";
    // The 0.25 s delay plus the 0.5 s fade end at 0.75 s; a looping fade then needs until about
    // 1.25 s to go out.
    h.world.seconds(0.6);  // 0.8 s: faded in
    EXPECT_GT(image.fadeAlpha(), 0.9f);
    h.world.seconds(0.5);  // 1.3 s: a looping fade is out again
    if (loop) {
      EXPECT_LT(image.fadeAlpha(), 0.1f);
    } else {
      EXPECT_FLOAT_EQ(image.fadeAlpha(), 1.0f);
    }
    float low = 1.0f, high = 0.0f;  // over the next two seconds
    // 120 frames make the two seconds, longer than a full one-second pulse, so a looping fade must
    // pass both ends while a single one stays high.
    for (int i = 0; i < 120; ++i) {
      h.world.frames(1);
      low = std::min(low, image.fadeAlpha());
      high = std::max(high, image.fadeAlpha());
    }
    EXPECT_GT(high, 0.95f);
    EXPECT_EQ(low < 0.05f, loop);
    o.setActive(false);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 1.0f) << "hidden, it is left opaque";
  }
}

TEST(MotionHelpers, DisableitHidesAfterEachShowing) {
  HelperWorld h;
  engine::GameObject& o = h.object("Praise");
  o.setActive(false);
  o.addComponent<Disableit>().Timedelay = 1.0f;
  o.setActive(true);
  h.world.seconds(0.9);
  EXPECT_TRUE(o.activeSelf());
  h.world.seconds(0.2);
  EXPECT_FALSE(o.activeSelf());
  o.setActive(true);
  h.world.seconds(0.5);
  o.setActive(false);
  o.setActive(true);  // shown again: counted from now
  // 1.2 s after the second showing began but 0.7 s after the latest one: a countdown left over
  // from the interrupted showing would have hidden the object by now.
  h.world.seconds(0.7);
  EXPECT_TRUE(o.activeSelf());
  h.world.seconds(0.4);
  EXPECT_FALSE(o.activeSelf());
}

TEST(MotionHelpers, PingPongSwellsAfterItsStartDelay) {
  HelperWorld h;
  engine::GameObject& o = h.object("Button");
  auto& pulse = o.addComponent<PingPong>();
  EXPECT_FLOAT_EQ(pulse.X, 1.3f);
  // The checks at 0.9 s and 1.3 s bracket the start delay: no tween before it, exactly one after.
  h.world.seconds(0.9);
  EXPECT_EQ(engine::Tween::countOn(o), 0);
  h.world.seconds(0.4);
  EXPECT_EQ(engine::Tween::countOn(o), 1);
  EXPECT_GT(o.transform().localScale().x, 1.05f);
  h.world.seconds(3.0);
  EXPECT_LE(o.transform().localScale().x, 1.3f + 1e-3f);
  EXPECT_EQ(engine::Tween::countOn(o), 1) << "forever";
}

TEST(MotionHelpers, RandomButtonsTweenPulsesOneButtonPerShowing) {
  HelperWorld h;
  engine::GameObject& page = h.object("Page");
  // The page stays hidden until the list is full, so the first pick is made among all three
  // buttons.
  page.setActive(false);
  std::vector<engine::GameObject*> buttons;
  for (const char* name : {"A", "B", "C"}) buttons.push_back(&h.world.createObject(name, &page.transform()));
  auto& pulse = page.addComponent<RandomButtonsTween>();
  for (auto* b : buttons) pulse.buttons.emplace_back(b);
  bool sawAnother = false;
  int last = -1;
  for (int showing = 0; showing < 12; ++showing) {
    page.setActive(true);
    h.world.seconds(0.2);
    const int chosen = pulse.randomNum;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(engine::Tween::countOn(*buttons[static_cast<std::size_t>(i)]), i == chosen ? 1 : 0);
    EXPECT_GT(buttons[static_cast<std::size_t>(chosen)]->transform().localScale().x, 1.0f);
    page.setActive(false);
    // Hiding must both end the tween and restore the scale exactly, or the next showing would
    // start from a swollen button.
    EXPECT_EQ(buttons[static_cast<std::size_t>(chosen)]->transform().localScale(), engine::Vec3(1.0f));
    EXPECT_EQ(engine::Tween::countOn(*buttons[static_cast<std::size_t>(chosen)]), 0);
    // The first showing has nothing to compare with, which leaves 11 comparisons. If picks were
    // even and independent, all would match once in 3^11 = 177147 runs.
    if (last >= 0 && chosen != last) sawAnother = true;
    last = chosen;
  }
  EXPECT_TRUE(sawAnother);
}

TEST(MotionHelpers, AnimationEndHidesTheBanner) {
  HelperWorld h;
  engine::GameObject& banner = h.object("Missionobj");
  auto& end = banner.addComponent<AnimationEnd>();
  engine::LogCapture log;
  end.AnimEnd();
  EXPECT_TRUE(log.contains("animation end"));
  EXPECT_FALSE(banner.activeSelf());
}

TEST(MotionHelpers, FullScreenIsToggledOnceOnTheFirstLaunchOnly) {
  testing_support::TempDir dir;
  // One row per launch on the same folder: the first asks for false and then true, the second
  // finds the stored key and asks for nothing.
  const std::vector<bool> expected[] = {{false, true}, {}};
  for (const std::vector<bool>& requests : expected) {
    TestWorld world;
    world.setPrefs(engine::Prefs::open(dir.path()));
    world.createObject("Display").addComponent<FullScreenController>();
    world.seconds(0.9);
    // At 0.9 s only the first of the two requests is out; the second follows by 1.2 s.
    EXPECT_EQ(engine::Display::of(world).requests().size(), requests.empty() ? 0u : 1u);
    world.seconds(0.3);
    EXPECT_EQ(engine::Display::of(world).requests(), requests);
    EXPECT_EQ(world.prefs().getInt("EnableFullScreen"), 1);
  }
}

class PadMenus : public ui_test::UiFixture {};

TEST_F(PadMenus, DpadMovesTheFocusAndAPresses) {
  engine::Button& top = button(1, {640, 300});
  engine::Button& below = button(2, {640, 420});
  world.createObject("Pad").addComponent<MenuPadNavigation>();
  // Holds the button for two frames, then gives the release a frame of its own so that the next
  // tap counts as a new press.
  auto tap = [&](engine::PadButton b) {
    world.input().setPadButton(b, true);
    frame();
    frame();
    world.input().setPadButton(b, false);
    frame();
  };
  tap(engine::PadButton::DpadDown);  // the first key only focuses
  EXPECT_NE(ui->focused(), nullptr);
  // Which button the first key focuses is left open, so the focus is put on a known one before the
  // move is checked.
  ui->setFocus(&top);
  tap(engine::PadButton::DpadDown);
  EXPECT_EQ(ui->focused(), &below);
  // Empties the journal, so the comparison below sees only what the A button causes.
  takeJournal();
  tap(engine::PadButton::A);
  EXPECT_EQ(takeJournal(), std::vector<std::string>{"Click:2"});
}

}  // namespace
