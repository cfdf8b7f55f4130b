/*
 * Walks the menu by clicking buttons through the operations they are bound to, then compares the
 * visible pages with the one page expected. The ride choice lives in static flags on `Menupage`
 * and in `UIcontrol::Missionnumber`; they outlast a page and a scene change, which is how the menu
 * knows where to reopen after a ride. Several tests therefore dirty those flags on purpose before
 * making a new choice. Others cover taps during page changes, the player's name, sound and the
 * pulsing buttons. Clicks and waits must leave enough game time for a page change to end before
 * the pages are compared.
 */
#include <string>

#include "menus/Profilepage.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "support/MenuFixture.h"

namespace {

using menu_test::MenuFixture;
using menu_test::MenuWorld;

// A snapshot of the static ride flags, so that a test can compare them all at once. The defaulted
// `==` compares member by member.
struct Flags {
  bool missionmode, fromChallenges, fromDayNight, multiplayer, night, twoWay;
  bool operator==(const Flags&) const = default;
};
Flags flags() {
  // The order must match the members of `Flags`: they are all `bool`, so a swapped pair would
  // compile and compare the wrong flags.
  return {Menupage::Missionmode, Menupage::IsFromChallengespage, Menupage::IsFromDayNightmodepage,
          Menupage::IsMultiplayer, Menupage::Nightmode, Menupage::Checkistwoway};
}

class MenuPages : public MenuFixture {};

TEST_F(MenuPages, FirstMenuOfTheRunShowsOnlyTheMainMenuAndMakesTheKeys) {
  openMenu();
  EXPECT_EQ(visiblePages(), only("Menupage"));
  EXPECT_TRUE(Menupage::Isstarted);
  EXPECT_TRUE(UIcontrol::IsTilt);
  EXPECT_EQ(prefs().getString("Carsunlocked"), "100000000000000");
  EXPECT_EQ(prefs().getInt("CarsTotalchallengesunlocked"), 1);
  // The name gets no default, and its absence is what brings up the name page before a race.
  EXPECT_FALSE(prefs().hasKey("CarsUsername"));
  EXPECT_FALSE(shown(Menupage::Obj->Loadingset));
  world.seconds(2.0);
  EXPECT_FALSE(shown(Menupage::Obj->Fadeobj));
}

TEST(MenuPageGraph, EachButtonOpensItsPage) {
  struct Case {
    std::vector<std::pair<const char*, std::optional<int>>> clicks;
    const char* expected;
  };
  const Case cases[] = {
      {{{"ShowModesNow", {}}}, "Modeselectionpage"},
      {{{"ShowModesNow", {}}, {"ShowMenunow", {}}}, "Menupage"},
      {{{"ShowModesNow", {}}, {"ShowDayNightmodeselection", {}}}, "Daynightmodeselection"},
      {{{"ShowModesNow", {}}, {"ShowDayNightmodeselection", {}}, {"Showmodespage", {}}}, "Modeselectionpage"},
      {{{"ShowModesNow", {}}, {"ShowChallengeselection", {}}}, "Missionselectionpage"},
      {{{"ShowModesNow", {}}, {"ShowChallengeselection", {}}, {"ShowMenunow", {}}}, "Menupage"},
      {{{"ShowModesNow", {}}, {"ShowChallengeselection", {}}, {"Showmodenow", {}}}, "Modeselectionpage"},
      {{{"ShowModesNow", {}}, {"ShowChallengeselection", {}}, {"Challengeclicked", 0}}, "Upgradepage"},
      {{{"ShowModesNow", {}}, {"Multiplayerbuttonclick", {}}}, "Upgradepage"},
      {{{"ShowSettingsnow", {}}}, "Settingspage"},
      {{{"ShowSettingsnow", {}}, {"ShowMenunow", {}}}, "Menupage"},
      {{{"ShowModesNow", {}}, {"ShowSettingsnow", {}}}, "Settingspage"},
      {{{"ShowUpgradenow", {}}}, "Upgradepage"},
      {{{"ShowChallengespage", {}}}, "Missionselectionpage"},
      {{{"ShowDayNightmodepage", {}}}, "Daynightmodeselection"},
      {{{"ShowUpgradenow", {}}, {"ShowStorenow", {}}}, "Storepage"},
  };
  for (const Case& c : cases) {
    MenuWorld m;
    m.openMenu();
    std::string path;
    for (const auto& [operation, argument] : c.clicks) {
      // The path is collected only to name the failing route in the message.
      path += std::string(operation) + " ";
      m.click(operation, argument);
    }
    // Exactly one page is showing, whichever page the button sat on.
    EXPECT_EQ(m.visiblePages(), m.only(c.expected)) << path;
  }
}

TEST(MenuModeFlags, EachChoiceSetsItsFlagsAndForgetsTheLastOne) {
  struct Case {
    const char* page;  // the operation that opens the choice's page from the mode page
    const char* operation;
    std::optional<int> argument;
    Flags expected;
    int missionnumber;
  };
  // For free rides the argument is day (0) or night (1), and the mission number stays 0. For
  // missions it is a zero-based index, and the mission itself decides whether the road is two-way.
  const Case cases[] = {
      {"ShowDayNightmodeselection", "Onewayclicked", 0, {false, false, true, false, false, false}, 0},
      {"ShowDayNightmodeselection", "Onewayclicked", 1, {false, false, true, false, true, false}, 0},
      {"ShowDayNightmodeselection", "Twowayclicked", 0, {false, false, true, false, false, true}, 0},
      {"ShowDayNightmodeselection", "Twowayclicked", 1, {false, false, true, false, true, true}, 0},
      {"ShowChallengeselection", "Challengeclicked", 5, {true, true, false, false, false, true}, 5},   // mission 6
      {"ShowChallengeselection", "Challengeclicked", 4, {true, true, false, false, false, false}, 4},  // mission 5
  };
  for (const Case& c : cases) {
    MenuWorld m;
    // Six open missions cover indices 0 to 5, so both mission cases below are unlocked.
    m.prefs().setInt("CarsTotalchallengesunlocked", 6);
    m.openMenu();
    // A race chosen first leaves its flags behind; the next choice must not inherit them.
    m.click("ShowModesNow");
    m.click("Multiplayerbuttonclick");
    EXPECT_TRUE(Menupage::IsMultiplayer);
    // Set by hand so that the daytime cases, which expect `night` to be false, show that a choice
    // clears the flag and does not merely leave it alone.
    Menupage::Nightmode = true;
    m.click("ShowMenunow");
    m.click("ShowModesNow");
    m.click(c.page);
    m.click(c.operation, c.argument);
    EXPECT_EQ(flags(), c.expected) << c.operation << " " << c.argument.value_or(-1);
    EXPECT_EQ(UIcontrol::Missionnumber, c.missionnumber);
    EXPECT_EQ(m.visiblePages(), m.only("Upgradepage"));
  }
}

TEST(MenuModeFlags, ALockedMissionChangesNoFlagAndAsksTheStore) {
  MenuWorld m;
  m.openMenu();
  m.click("ShowModesNow");
  m.click("ShowDayNightmodeselection");
  m.click("Twowayclicked", 1);
  m.click("Backbuttonclicked");
  m.click("Showmodespage");
  m.click("ShowChallengeselection");
  Menupage::IsFromDayNightmodepage = true;  // as a free ride left them
  Menupage::Nightmode = true;
  // Taken after the flags are set by hand, so a handler that cleared them before checking the lock
  // would be caught.
  const Flags before = flags();
  // The click below carries index 3, so a mission number still at 0 proves that it was not stored.
  UIcontrol::Missionnumber = 0;
  engine::LogCapture log;
  m.click("Challengeclicked", 3);  // mission 4, with only mission 1 open
  EXPECT_EQ(flags(), before);
  EXPECT_EQ(UIcontrol::Missionnumber, 0);
  EXPECT_TRUE(log.contains("BuyItem 2 one-time"));  // the all-missions product
  EXPECT_EQ(m.visiblePages(), m.only("Missionselectionpage"));
}

TEST(MenuModeFlags, MenuShortcutsClearTheRaceFlags) {
  MenuWorld m;
  m.openMenu();
  m.click("ShowModesNow");
  m.click("Multiplayerbuttonclick");
  m.click("ShowMenunow");
  m.click("ShowChallengespage");
  m.click("Challengeclicked", 0);
  EXPECT_FALSE(Menupage::IsMultiplayer);
  // So the garage's back button opens the mission page and nothing else.
  m.click("Backbuttonclicked");
  EXPECT_EQ(m.visiblePages(), m.only("Missionselectionpage"));
}

// With 7 missions open, locks 0 to 6 are hidden, 7 to 14 are shown and the bar stands at 7/15,
// about 0.47. The count can reach 16, one more than there are missions, so the bar's value is
// capped at 1.
TEST_F(MenuPages, MissionPageShowsTheOpenMissionsAndTheBarAtTheNewest) {
  for (const int open : {1, 7, 16}) {
    MenuWorld m;
    m.prefs().setInt("CarsTotalchallengesunlocked", open);
    m.openMenu();
    m.click("ShowChallengespage");
    auto& page = *Missionselectionpage::Obj;
    ASSERT_EQ(page.Totallocks.size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(m.shown(page.Totallocks[static_cast<std::size_t>(i)]), i >= open) << open << " " << i;
    EXPECT_FLOAT_EQ(page._scrollrectref->value(), std::min(1.0f, static_cast<float>(open) / 15.0f));
    EXPECT_EQ(m.shown(page.Unlockallchallenges), open <= 14);
  }
}

TEST_F(MenuPages, MissionStripFollowsTheKeyboardFocus) {
  prefs().setInt("CarsTotalchallengesunlocked", 16);
  openMenu();
  click("ShowChallengespage");
  auto& ui = engine::UiSystem::of(world);
  auto& page = *Missionselectionpage::Obj;
  auto card = [&](int i) { return find("Challengeclicked", i); };
  EXPECT_FLOAT_EQ(page._scrollrectref->value(), 1.0f);  // every mission open: the bar at the end
  // Every card the focus reaches ends up wholly on screen.
  for (int i : {0, 14, 13, 6, 2}) {
    ui.setFocus(card(i));
    // The strip needs frames to move before the card's screen rectangle is worth reading.
    world.frames(2);
    const engine::UiRect on = card(i)->gameObject().getComponent<engine::UiElement>()->screenRect();
    EXPECT_GE(on.x, 0.0f) << i;
    EXPECT_LE(on.x + on.w, ui.screenSize().x) << i;
  }
}

TEST(MenuReturn, AfterARideTheMenuReopensWhereTheRideWasChosen) {
  struct Case {
    const char* page;
    const char* choice;
    std::optional<int> argument;
    const char* expected;
  };
  const Case cases[] = {
      {"ShowChallengeselection", "Challengeclicked", 0, "Missionselectionpage"},
      {"ShowDayNightmodeselection", "Onewayclicked", 1, "Daynightmodeselection"},
      {"Multiplayerbuttonclick", nullptr, {}, "Upgradepage"},
  };
  for (const Case& c : cases) {
    MenuWorld m;
    m.prefs().setString("CarsUsername", "Rider");
    m.openMenu();
    m.click("ShowModesNow");
    m.click(c.page);
    if (c.choice) m.click(c.choice, c.argument);
    // Sixteen seconds outlast the longest race search of 15 as well as the 6-second load of the
    // other rides.
    m.click("Playbuttonclicked", std::nullopt, 16.0);
    ASSERT_EQ(m.world.scene().name, "Ingame");
    // The mission was won: the ride opened the next one, then its results led back.
    if (c.argument == 0) m.prefs().setInt("CarsTotalchallengesunlocked", 2);
    // Loads the menu again in the same world, so the static flags left by the choice are what pick
    // the page.
    m.openMenu();
    m.world.seconds(1.1);
    EXPECT_EQ(m.visiblePages(), m.only(c.expected)) << c.expected;
    // Only the mission case has argument 0; an empty optional compares unequal to 0, so the race
    // case skips this.
    if (c.argument == 0) {
      auto& page = *Missionselectionpage::Obj;
      EXPECT_FALSE(m.shown(page.Totallocks[0]));
      EXPECT_FALSE(m.shown(page.Totallocks[1]));  // just opened
      EXPECT_TRUE(m.shown(page.Totallocks[2]));
    }
  }
}

// A finger on the button's middle, delivered to the UI as the window delivers a tap.
void tapOn(MenuWorld& m, const engine::Button& button) {
  const auto* element = button.gameObject().getComponent<engine::UiElement>();
  ASSERT_NE(element, nullptr);
  // The centre is in the element's own coordinates, and its last matrix takes it to the screen.
  // The tap therefore lands where the button was last placed, even while its page is moving.
  engine::UiSystem::of(m.world).input().tap(engine::applyMatrix(element->lastMatrix(), element->lastRect().centre()));
  m.world.frames(1);
}

// Back from a ride the menu hands over to the page the ride was chosen from; a tap on the
// leaving main menu (or on a page leaving above the next one) opens nothing more.
TEST(MenuReturn, ATapOnALeavingPageOpensNoSecondPage) {
  struct Case {
    bool fromDayNight;  // else from the mission page
    double after;       // seconds after the menu opens
    const char* tapped;
    const char* expected;
  };
  const Case cases[] = {
      {true, 0.2, "ShowModesNow", "Daynightmodeselection"},
      {true, 0.7, "ShowModesNow", "Daynightmodeselection"},
      {true, 0.3, "ShowSettingsnow", "Daynightmodeselection"},
      {true, 0.3, "ShowUpgradenow", "Daynightmodeselection"},
      {false, 0.4, "ShowDayNightmodepage", "Missionselectionpage"},
      {false, 0.8, "ShowModesNow", "Missionselectionpage"},
  };
  for (const Case& c : cases) {
    MenuWorld m;
    // Sets up the state a finished ride leaves behind without riding: the menu has already been
    // started once, and one flag names the page to return to.
    Menupage::Isstarted = true;
    (c.fromDayNight ? Menupage::IsFromDayNightmodepage : Menupage::IsFromChallengespage) = true;
    // A ride from the mission page also leaves mission mode on, so the pair is set together.
    if (!c.fromDayNight) Menupage::Missionmode = true;
    ASSERT_TRUE(m.world.loadSceneNow("Menu"));
    m.world.seconds(c.after);
    engine::Button* button = nullptr;
    m.world.forEachComponent<engine::Button>([&](engine::Button& b) {
      // Limits the search to buttons under the main menu, since another page may hold a button
      // with the same operation.
      if (!button && b.isBoundTo(c.tapped, std::nullopt) && b.gameObject().activeInHierarchy() &&
          b.gameObject().transform().isChildOf(Menupage::Obj->transform()))
        button = &b;
    });
    ASSERT_NE(button, nullptr) << c.tapped;
    tapOn(m, *button);
    // Long enough for a wrongly opened second page to arrive and show up in the comparison.
    m.world.seconds(2.0);
    EXPECT_EQ(m.visiblePages(), m.only(c.expected)) << c.tapped << " at " << c.after;
  }
}

// The day-and-night page is drawn above the mode page: while it leaves for it, a tap on one of
// its choices reaches the arriving page, never the leaving one (which would open the garage too).
TEST(MenuReturn, ATapOnAPageLeavingAboveTheNextReachesOnlyTheNext) {
  MenuWorld m;
  m.openMenu();
  m.click("ShowModesNow");
  m.click("ShowDayNightmodeselection");
  // Looked up while its page is fully open, because the tap later has to land on this very button.
  engine::Button* choice = m.find("Onewayclicked", 0);
  ASSERT_NE(choice, nullptr);
  // Clicks the button directly and then runs just 0.7 seconds, so the test stops in the middle of
  // the page change.
  m.find("Showmodespage")->click();
  m.world.seconds(0.7);
  // If the page had already gone, the tap would prove nothing.
  ASSERT_TRUE(m.shown(choice->gameObject()));
  tapOn(m, *choice);
  m.world.seconds(2.0);
  // Only the number of pages is checked, since the tap may open something from the arriving page,
  // depending on what lies under that point.
  EXPECT_EQ(m.visiblePages().size(), 1u);
  // Taking the one-way choice would have set this flag, so false means that the leaving page did
  // not get the tap.
  EXPECT_FALSE(Menupage::IsFromDayNightmodepage);
}

TEST(MenuName, FourCharactersAtLeast) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  // The escaped bytes are one accented letter in UTF-8. The last name is four bytes but three
  // characters and must be refused, so the length has to be counted in characters; with "!" added
  // it has four and passes.
  for (const Case c : {Case{"", false}, Case{"Abe", false}, Case{"Abel", true}, Case{"Zo\xC3\xAB!", true},
                       Case{"Zo\xC3\xAB", false}}) {
    MenuWorld m;
    m.openMenu();
    m.click("ShowModesNow");
    m.click("Multiplayerbuttonclick");
    auto* profile = m.world.findComponent<Profilepage>();
    ASSERT_NE(profile, nullptr) << "the name page shows before the first race";
    EXPECT_FALSE(m.shown(profile->Validationtext));
    m.click("Selecteduserpic", 3, 0.05);
    profile->Inputfieldref->setText(c.typed);
    engine::LogCapture log;
    m.click("Continuebuttonclicked", std::nullopt, 0.05);
    EXPECT_EQ(m.prefs().hasKey("CarsUsername"), c.accepted) << c.typed;
    EXPECT_EQ(m.shown(profile), !c.accepted) << c.typed;
    EXPECT_EQ(m.shown(profile->Validationtext), !c.accepted) << c.typed;
    EXPECT_EQ(log.contains("Name should contain more than 3 letters"), !c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(m.prefs().getString("CarsUsername"), c.typed);
    }
    // The picture is stored when it is picked, so it stays even if the name is refused.
    EXPECT_EQ(m.prefs().getInt("CarsSelecteduserpicindex"), 3);
  }
}

TEST_F(MenuPages, NamePageIsSkippedWhenANameIsStored) {
  prefs().setString("CarsUsername", "Rider");
  openMenu();
  click("ShowModesNow");
  click("Multiplayerbuttonclick");
  EXPECT_EQ(world.findComponent<Profilepage>(), nullptr);
  EXPECT_NE(find("Playbuttonclicked"), nullptr);
}

TEST_F(MenuPages, SoundOffLastsIntoTheRideUntilTurnedOn) {
  openMenu();
  auto* audio = world.subsystem<engine::Audio>();
  ASSERT_NE(audio, nullptr);
  click("ShowSettingsnow");
  EXPECT_NE(find("Soundofffunc"), nullptr);
  // The page offers just the switch that applies, so which of the two can be found tells the sound
  // state.
  EXPECT_EQ(find("Soundonfunc"), nullptr);
  click("Soundofffunc", std::nullopt, 0.05);
  EXPECT_TRUE(Settingspage::IsMute);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);
  EXPECT_NE(find("Soundonfunc"), nullptr);
  click("ShowMenunow");
  click("ShowDayNightmodepage");
  click("Onewayclicked", 0);
  // The free ride loads after 6 seconds, so 7 are enough to be inside it.
  click("Playbuttonclicked", std::nullopt, 7.0);
  ASSERT_EQ(world.scene().name, "Ingame");
  // Lets the ride run for a second, so a volume reset while it starts would show up below.
  world.seconds(1.0);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);
  openMenu();  // back from the ride, to the free-ride page
  world.seconds(1.1);
  click("Showmodespage");
  click("ShowMenunow");
  click("ShowSettingsnow");
  EXPECT_NE(find("Soundonfunc"), nullptr) << "the page remembers the sound is off";
  click("Soundonfunc", std::nullopt, 0.05);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
}

}  // namespace

// A pulsing button swells by the same factor however often its page is shown again: each
// showing starts one pulse from the button's resting size.
TEST(MenuPulse, APulsingButtonKeepsItsSizeOverManyShowings) {
  struct Case {
    const char* pulsing;  // the pulsing button's operation
    const char* away;     // leaves its page
    const char* back;     // shows it again
    float swell;
  };
  const Case cases[] = {{"ShowModesNow", "ShowModesNow", "ShowMenunow", 1.06f},
                        {"Playbuttonclicked", "ShowMenunow", "ShowUpgradenow", 1.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pulsing);
    MenuWorld m;
    m.openMenu();
    m.prefs().setString("CarsUsername", "Rider");  // no name page over the garage
    if (std::string(c.pulsing) == "Playbuttonclicked") m.click("ShowUpgradenow");
    // If every showing began from the swollen size, the factors would multiply: 1.06 twelve times
    // over is about 2.01, far above the limit. Repeating makes even a small drift visible.
    for (int showing = 0; showing < 12; ++showing) {
      m.click(c.away);
      m.click(c.back);
      engine::Button* b = m.find(c.pulsing);
      ASSERT_NE(b, nullptr);
      float largest = 0.0f;
      // The peak falls somewhere inside the pulse, so the scale is sampled on each frame and the
      // largest value is kept.
      for (int frame = 0; frame < 180; ++frame) {
        m.world.frames(1);
        largest = std::max(largest, b->transform().localScale().x);
      }
      EXPECT_LE(largest, c.swell + 1e-3f) << "showing " << showing + 1;
    }
  }
}
