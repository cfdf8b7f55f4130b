/*
 * Sends pointer, touch and key input to a small UI tree and compares the recorder's journal, an
 * ordered list of operation calls, with what should have run. Tests build the tree, feed input and
 * run a frame before they read the journal, focus or tints. The pointer cases share one
 * press-and-release body and differ in how they change the tree first. Later tests add overlays,
 * scene loads and pages with a FocusScope, which decide what the input can reach.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"

namespace {

using engine::Vec2;
using Strings = std::vector<std::string>;
using NavKey = engine::UiInput::NavKey;

// Button 1 sits at (300, 200), 100 x 50 units; a second button is far away at (900, 500).
struct PointerCase {
  const char* name;
  // Runs after both buttons exist, so what it adds to the canvas is drawn over them; null leaves
  // the tree as built.
  std::function<void(ui_test::UiFixture&, engine::Button&)> setUp;
  Vec2 down, up;
  Strings expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PointerCase; failures then show the case name instead of raw bytes.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class ButtonPointer : public ui_test::UiFixture, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(ButtonPointer, PressReleaseAndClickReachTheBoundOperations) {
  const PointerCase& c = GetParam();
  engine::Button& b = button(1, {300, 200});
  button(2, {900, 500});
  if (c.setUp) c.setUp(*this, b);
  frame();
  input().pointerDown(engine::UiInput::kMouse, c.down);
  input().pointerUp(engine::UiInput::kMouse, c.up);
  frame();
  EXPECT_EQ(journal, c.expected);
}

// The button covers x 250 to 350 and y 175 to 225, so kEdge lies one unit inside its corner and
// kOutside 70 units past its right side.
const Vec2 kInside{310, 210};
const Vec2 kEdge{349, 224};
const Vec2 kOutside{420, 200};

// The points of the last two cases follow from the changed shape. Scaled by 2, the button covers x
// 200 to 400 and y 150 to 250, which takes in (390, 240). Turned by 90 degrees it is 50 wide and
// 100 high, so y 240 and 160 are inside, though both miss the unturned button.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPointer,
    ::testing::Values(
        PointerCase{"InsideThenInside", nullptr, kInside, kEdge, {"Down:1", "Up:1", "Click:1"}},
        PointerCase{"InsideThenOutside", nullptr, kInside, kOutside, {"Down:1", "Up:1"}},
        PointerCase{"ReleasedOnAnotherButton", nullptr, kInside, {900, 500}, {"Down:1", "Up:1"}},
        PointerCase{"OutsideThenInside", nullptr, kOutside, kInside, {}},
        PointerCase{"NotInteractable", [](auto&, engine::Button& b) { b.setInteractable(false); }, kInside, kInside,
                    {}},
        PointerCase{"Hidden", [](auto&, engine::Button& b) { b.gameObject().setActive(false); }, kInside, kInside,
                    {}},
        PointerCase{"HiddenParent",
                    [](ui_test::UiFixture& f, engine::Button& b) {
                      // Just the page is switched off; the button keeps its own active flag and
                      // must be out of reach through its parent.
                      engine::GameObject& page = f.world.createObject("page", &f.canvasObject->transform());
                      b.transform().setParent(&page.transform(), false);
                      page.setActive(false);
                    },
                    kInside, kInside, {}},
        PointerCase{"CoveredByAnImageDrawnLater",
                    [](ui_test::UiFixture& f, engine::Button&) { f.box("cover", {300, 200}, {40, 40}); }, kInside,
                    kInside, {}},
        PointerCase{"OnAChildImageOfTheButton",
                    [](ui_test::UiFixture& f, engine::Button& b) { f.box("icon", {50, 25}, {20, 20}, &b.gameObject()); },
                    {300, 200}, {300, 200}, {"Down:1", "Up:1", "Click:1"}},
        PointerCase{"UnderATextDrawnLater",
                    [](ui_test::UiFixture& f, engine::Button&) {
                      // Stretched over the canvas and drawn last, yet the press goes through: text
                      // does not catch the pointer, while the image in the cover case does.
                      engine::GameObject& label = f.world.createObject("label", &f.canvasObject->transform());
                      engine::UiElement::of(label).stretch();
                      label.addComponent<engine::Text>().setText("over everything");
                    },
                    kInside, kInside, {"Down:1", "Up:1", "Click:1"}},
        PointerCase{"BelowAModalOverlayThatShowsAPopUp",
                    [](ui_test::UiFixture& f, engine::Button&) {
                      // The pop-up spans x 800 to 1000, far from the press, so it is the modal
                      // canvas that blocks and not an overlap. With nothing on it, as in the next
                      // case, the overlay blocks nothing.
                      f.box("pop-up", {900, 500}, {200, 100}, &f.overlay());
                    },
                    kInside, kInside, {}},
        PointerCase{"BelowAnEmptyModalOverlay", [](ui_test::UiFixture& f, engine::Button&) { f.overlay(); }, kInside,
                    kInside, {"Down:1", "Up:1", "Click:1"}},
        PointerCase{"GrownByItsTransformScale",
                    [](auto&, engine::Button& b) { b.transform().setLocalScale({2, 2, 1}); }, kInside, {390, 240},
                    {"Down:1", "Up:1", "Click:1"}},
        PointerCase{"TurnedByItsTransformRotation",
                    [](auto&, engine::Button& b) { b.transform().setLocalEulerAngles({0, 0, 90}); }, {300, 240},
                    {300, 160}, {"Down:1", "Up:1", "Click:1"}}),
    [](const auto& info) { return std::string(info.param.name); });

using ButtonInput = ui_test::UiFixture;

TEST_F(ButtonInput, ControlsOnTheOverlayStillWork) {
  button(1, {300, 200});
  button(7, {300, 200}, {100, 50}, &overlay());
  frame();
  input().tap({300, 200});
  frame();
  EXPECT_EQ(journal, (Strings{"Down:7", "Up:7", "Click:7"}));
}

TEST_F(ButtonInput, OverlayLayerOutlivesSceneLoadsAndBlocksWhileItShowsAPopUp) {
  world.registerScene("Menu", 1, [](engine::World&) {});
  world.registerScene("Ingame", 2, [this](engine::World& w) {
    engine::GameObject& c = w.createObject("ride canvas");
    c.addComponent<engine::Canvas>();
    button(3, {300, 200}, {100, 50}, &c);
  });
  // The button built by the Ingame scene binds to this recorder, so it has to be marked before the
  // first load.
  recorder->gameObject().setSurvivesSceneLoads(true);
  ASSERT_TRUE(world.loadSceneNow("Menu"));
  engine::GameObject& layer = ui->overlayLayer();
  engine::GameObject& popup = box("ad", {640, 360}, {1280, 720}, &layer);
  // With its pop-up hidden the layer lets the first tap through to button 3; shown, the pop-up
  // fills 1280 x 720 and the second tap adds nothing.
  popup.setActive(false);
  ASSERT_TRUE(world.loadSceneNow("Ingame"));
  ASSERT_EQ(&ui->overlayLayer(), &layer);
  EXPECT_FALSE(layer.destroyed());
  input().tap({300, 200});
  frame();
  popup.setActive(true);
  input().tap({300, 200});
  frame();
  EXPECT_EQ(journal, (Strings{"Down:3", "Up:3", "Click:3"}));
}

TEST_F(ButtonInput, PointerPositionsScaleWithTheScreen) {
  ui->setScreenSize({1920, 1080});
  button(1, {300, 200});
  frame();
  input().tap({300, 200});  // (200, 133) units: outside
  input().tap({450, 300});  // the button's centre
  frame();
  EXPECT_EQ(journal, (Strings{"Down:1", "Up:1", "Click:1"}));
}

TEST_F(ButtonInput, EachFingerHoldsItsOwnButton) {
  engine::Button& left = button(1, {200, 600});
  engine::Button& gas = button(2, {1100, 600});
  frame();
  input().pointerDown(engine::UiInput::kFirstTouch, {200, 600});
  input().pointerDown(engine::UiInput::kFirstTouch + 1, {1100, 600});
  frame();
  EXPECT_TRUE(left.pressed());
  EXPECT_TRUE(gas.pressed());
  input().pointerUp(engine::UiInput::kFirstTouch, {200, 600});
  frame();
  // Two presses but one release: lifting the first finger must not end the second one's hold.
  EXPECT_EQ(takeJournal(), (Strings{"Down:1", "Down:2", "Up:1", "Click:1"}));
  EXPECT_FALSE(left.pressed());
  EXPECT_TRUE(gas.pressed());
}

TEST_F(ButtonInput, PressAndReleaseInOneFrameStillClicks) {
  button(1, {300, 200});
  // No frame runs between press and release, so both events have to be kept in order; reading just
  // the latest pointer state would miss the press.
  input().tap({300, 200});
  frame();
  EXPECT_EQ(journal, (Strings{"Down:1", "Up:1", "Click:1"}));
}

TEST_F(ButtonInput, StateShowsAsTintOnItsImage) {
  engine::Button& b = button(1, {300, 200});
  engine::Image& image = *b.gameObject().getComponent<engine::Image>();
  const auto& tints = b.tints();
  frame();
  EXPECT_EQ(image.drawColour(), tints.normal);
  input().pointerDown(engine::UiInput::kMouse, {300, 200});
  frame();
  EXPECT_EQ(image.drawColour(), tints.pressed);
  input().pointerUp(engine::UiInput::kMouse, {300, 200});
  input().navKey(NavKey::Tab);
  frame();
  EXPECT_EQ(image.drawColour(), tints.highlighted);
  // The button was highlighted a frame ago; disabled has to win over that.
  b.setInteractable(false);
  frame();
  EXPECT_EQ(image.drawColour(), tints.disabled);
}

// --- keyboard ---

class ButtonKeyboard : public ui_test::UiFixture {
 protected:
  // Sends one key per frame, so focus and journal can be checked straight after each call.
  void key(NavKey k, bool shift = false) {
    input().navKey(k, shift);
    frame();
  }
  // Gives 0 when no button has the focus and -1 when its click carries no argument, so ids in
  // these tests start at 1. The focused button needs a Click binding, which button() sets.
  int focusedId() const {
    auto* b = dynamic_cast<engine::Button*>(ui->focused());
    return b ? b->binding(engine::Button::Event::Click)->argument.value_or(-1) : 0;
  }
};

TEST_F(ButtonKeyboard, TabStepsThroughUsableButtonsAndReturnClicks) {
  button(1, {100, 100});
  button(2, {300, 100}).setInteractable(false);
  button(3, {500, 100}).gameObject().setActive(false);
  button(4, {700, 100});
  frame();
  key(NavKey::Return);  // nothing focused yet: only focuses
  EXPECT_EQ(focusedId(), 1);
  EXPECT_TRUE(journal.empty());
  // Buttons 2 and 3 are skipped, so Tab goes 1, 4, 1 and Shift+Tab wraps from 1 back to 4. Return
  // then records a click without Down or Up.
  key(NavKey::Tab);
  EXPECT_EQ(focusedId(), 4);
  key(NavKey::Tab);
  EXPECT_EQ(focusedId(), 1);
  key(NavKey::Tab, true);
  EXPECT_EQ(focusedId(), 4);
  key(NavKey::Return);
  EXPECT_EQ(journal, (Strings{"Click:4"}));
}

TEST_F(ButtonKeyboard, ArrowsMoveToTheNearestButtonThatWay) {
  button(1, {100, 100});
  button(2, {400, 110});
  button(3, {100, 400});
  button(4, {400, 400});
  frame();
  key(NavKey::Tab);
  EXPECT_EQ(focusedId(), 1);
  // Seen from button 1, button 2 is 10 units lower and button 4 is 300 lower, so 2 wins. At the
  // end button 1 is straight above button 3, which does not count as left.
  key(NavKey::Right);
  EXPECT_EQ(focusedId(), 2);
  key(NavKey::Down);
  EXPECT_EQ(focusedId(), 4);
  key(NavKey::Left);
  EXPECT_EQ(focusedId(), 3);
  key(NavKey::Left);  // nothing further left: stays
  EXPECT_EQ(focusedId(), 3);
}

TEST_F(ButtonKeyboard, FocusStaysInTheTopPageAndEscapeGoesBack) {
  engine::GameObject& menu = world.createObject("menu", &canvasObject->transform());
  menu.addComponent<engine::FocusScope>().bindBack(*recorder, "Back", 10);
  button(1, {100, 100}, {100, 50}, &menu);
  button(2, {300, 100}, {100, 50}, &menu);
  engine::GameObject& hud = world.createObject("outside any page", &canvasObject->transform());
  button(3, {500, 100}, {100, 50}, &hud);
  frame();
  key(NavKey::Tab);
  key(NavKey::Tab);
  key(NavKey::Tab);
  EXPECT_EQ(focusedId(), 1);  // 1, 2, then back to 1: never 3

  engine::GameObject& layer = overlay();
  engine::GameObject& popup = box("pop-up", {640, 360}, {400, 300}, &layer);
  popup.addComponent<engine::FocusScope>().bindBack(*recorder, "Back", 20);
  button(5, {640, 400}, {100, 50}, &popup);
  frame();
  key(NavKey::Tab);
  EXPECT_EQ(focusedId(), 5);
  // Escape calls one scope's operation: the pop-up's while it shows, the menu's once it is hidden.
  key(NavKey::Escape);
  popup.setActive(false);
  frame();
  key(NavKey::Escape);
  EXPECT_EQ(journal, (Strings{"Back:20", "Back:10"}));
}

// Two pages, the later one drawn over the earlier; the later one is shut while it leaves.
TEST_F(ButtonKeyboard, AShutPageLetsTouchesThroughAndTakesNoKeys) {
  engine::GameObject& below = world.createObject("arriving page", &canvasObject->transform());
  below.addComponent<engine::FocusScope>().bindBack(*recorder, "Back", 10);
  button(1, {300, 200}, {100, 50}, &below);
  engine::GameObject& above = world.createObject("leaving page", &canvasObject->transform());
  auto& leaving = above.addComponent<engine::FocusScope>();
  leaving.bindBack(*recorder, "Back", 20);
  engine::Button& over = button(2, {300, 200}, {100, 50}, &above);
  frame();
  // The focus is put on the upper button first, so that shutting its page has a focus to drop.
  ui->setFocus(&over);
  // The page stays active and in place, so the tap falls within both buttons and must pass to the
  // lower one.
  leaving.setTakesInput(false);
  input().tap({310, 210});
  key(NavKey::Return);  // the focus left with the page: Return only focuses the first control
  key(NavKey::Return);
  key(NavKey::Escape);
  frame();
  EXPECT_EQ(journal, (Strings{"Down:1", "Up:1", "Click:1", "Click:1", "Back:10"}));
  EXPECT_FALSE(ui->reaches(over));

  leaving.setTakesInput(true);  // the page opens again
  input().tap({310, 210});
  frame();
  EXPECT_EQ(journal.back(), "Click:2");
}

}  // namespace
