/*
 * Checks how the first scene's settings file is applied to an AdManager: which values it replaces,
 * which compiled ones stay when it is broken or absent, and that a host given on the command line
 * wins over the file's. Every case applies a file to a new AdManager in its own TestWorld, so no
 * value carries over from the case before. The command line's host is the exception, being static
 * state that its test has to clear.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/FirstSceneSettings.h"
#include "monetisation/AdManager.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "support/Program.h"
#include "support/TestWorld.h"

using testing_support::TempDir;

namespace {

// The root element is left open on purpose: each user appends its own Defaults, or nothing, and
// then the closing tag.
constexpr const char* kBase = R"(<FirstScene><Game Category="7" ApplicationId="com.example.rider"/>
  <ConfigHost url="https://cfg.example.com/lanesplit"/>
  <Rewards WelcomeGift="750" WatchAnotherVideo="120"/><Share url="https://s.example/x"/>)";

TEST(FirstSceneSettings, TheSettingsFileGivesTheSceneValuesAndABrokenOneKeepsTheCompiledOnes) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    bool ok;
    const char* host;  // expected ConfigHost; "embedded" for the data folder's
    int gift;
    int adDelay;
  };
  // A failed apply() does not undo what it has read. With Addelay="soon" it returns false and the
  // delay stays at the compiled 90, yet the host and the gift of 750 from the same file are kept.
  // Category 9 is refused, while the 7 in kBase is accepted.
  const Case cases[] = {
      {"the game's own file", testing_support::readFile(engine::dataPath("first_scene.xml")), true, "embedded", 500,
       90},
      {"another publisher's", std::string(kBase) + R"(<Defaults Addelay="30" RotationType="2_2"/></FirstScene>)", true,
       "https://cfg.example.com/lanesplit/", 750, 30},
      {"a broken default", std::string(kBase) + R"(<Defaults Addelay="soon"/></FirstScene>)", false,
       "https://cfg.example.com/lanesplit/", 750, 90},
      {"a category outside the table", R"(<FirstScene><Game Category="9" ApplicationId="x"/></FirstScene>)", false,
       "embedded", 0, 90},
      {"not XML", "<FirstScene", false, "embedded", 0, 90},
      {"no file", "", false, "embedded", 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = c.text.empty() ? (dir / "none.xml").string() : dir.write("first_scene.xml", c.text);
    testing_support::TestWorld world;
    auto& ad = world.createObject("AdManager").addComponent<AdManager>();
    engine::LogCapture log;
    EXPECT_EQ(content::FirstSceneSettings::apply(ad, path), c.ok);
    EXPECT_EQ(ad.ConfigHost, std::string(c.host) == "embedded" ? content::FirstSceneSettings::embeddedHost() : c.host);
    EXPECT_EQ(ad.WelcomeGiftReward, c.gift);
    EXPECT_EQ(ad.AdDelay, c.adDelay);
    // The error line must appear exactly when apply() returns false, so a sound file logs none.
    EXPECT_EQ(!c.ok, log.containsError("first scene settings"));
  }
  // rfind with position 0 can match at the very start only, which makes it a prefix test.
  EXPECT_EQ(content::FirstSceneSettings::embeddedHost().rfind("file://", 0), 0u);
  EXPECT_EQ(content::FirstSceneSettings::embeddedHost().back(), '/');
}

TEST(FirstSceneSettings, TheCommandLinesHostComesFirst) {
  TempDir dir;
  testing_support::TestWorld world;
  auto& ad = world.createObject("AdManager").addComponent<AdManager>();
  content::FirstSceneSettings::hostOverride = "http://127.0.0.1:9";
  content::FirstSceneSettings::apply(ad, dir.write("first_scene.xml", std::string(kBase) + "</FirstScene>"));
  // Cleared before the checks, since the static override would otherwise reach every later test in
  // this process.
  content::FirstSceneSettings::hostOverride.reset();
  // The override was given without a closing slash; one is added, as it is for a host from the
  // file.
  EXPECT_EQ(ad.ConfigHost, "http://127.0.0.1:9/");
  EXPECT_EQ(ad.Game_Category, AdManager::GameCategory::Other);
  EXPECT_EQ(ad.ApplicationId, "com.example.rider");
}

}  // namespace
