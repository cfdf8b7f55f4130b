#include <gtest/gtest.h>

#include "menus/KeyBindings.h"
#include "menus/PlayerSettings.h"
#include "menus/QuitPrompt.h"
#include "platform/audio/Audio.h"
#include "platform/render/Display.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "support/MenuFixture.h"
#include "support/Program.h"

using engine::Key;
using Action = KeyBindings::Action;

namespace {

// The menu of a program keeping its store in `dir`, with the stored settings applied as the
// runner applies them at launch.
struct Launch : menu_test::MenuWorld {
  explicit Launch(const std::filesystem::path& dir) {
    world.setPrefs(engine::Prefs::open(dir));
    PlayerSettings::apply(world);
    openMenu();
  }
  void openSettings() { click("ShowSettingsnow"); }
  void tapKey(Key key) {
    world.input().setKey(key, true);
    world.frames(1);
    world.input().setKey(key, false);
    world.frames(1);
  }
  std::string text(const engine::Ref<engine::Text>& t) const { return t ? t->text() : "<none>"; }
  // Whether a finger on the screen reaches the button bound to the operation.
  bool reachable(const std::string& operation) {
    engine::Button* b = find(operation);
    return b && b->gameObject().activeInHierarchy() && engine::UiSystem::of(world).reaches(*b);
  }
  engine::Audio& audio() { return *world.subsystem<engine::Audio>(); }
};

}  // namespace

// Everything the page sets is stored at once and in effect at the next launch, without the
// page being opened again.
TEST(SettingsPage, EverySettingSurvivesARestart) {
  testing_support::TempDir dir;
  {
    Launch first(dir.path());
    first.openSettings();
    for (const char* step : {"Volumedown", "Volumedown"}) first.click(step, 1, 0.05);  // music 80%
    first.click("Volumedown", 2, 0.05);                                                // effects 90%
    first.click("Togglevsync", std::nullopt, 0.05);
    first.click("Nextframecap", std::nullopt, 0.05);  // automatic -> 30
    first.click("Sensitivityup", std::nullopt, 0.05);
    first.click("Togglesteering", std::nullopt, 0.05);
    first.click("Togglefullscreen", std::nullopt, 0.05);
    EXPECT_EQ(first.text(Settingspage::Obj->volumeTexts[1]), "MUSIC 80%");
    EXPECT_EQ(first.text(Settingspage::Obj->frameCapText), "FRAME CAP: 30 FPS");
    // Applied at once, not only stored.
    EXPECT_FLOAT_EQ(first.audio().groupVolume(engine::Audio::Group::Music), 0.8f);
    EXPECT_FALSE(UIcontrol::IsTilt);
    EXPECT_TRUE(engine::Display::of(first.world).fullScreen());
  }
  Launch second(dir.path());
  EXPECT_FLOAT_EQ(second.audio().masterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(second.audio().groupVolume(engine::Audio::Group::Music), 0.8f);
  EXPECT_FLOAT_EQ(second.audio().groupVolume(engine::Audio::Group::Effects), 0.9f);
  const engine::Display& display = engine::Display::of(second.world);
  EXPECT_FALSE(display.vsync());
  EXPECT_EQ(display.frameCap(), 30);
  EXPECT_TRUE(display.fullScreen());
  EXPECT_FALSE(UIcontrol::IsTilt) << "the first menu of the run keeps the stored steering";
  EXPECT_FLOAT_EQ(second.world.input().tiltSensitivity(), 1.25f);
  second.openSettings();
  EXPECT_EQ(second.text(Settingspage::Obj->steeringText), "STEERING: ARROWS");
  EXPECT_EQ(second.text(Settingspage::Obj->vsyncText), "VSYNC: OFF");
  EXPECT_EQ(second.text(Settingspage::Obj->fullScreenText), "FULL SCREEN: ON");
}

// The tilt strength is a setting of tilt steering: while the arrow buttons steer it does
// nothing, so it is not shown, at this launch and the next; back on tilt it is as it was.
TEST(SettingsPage, TheTiltStrengthShowsOnlyWhileTiltSteers) {
  testing_support::TempDir dir;
  auto tiltRowShown = [](Launch& l) {
    const bool buttons = l.reachable("Sensitivityup") && l.reachable("Sensitivitydown");
    EXPECT_EQ(buttons, menu_test::MenuWorld::shown(Settingspage::Obj->sensitivityText.get()));
    return buttons;
  };
  {
    Launch first(dir.path());
    first.openSettings();
    ASSERT_EQ(first.text(Settingspage::Obj->steeringText), "STEERING: TILT");
    EXPECT_TRUE(tiltRowShown(first));
    first.click("Sensitivityup", std::nullopt, 0.05);
    EXPECT_EQ(first.text(Settingspage::Obj->sensitivityText), "TILT 125%");
    first.click("Togglesteering", std::nullopt, 0.05);
    ASSERT_EQ(first.text(Settingspage::Obj->steeringText), "STEERING: ARROWS");
    EXPECT_FALSE(tiltRowShown(first));
    first.click("Togglesteering", std::nullopt, 0.05);
    EXPECT_TRUE(tiltRowShown(first));
    EXPECT_EQ(first.text(Settingspage::Obj->sensitivityText), "TILT 125%");
    first.click("Togglesteering", std::nullopt, 0.05);
  }
  Launch second(dir.path());
  second.openSettings();
  ASSERT_EQ(second.text(Settingspage::Obj->steeringText), "STEERING: ARROWS");
  EXPECT_FALSE(tiltRowShown(second));
  EXPECT_FLOAT_EQ(second.world.input().tiltSensitivity(), 1.25f) << "hidden, not reset";
}

TEST(SettingsPage, APromptTakesTheNextKeyAndTheResetBringsTheDefaultsBack) {
  testing_support::TempDir dir;
  Launch launch(dir.path());
  launch.openSettings();
  const auto& keys = Settingspage::Obj->keyTexts;
  launch.click("Rebindkey", static_cast<int>(Action::Throttle), 0.05);
  ASSERT_TRUE(Settingspage::Obj->rebinding());
  EXPECT_TRUE(menu_test::MenuWorld::shown(Settingspage::Obj->keyPrompt));
  launch.tapKey(Key::Return);  // a menu key is not taken: the prompt still waits
  EXPECT_TRUE(Settingspage::Obj->rebinding());
  launch.tapKey(Key::A);  // steering left's key moves to the throttle
  EXPECT_FALSE(Settingspage::Obj->rebinding());
  EXPECT_FALSE(menu_test::MenuWorld::shown(Settingspage::Obj->keyPrompt));
  EXPECT_EQ(launch.text(keys[0]), "THROTTLE:  A");
  EXPECT_EQ(launch.text(keys[3]), "STEER LEFT:  LEFT");
  EXPECT_EQ(launch.prefs().getString("SettingsKeyThrottle"), "A");

  // Escape cancels the prompt and leaves the page where it is.
  launch.click("Rebindkey", static_cast<int>(Action::Brake), 0.05);
  engine::UiSystem::of(launch.world).input().navKey(engine::UiInput::NavKey::Escape);
  launch.tapKey(Key::Escape);
  EXPECT_FALSE(Settingspage::Obj->rebinding());
  EXPECT_EQ(launch.visiblePages(), launch.only("Settingspage"));
  EXPECT_EQ(launch.text(keys[1]), "BRAKE:  DOWN / S");

  launch.click("Resetkeys", std::nullopt, 0.05);
  EXPECT_EQ(KeyBindings::load(launch.prefs()), KeyBindings::defaults());
  EXPECT_EQ(launch.text(keys[0]), "THROTTLE:  UP / W");
}

TEST(SettingsPage, EscapeOnTheMainMenuAsksBeforeQuitting) {
  menu_test::MenuWorld menu;
  menu.openMenu();
  auto escape = [&] {
    engine::UiSystem::of(menu.world).input().navKey(engine::UiInput::NavKey::Escape);
    menu.world.seconds(0.2);
  };
  escape();
  ASSERT_TRUE(menu_test::MenuWorld::shown(QuitPrompt::Obj.get()));
  escape();  // Escape again: back to the menu
  EXPECT_FALSE(menu_test::MenuWorld::shown(QuitPrompt::Obj.get()));
  EXPECT_FALSE(menu.world.quitRequested());
  escape();
  menu.click("Quitgame", std::nullopt, 0.05);
  EXPECT_TRUE(menu.world.quitRequested());
}

// Stored bindings as a hand-edited or older file may hold them.
TEST(KeyBindingsStore, UnreadableEntriesFallBackAndAKeyServesOneActionOnly) {
  struct Case {
    const char* stored;  // for the throttle
    const char* brake;   // for the brake, or null
    std::vector<Key> throttle;
    std::vector<Key> brakeKeys;
  };
  const Case cases[] = {
      {"J", nullptr, {Key::J}, {Key::DownArrow, Key::S}},
      {"j,K", nullptr, {Key::J, Key::K}, {Key::DownArrow, Key::S}},
      {"", nullptr, {Key::UpArrow, Key::W}, {Key::DownArrow, Key::S}},
      {"NoSuchKey,,", nullptr, {Key::UpArrow, Key::W}, {Key::DownArrow, Key::S}},
      {"Escape", nullptr, {Key::UpArrow, Key::W}, {Key::DownArrow, Key::S}},  // never bindable
      {"J,J", nullptr, {Key::J}, {Key::DownArrow, Key::S}},
      {"S", "S,DownArrow", {Key::S}, {Key::DownArrow}},  // the earlier action keeps it
  };
  for (const Case& c : cases) {
    auto prefs = engine::Prefs::inMemory();
    prefs->setString("SettingsKeyThrottle", c.stored);
    if (c.brake) prefs->setString("SettingsKeyBrake", c.brake);
    const KeyBindings b = KeyBindings::load(*prefs);
    EXPECT_EQ(b.keys(Action::Throttle), c.throttle) << c.stored;
    EXPECT_EQ(b.keys(Action::Brake), c.brakeKeys) << c.stored;
    b.save(*prefs);
    EXPECT_EQ(KeyBindings::load(*prefs), b) << "saving and loading again changes nothing: " << c.stored;
  }
}

// Switching the screen's size (full screen on or off, a resized window) lays the pages out
// for the new size in the very next frame: every button of the main menu, the settings page
// and the quit prompt lies inside the screen, at each size in turn.
TEST(ScreenSizes, EveryButtonStaysOnScreenRightAfterASwitch) {
  menu_test::MenuWorld menu;
  menu.openMenu();
  auto& ui = engine::UiSystem::of(menu.world);
  const engine::Vec2 sizes[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {2560, 1080}, {1920, 1080}};
  auto checkEveryButton = [&](const char* page) {
    for (const engine::Vec2& size : sizes) {
      ui.setScreenSize(size);
      menu.world.frames(1);
      int seen = 0;
      menu.world.forEachComponent<engine::Button>([&](engine::Button& b) {
        // Where the frame's layout put it (what a click hits), not where it would go.
        const auto* e = b.gameObject().getComponent<engine::UiElement>();
        const engine::Vec2 a = engine::applyMatrix(e->lastMatrix(), e->lastRect().min());
        const engine::Vec2 z = engine::applyMatrix(e->lastMatrix(), e->lastRect().max());
        const engine::UiRect r{a.x, a.y, z.x - a.x, z.y - a.y};
        ++seen;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= size.x + 0.5f && r.y + r.h <= size.y + 0.5f)
            << page << " at " << size.x << "x" << size.y << ": " << b.gameObject().name() << " at " << r.x
            << "," << r.y << " " << r.w << "x" << r.h;
      });
      EXPECT_GT(seen, 3) << page;
    }
  };
  checkEveryButton("main menu");
  menu.click("ShowSettingsnow");
  checkEveryButton("settings page");
  menu.click("ShowMenunow");
  engine::UiSystem::of(menu.world).input().navKey(engine::UiInput::NavKey::Escape);
  menu.world.seconds(0.5);
  checkEveryButton("quit prompt");
}
