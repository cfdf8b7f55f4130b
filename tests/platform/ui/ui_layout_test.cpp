/*
 * Tests where elements land on different screens and which edits count as layout changes. The
 * first suite builds one tree of elements, sets a screen size and scale mode, and compares every
 * rect in canvas units and again in pixels. Two single tests cover an element with no canvas and a
 * plain object between two elements. The last suite takes the world's layout and structure counts,
 * applies one edit to a panel on the canvas or a lamp off it, and looks at which counts moved.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::Canvas;
using engine::UiRect;
using engine::Vec2;

// Slack for float rounding, used for units and pixels alike.
constexpr float kEps = 0.01f;

void expectRect(const UiRect& actual, const UiRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.w, expected.w, kEps);
  EXPECT_NEAR(actual.h, expected.h, kEps);
}

struct ScreenCase {
  const char* name;
  Vec2 screen;
  Canvas::ScaleMode mode;
  float scale;    // pixels per canvas unit
  Vec2 units;     // canvas size in units
};

// GoogleTest finds this through the argument's namespace and prints the case name in failures,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class CanvasLayout : public ui_test::UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// Each element's expected rect is written in canvas units as a function of the canvas size
// W x H, and checked in units and in pixels.
TEST_P(CanvasLayout, AnchorsPivotsAndStretchFollowTheScreen) {
  const ScreenCase& c = GetParam();
  ui->setScreenSize(c.screen);
  canvas->setScaleMode(c.mode);
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  expectRect(canvas->rect(), {0, 0, c.units.x, c.units.y});
  const float W = c.units.x, H = c.units.y;

  // Without a parent the element hangs directly on the canvas object.
  auto element = [&](const char* name, engine::GameObject* parent = nullptr) -> engine::UiElement& {
    return engine::UiElement::of(world.createObject(name, &(parent ? parent : canvasObject)->transform()));
  };
  auto& centred = element("centred");
  centred.place({0.5f, 0.5f}, {0, 0}, {200, 100});
  auto& inset = element("inset");
  inset.stretch(10);
  auto& corner = element("corner");
  // Anchor and pivot are both the bottom right corner, so that corner sits at (W - 20, H - 20),
  // and taking off the 100 x 50 size puts the top left at (W - 120, H - 70).
  corner.place({1, 1}, {1, 1}, {-20, -20}, {100, 50});
  auto& topBar = element("top bar");
  // The x anchors span the parent, so a size delta of 0 means the full width; the y anchors
  // coincide, so there 80 is the height itself.
  topBar.setAnchors({0, 0}, {1, 0});
  topBar.setPivot({0.5f, 0});
  topBar.setSizeDelta({0, 80});
  auto& offCentre = element("off centre");
  offCentre.place({0.5f, 0.5f}, {0, 0}, {30, -40}, {50, 50});  // pivot at its top-left
  auto& leftHalf = element("left half of centred", &centred.gameObject());
  // The anchors cover the left half of a parent 200 wide, which leaves 100 with no delta added.
  leftHalf.setAnchors({0, 0}, {0.5f, 1});
  leftHalf.setSizeDelta({0, 0});
  auto& inner = element("pinned in left half", &leftHalf.gameObject());
  // Pinned to the parent's bottom left, at (W / 2 - 100, H / 2 + 50). The offset moves that corner
  // 5 right and 5 up, and the height of 10 puts the top at H / 2 + 50 - 15.
  inner.place({0, 1}, {0, 1}, {5, -5}, {20, 10});

  const struct {
    engine::UiElement* e;
    UiRect units;
  } expected[] = {
      {&centred, {W / 2 - 100, H / 2 - 50, 200, 100}},
      {&inset, {10, 10, W - 20, H - 20}},
      {&corner, {W - 120, H - 70, 100, 50}},
      {&topBar, {0, 0, W, 80}},
      {&offCentre, {W / 2 + 30, H / 2 - 40, 50, 50}},
      {&leftHalf, {W / 2 - 100, H / 2 - 50, 100, 100}},
      {&inner, {W / 2 - 95, H / 2 + 50 - 15, 20, 10}},
  };
  for (const auto& x : expected) {
    SCOPED_TRACE(x.e->gameObject().name());
    expectRect(x.e->rect(), x.units);
    const float s = c.scale;
    // The same rect in pixels: at 1920 x 1080 the corner element starts at (1160 * 1.5, 650 * 1.5)
    // = (1740, 975).
    expectRect(x.e->screenRect(), {x.units.x * s, x.units.y * s, x.units.w * s, x.units.h * s});
  }
}

// MatchHeight divides the height by 720, so 1024 x 768 gives about 1.067 and a canvas 960 units
// wide. Fit takes the smaller of width / 1280 and height / 720, so at least 1280 x 720 units stay
// visible: 1024 x 768 gives min(0.8, 1.067) = 0.8 and 1280 x 960 units, and 2400 x 1080 gives
// min(1.875, 1.5) = 1.5 and 1600 x 720.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasLayout,
    ::testing::Values(ScreenCase{"Reference", {1280, 720}, Canvas::ScaleMode::MatchHeight, 1.0f, {1280, 720}},
                      ScreenCase{"FullHd", {1920, 1080}, Canvas::ScaleMode::MatchHeight, 1.5f, {1280, 720}},
                      ScreenCase{"FullHdFit", {1920, 1080}, Canvas::ScaleMode::Fit, 1.5f, {1280, 720}},
                      ScreenCase{"FourThreeByHeight", {1024, 768}, Canvas::ScaleMode::MatchHeight, 768.0f / 720.0f,
                                 {960, 720}},
                      ScreenCase{"FourThreeFit", {1024, 768}, Canvas::ScaleMode::Fit, 0.8f, {1280, 960}},
                      ScreenCase{"PhoneWideFit", {2400, 1080}, Canvas::ScaleMode::Fit, 1.5f, {1600, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

using UiLayout = ui_test::UiFixture;

TEST_F(UiLayout, ElementWithoutCanvasHasNoRect) {
  auto& loose = engine::UiElement::of(world.createObject("loose"));
  loose.place({0.5f, 0.5f}, {0, 0}, {10, 10});
  // The size of 10 x 10 is not reported on its own: with no canvas above there is nothing to place
  // it against.
  EXPECT_TRUE(loose.rect().empty());
  EXPECT_EQ(loose.canvas(), nullptr);
}

TEST_F(UiLayout, ObjectsWithoutElementPassTheParentRectThrough) {
  auto& panel = engine::UiElement::of(world.createObject("panel", &canvasObject->transform()));
  panel.place({0, 0}, {0, 0}, {100, 100}, {200, 200});
  // The group has no element of its own, so the child stretches over the panel two levels up.
  engine::GameObject& group = world.createObject("group", &panel.transform());
  auto& child = engine::UiElement::of(world.createObject("child", &group.transform()));
  child.stretch();
  expectRect(child.rect(), {100, 100, 200, 200});
}

// The layout count moves with what is shown, hidden, added or moved at or below a canvas, and
// not with a lamp switching in the scene; the world's structure count moves with both.
struct LayoutEdit {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture and reach the world and objects
  // through their arguments.
  void (*edit)(engine::World&, engine::GameObject& onCanvas, engine::GameObject& lamp);
  // Whether the edit must move the layout count.
  bool counts;
};

void PrintTo(const LayoutEdit& c, std::ostream* os) { *os << c.name; }

class LayoutCount : public ui_test::UiFixture, public ::testing::WithParamInterface<LayoutEdit> {};

TEST_P(LayoutCount, MovesOnlyForTheScreen) {
  engine::GameObject& panel = box("Panel", {100, 100}, {50, 50});
  engine::GameObject& lamp = world.createObject("Lamp");
  world.createObject("Bulb", &lamp.transform());
  world.frames(1);
  // Both baselines are read after the set-up, so that creating the panel and the lamp is not taken
  // for the edit.
  const auto layout = world.layoutVersion();
  const auto structure = world.structureVersion();
  GetParam().edit(world, panel, lamp);
  // Only whether the count moved matters, not by how much, since one edit may raise it more than
  // once.
  EXPECT_EQ(world.layoutVersion() != layout, GetParam().counts);
  EXPECT_NE(world.structureVersion(), structure);
}

// Changing parents counts in both directions: hanging the lamp on the panel brings it under the
// canvas, and moving the panel to the lamp takes it away. The same edits made to the lamp where it
// stands leave the layout count alone.
INSTANTIATE_TEST_SUITE_P(
    Edits, LayoutCount,
    ::testing::Values(
        LayoutEdit{"PanelHidden", [](engine::World&, engine::GameObject& p, engine::GameObject&) { p.setActive(false); }, true},
        LayoutEdit{"LampSwitched", [](engine::World&, engine::GameObject&, engine::GameObject& l) { l.setActive(false); }, false},
        LayoutEdit{"PartAddedToThePanel",
                   [](engine::World&, engine::GameObject& p, engine::GameObject&) { p.addComponent<engine::Image>(); }, true},
        LayoutEdit{"PartAddedToTheLamp",
                   [](engine::World&, engine::GameObject&, engine::GameObject& l) { l.addComponent<engine::Image>(); }, false},
        LayoutEdit{"LampHungOnThePanel",
                   [](engine::World&, engine::GameObject& p, engine::GameObject& l) { l.transform().setParent(&p.transform()); },
                   true},
        LayoutEdit{"PanelTakenOffTheCanvas",
                   [](engine::World&, engine::GameObject& p, engine::GameObject& l) { p.transform().setParent(&l.transform()); },
                   true},
        LayoutEdit{"PanelDestroyed", [](engine::World& w, engine::GameObject& p, engine::GameObject&) { w.destroy(p); }, true},
        LayoutEdit{"LampDestroyed", [](engine::World& w, engine::GameObject&, engine::GameObject& l) { w.destroy(l); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
