// The strip that tells the player progress cannot be saved, on the menu and on the results.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "menus/SaveNotice.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "raceflow/FlowFixture.h"
#include "support/MenuFixture.h"
#include "support/PrefsFolder.h"
#include "support/Program.h"

namespace {

using testing_support::TempDir;

// The text of the notice on screen; empty when no notice shows.
std::string noticeShown(const engine::World& world) {
  std::string shown;
  world.forEachComponent<SaveNotice>([&](SaveNotice& notice) {
    if (notice.Banner && notice.Banner->activeInHierarchy() && notice.Message) shown = notice.Message->text();
  });
  return shown;
}

TEST(SaveNoticeOnTheMenu, SaysWhyProgressCannotBeKeptAndStaysAwayWhenItCan) {
  struct Case {
    const char* name;
    // Makes the store the menu runs on; `held` may keep a first copy's store open meanwhile.
    std::function<std::unique_ptr<engine::Prefs>(const TempDir&, std::unique_ptr<engine::Prefs>& held)> store;
    const char* shown;
  };
  const Case cases[] = {
      {"a sound store", [](const TempDir& d, auto&) { return engine::Prefs::open(d.path()); }, ""},
      {"another copy holds the folder",
       [](const TempDir& d, auto& held) {
         held = engine::Prefs::open(d.path());
         return engine::Prefs::open(d.path());
       },
       "Progress cannot be saved: another copy of the game is running."},
      {"a damaged file was set aside",
       [](const TempDir& d, auto&) {
         std::ofstream(d.path() / "prefs.sqlite3") << "not a database at all, just words";
         return engine::Prefs::open(d.path());
       },
       "Saved progress could not be read; it was set aside and a fresh start made."},
      {"no data folder", [](const TempDir&, auto&) { return engine::Prefs::open({}); },
       "Progress cannot be saved: the data folder cannot be used."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::unique_ptr<engine::Prefs> held;
    menu_test::MenuWorld m;
    m.world.setPrefs(c.store(dir, held));
    m.openMenu();
    EXPECT_EQ(noticeShown(m.world), c.shown);
    // It stays over the pages the player moves to.
    m.click("ShowUpgradenow");
    EXPECT_EQ(noticeShown(m.world), c.shown);
  }
}

TEST(SaveNoticeOnTheResults, AppearsWhenThePayoutCannotBeWrittenAndGoesOnceWritesWork) {
  TempDir dir;
  testing_support::FlowRide r(engine::Prefs::open(dir.path()));
  r.store().setInt(Upgradepage::Totalcash, 100);
  UIcontrol& ui = r.startRide();
  r.seconds(8.0);
  EXPECT_EQ(noticeShown(r.world), "");
  // Another program holds the file as the ride ends.
  prefs_testing::HeldFile other(dir.path() / "prefs.sqlite3");
  ASSERT_TRUE(other.held());
  Gamecontrol::Collectedcoins = 12;  // coins taken on the way
  // The player leaves the ride from the pause menu, which pays and shows the results.
  ASSERT_TRUE(r.click("Showpauseset"));
  r.seconds(0.1);
  ASSERT_TRUE(r.click("Homeclicked"));
  r.seconds(0.1);
  ASSERT_TRUE(testing_support::FlowRide::shown(ui.Levelcompleteset));
  EXPECT_EQ(noticeShown(r.world), "Progress cannot be saved: another program holds the data file.");
  other.release();
  r.store().setInt("showHelp", 0);  // the next write that works
  r.seconds(0.1);
  EXPECT_EQ(noticeShown(r.world), "");
  EXPECT_EQ(r.wallet(), 112);  // kept in memory through the failure
}

}  // namespace
