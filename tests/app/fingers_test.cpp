#include "app/Fingers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "platform/ui/UiFixture.h"

namespace {

using Strings = std::vector<std::string>;

// A button on the game's canvas, and a modal canvas whose pop-up may cover it.
class Fingers : public ui_test::UiFixture {
 public:
  Fingers() : target(&button(1, {300, 200})) {}

  // A pop-up panel with a close button on a modal canvas of `sortOrder`.
  engine::GameObject& popUp(int sortOrder = engine::Canvas::kOverlaySortOrder) {
    engine::GameObject& panel = box("Pop-up", {640, 360}, {400, 300}, &overlay(sortOrder));
    auto& close = box("Close", {200, 250}, {100, 50}, &panel).addComponent<engine::Button>();
    close.addListener(engine::Button::Event::Click, [&panel] { panel.setActive(false); });
    return panel;
  }

  // Plays the script to its end or until `frames` frames have run.
  app::ScriptPlayer::Status play(const std::string& text, int frames = 60) {
    auto parsed = app::parsePlayScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    player = std::make_unique<app::ScriptPlayer>(*parsed.script, world);
    app::ScriptPlayer::Status status = player->advance();
    for (int i = 0; i < frames && status == app::ScriptPlayer::Status::Running; ++i) {
      frame();
      status = player->advance();
    }
    return status;
  }

  // A half-dark layer over the whole of `parent` (the game's canvas unless given), drawn after
  // what is already there; it takes touches, as an image does unless told otherwise.
  engine::GameObject& dim(engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.createObject("Dim", &(parent ? parent : canvasObject)->transform());
    engine::UiElement::of(o).stretch();
    o.addComponent<engine::Image>().setColour({0.0f, 0.0f, 0.0f, 0.6f});
    return o;
  }

  engine::Button* target;
  std::unique_ptr<app::ScriptPlayer> player;
};

struct CoverCase {
  const char* name;
  std::function<void(Fingers&)> arrange;
  bool touchable;
  bool covered;  // shows, under a pop-up
};

class FingersCover : public Fingers, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(FingersCover, ReachOnlyWhatAPlayerCouldTouch) {
  GetParam().arrange(*this);
  EXPECT_EQ(app::touchable(world, *target), GetParam().touchable);
  EXPECT_EQ(app::findVisibleButton(world, {"Click", 1, ""}) == target, GetParam().touchable);
  EXPECT_EQ(!app::coveringPopUp(world, {"Click", 1, ""}).empty(), GetParam().covered);
  const Strings lines = app::visibleTargets(world);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Click(1)  #Button 1"), GetParam().touchable ? 1 : 0);
  const Strings under = app::coveredTargets(world);
  EXPECT_EQ(std::count(under.begin(), under.end(), "Click(1)  #Button 1"), GetParam().covered ? 1 : 0);
  // A script reaches what a tap on the button reaches (a tap lands on the screen).
  frame();
  const engine::Vec2 centre = target->gameObject().getComponent<engine::UiElement>()->screenRect().centre();
  const engine::Vec2 screen = ui->screenSize();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) return;
  input().tap(centre);
  frame();
  EXPECT_EQ(takeJournal().size(), GetParam().touchable ? 3u : 0u);  // Down, Up, Click
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FingersCover,
    ::testing::Values(
        CoverCase{"NothingAbove", [](Fingers&) {}, true, false},
        CoverCase{"APopUpOnTheOverlayAbove", [](Fingers& f) { f.popUp(); }, false, true},
        CoverCase{"APopUpAwayFromTheButtonStillTakesTheScreen",
                  [](Fingers& f) {
                    f.popUp().transform().setLocalScale({0.2f, 0.2f, 1.0f});
                  },
                  false, true},
        CoverCase{"AnEmptyModalCanvasAbove", [](Fingers& f) { f.overlay(); }, true, false},
        CoverCase{"AClosedPopUp", [](Fingers& f) { f.popUp().setActive(false); }, true, false},
        CoverCase{"APopUpOnAModalCanvasBelow", [](Fingers& f) { f.popUp(-5); }, true, false},
        CoverCase{"APopUpOnAModalCanvasOfTheSameOrderEnabledLater", [](Fingers& f) { f.popUp(0); }, false,
                  true},
        CoverCase{"APopUpOnACanvasThatIsNotModal",
                  [](Fingers& f) {
                    f.popUp().transform().parent()->gameObject().getComponent<engine::Canvas>()->setModal(
                        false);
                  },
                  true, false},
        CoverCase{"TheButtonIsOnThePopUpItself",
                  [](Fingers& f) { f.target->transform().setParent(&f.popUp().transform(), false); }, true,
                  false},
        CoverCase{"AHiddenButton", [](Fingers& f) { f.target->gameObject().setActive(false); }, false,
                  false},
        // Not pop-ups: what the same canvas, or one that is not modal, draws over the button.
        CoverCase{"ADimLayerDrawnOverItOnTheSameCanvas", [](Fingers& f) { f.dim(); }, false, true},
        CoverCase{"ADimLayerOnACanvasAboveThatIsNotModal",
                  [](Fingers& f) {
                    engine::GameObject& above = f.world.createObject("Above");
                    above.addComponent<engine::Canvas>().setSortOrder(5);
                    f.dim(&above);
                  },
                  false, true},
        CoverCase{"ADimLayerThatLetsTouchesThrough",
                  [](Fingers& f) { f.dim().getComponent<engine::Image>()->setRaycastTarget(false); }, true, false},
        CoverCase{"ADimLayerOnACanvasBelow",
                  [](Fingers& f) {
                    engine::GameObject& below = f.world.createObject("Below");
                    below.addComponent<engine::Canvas>().setSortOrder(-5);
                    f.dim(&below);
                  },
                  true, false},
        CoverCase{"ACardOverItsTopHalf", [](Fingers& f) { f.box("Card", {300, 185}, {100, 20}); }, true, false},
        CoverCase{"ACardOverAllOfIt", [](Fingers& f) { f.box("Card", {300, 200}, {120, 60}); }, false, true},
        CoverCase{"OffTheScreen",
                  [](Fingers& f) {
                    f.target->gameObject().getComponent<engine::UiElement>()->setAnchoredPosition({-300, 200});
                  },
                  false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A script's click on a covered button acts on nothing and fails as for a hidden one, saying
// why; once the script closes the pop-up, as a player would, the same click works.
TEST_F(Fingers, AScriptClickOnACoveredButtonFailsUntilThePopUpCloses) {
  popUp();
  frame();
  EXPECT_EQ(play("click Click(1)\n"), app::ScriptPlayer::Status::Failed);
  EXPECT_NE(
      player->failure().find("line 1: no visible button Click(1) (covered by \"Pop-up\" on \"Overlay\")"),
      std::string::npos)
      << player->failure();
  EXPECT_NE(player->failure().find("#Close"), std::string::npos) << player->failure();  // what shows instead
  EXPECT_EQ(play("press #Button 1\n"), app::ScriptPlayer::Status::Failed);
  EXPECT_TRUE(takeJournal().empty());

  EXPECT_EQ(play("click #Close\nclick Click(1)\n"), app::ScriptPlayer::Status::Finished) << player->failure();
  EXPECT_EQ(takeJournal(), (Strings{"Click:1"}));
}

// The same for a dim layer on the button's own canvas, which a finger meets first; a step
// marked if-shown is skipped instead, and acts once the layer is gone.
TEST_F(Fingers, AScriptClickUnderADimLayerFailsOrIsSkippedWhenMarkedIfShown) {
  engine::GameObject& layer = dim();
  frame();
  EXPECT_EQ(play("click Click(1)\n"), app::ScriptPlayer::Status::Failed);
  EXPECT_NE(player->failure().find("no visible button Click(1) (covered by \"Dim\")"), std::string::npos)
      << player->failure();
  EXPECT_EQ(play("click Click(1) if-shown\npress #Button 1 if-shown\n"), app::ScriptPlayer::Status::Finished)
      << player->failure();
  EXPECT_TRUE(takeJournal().empty());
  layer.setActive(false);
  frame();
  EXPECT_EQ(play("click Click(1) if-shown\n"), app::ScriptPlayer::Status::Finished) << player->failure();
  EXPECT_EQ(takeJournal(), (Strings{"Click:1"}));
}

// wait-for waits while a pop-up covers the button and goes on once it closes.
TEST_F(Fingers, WaitForWaitsUntilThePopUpCoveringItCloses) {
  engine::GameObject& panel = popUp();
  EXPECT_EQ(play("wait-for Click(1) within 0.2\n"), app::ScriptPlayer::Status::Failed);
  EXPECT_NE(player->failure().find("(covered by \"Pop-up\" on \"Overlay\") within 0.2 s"), std::string::npos)
      << player->failure();

  EXPECT_EQ(play("wait-for Click(1) within 5\nclick Click(1)\n", 10), app::ScriptPlayer::Status::Running);
  panel.setActive(false);
  frame();
  EXPECT_EQ(player->advance(), app::ScriptPlayer::Status::Finished) << player->failure();
  EXPECT_EQ(takeJournal(), (Strings{"Click:1"}));
}

}  // namespace
