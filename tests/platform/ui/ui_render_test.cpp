#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>

#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;
using engine::Vec4;

struct Pixels {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
  Vec4 at(int x, int y) const {
    const unsigned char* p = data.get() + (static_cast<std::size_t>(y) * w + x) * 4;
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
};

// A white disc with a soft edge, as a countdown dial's picture.
std::shared_ptr<engine::UiTexture> disc(int size) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 255);
  const float r = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - Vec2(r));
      px[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(255.0f * glm::clamp(r - d, 0.0f, 1.0f));
    }
  return std::make_shared<engine::UiTexture>(size, size, engine::UiTexture::Format::Rgba, std::move(px));
}

bool near(const Vec4& a, const Vec4& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec4(0.03f))); }

engine::GameObject& element(testing_support::TestWorld& world, engine::GameObject& parent, const char* name) {
  engine::GameObject& o = world.createObject(name, &parent.transform());
  engine::UiElement::of(o);
  return o;
}

// Draws a pause panel with a title, a wrapped line, a button and a radial countdown over a
// cleared frame, saves it for a person to look at, and checks the parts landed where laid out.
TEST(UiRender, PanelTextAndRadialFillReachTheScreen) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Window::Settings settings;
  settings.vsync = false;
  std::string error;
  auto window = engine::Window::open(settings, error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  ASSERT_EQ(window->width(), 1280);

  testing_support::TestWorld world;
  engine::GameObject& root = world.createObject("Canvas");
  root.addComponent<engine::Canvas>();

  const Vec4 sky{0.53f, 0.70f, 0.88f, 1.0f};
  const Vec4 panelColour{0.10f, 0.12f, 0.20f, 1.0f};
  const Vec4 orange{1.0f, 0.55f, 0.10f, 1.0f};

  engine::GameObject& panel = element(world, root, "panel");
  panel.getComponent<engine::UiElement>()->stretch(40);
  panel.addComponent<engine::Image>().setColour(panelColour);

  engine::GameObject& title = element(world, panel, "title");
  title.getComponent<engine::UiElement>()->place({0.5f, 0}, {0.5f, 0}, {0, 30}, {900, 90});
  auto& titleText = title.addComponent<engine::Text>();
  titleText.setText("PAUSED - Lanesplit 0123");
  titleText.setFontSize(64);
  titleText.setBold(true);
  titleText.setAlignment(engine::Text::HAlign::Centre, engine::Text::VAlign::Middle);

  engine::GameObject& body = element(world, panel, "body");
  body.getComponent<engine::UiElement>()->place({0, 0}, {0, 0}, {60, 160}, {620, 200});
  auto& bodyText = body.addComponent<engine::Text>();
  bodyText.setText("Watch a video to continue the ride, or wait for the countdown to end it.");
  bodyText.setColour({0.9f, 0.9f, 0.9f, 1.0f});

  engine::GameObject& button = element(world, panel, "resume");
  button.getComponent<engine::UiElement>()->place({0, 1}, {0, 1}, {60, -60}, {320, 90});
  button.addComponent<engine::Image>().setColour({0.2f, 0.65f, 0.3f, 1.0f});
  button.addComponent<engine::Button>();
  engine::GameObject& label = element(world, button, "label");
  label.getComponent<engine::UiElement>()->stretch();
  auto& labelText = label.addComponent<engine::Text>();
  labelText.setText("Resume");
  labelText.setFontSize(40);
  labelText.setAlignment(engine::Text::HAlign::Centre, engine::Text::VAlign::Middle);

  engine::GameObject& dial = element(world, root, "countdown");
  dial.getComponent<engine::UiElement>()->place({0, 0}, {0.5f, 0.5f}, {1000, 400}, {240, 240});
  auto& dialImage = dial.addComponent<engine::Image>();
  dialImage.setColour(orange);
  dialImage.setSprite({disc(128), {}});
  dialImage.setFillMethod(engine::Image::FillMethod::Radial360);
  dialImage.setFillAmount(0.6f);  // 216 degrees clockwise from the top

  window->clear(sky);
  world.frames(1);
  const std::string path = "/work/ui-shot.png";
  ASSERT_TRUE(window->saveScreenshot(path));

  Pixels shot;
  int channels = 0;
  shot.data.reset(stbi_load(path.c_str(), &shot.w, &shot.h, &channels, 4));
  ASSERT_TRUE(shot.data);
  ASSERT_EQ(shot.w, 1280);
  ASSERT_EQ(shot.h, 720);

  EXPECT_TRUE(near(shot.at(10, 10), sky));            // outside the panel
  EXPECT_TRUE(near(shot.at(100, 450), panelColour));  // panel, clear of everything on it
  // The dial: filled clockwise from the top through 216 degrees.
  EXPECT_TRUE(near(shot.at(1060, 340), orange));  // 45 degrees
  EXPECT_TRUE(near(shot.at(1000, 490), orange));  // 180 degrees
  EXPECT_TRUE(near(shot.at(940, 340), panelColour));  // 315 degrees: not yet
  EXPECT_TRUE(near(shot.at(910, 400), panelColour));  // 270 degrees: not yet
  EXPECT_TRUE(near(shot.at(1112, 288), panelColour)); // in the sweep, but outside the disc

  // Text: bright ink on the dark panel inside the title box, and none far from it.
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (shot.at(x, y).r > 0.7f && shot.at(x, y).b > 0.7f) ++ink;
    return ink;
  };
  const int titleInk = inkIn(190, 70, 1090, 160);
  EXPECT_GT(titleInk, 2000);
  EXPECT_LT(titleInk, 900 * 90 / 2);
  EXPECT_GT(inkIn(100, 200, 720, 400), 1000);  // the wrapped body text
  EXPECT_EQ(inkIn(60, 420, 700, 480), 0);
}

}  // namespace
