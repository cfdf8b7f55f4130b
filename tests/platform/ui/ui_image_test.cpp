/*
 * Tests image fills, sprite mapping and cross-fades at two levels. The radial geometry is checked
 * on its own in the unit square, with y growing downwards; the mesh tests then lay an image on a
 * canvas, run a frame and read back the vertices it produced. The mesh shows the state at the last
 * frame(), so a change to an image needs another one before its vertices are read. The fade tests
 * move the world's clock instead and compare alpha values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/UiMesh.h"

namespace {

using engine::Image;
using engine::Vec2;

// Shoelace formula: sums the cross products of neighbouring points, with the modulo closing the
// outline from the last point to the first. For an amount of 0.125 the points (0.5, 0.5), (0.5,
// 0), (1, 0) give -0.25 + 0 + 0.5 = 0.25, and half of that is 0.125. The absolute value makes the
// winding direction irrelevant.
float polygonArea(const engine::RadialFill& f) {
  float twice = 0.0f;
  for (int i = 0; i < f.count; ++i) {
    const Vec2 a = f.points[static_cast<std::size_t>(i)];
    const Vec2 b = f.points[static_cast<std::size_t>((i + 1) % f.count)];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

TEST(ImageFill, AmountIsClampedWhenSet) {
  testing_support::TestWorld world;
  auto& image = world.createObject("bar").addComponent<Image>();
  const struct {
    float set, read;
  } cases[] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    image.setFillAmount(c.set);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.read) << c.set;
  }
}

// Every eighth of a turn ends on a corner or an edge middle, where the swept share of the
// square equals the amount exactly.
TEST(ImageFill, RadialFanSweepsClockwiseFromTheTop) {
  EXPECT_EQ(engine::radialFill(0.0f).count, 0);
  // The count is the centre, the top middle, the corners passed and the end point. At 0.75 that is
  // 2 + 3 + 1 = 6; at 0.125 the end is itself a corner and is not repeated, so 3.
  const struct {
    float amount;
    int count;
    Vec2 last;
  } cases[] = {{0.125f, 3, {1, 0}},   {0.25f, 4, {1, 0.5f}}, {0.375f, 4, {1, 1}},
               {0.5f, 5, {0.5f, 1}},  {0.75f, 6, {0, 0.5f}}, {1.0f, 7, {0.5f, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    const engine::RadialFill f = engine::radialFill(c.amount);
    // Must stop the test on a mismatch, because the checks below index the points with this count.
    ASSERT_EQ(f.count, c.count);
    EXPECT_EQ(f.points[0], Vec2(0.5f));
    EXPECT_EQ(f.points[1], Vec2(0.5f, 0.0f));
    EXPECT_NEAR(f.points[static_cast<std::size_t>(c.count - 1)].x, c.last.x, 1e-5f);
    EXPECT_NEAR(f.points[static_cast<std::size_t>(c.count - 1)].y, c.last.y, 1e-5f);
    EXPECT_NEAR(polygonArea(f), c.amount, 1e-5f);
  }
  // 36 degrees: on the top edge, right of the middle.
  const engine::RadialFill tenth = engine::radialFill(0.1f);
  ASSERT_EQ(tenth.count, 3);
  // The ray rises half a unit to the top edge, so it lands 0.5 * tan(36°), about 0.363, right of
  // the middle.
  EXPECT_NEAR(tenth.points[2].x, 0.5f + 0.5f * std::tan(glm::radians(36.0f)), 1e-5f);
  EXPECT_NEAR(tenth.points[2].y, 0.0f, 1e-5f);
}

class ImageMesh : public ui_test::UiFixture {
 protected:
  // The box is centred on (150, 150), so it covers 100..200 both ways. The frame run here makes
  // the mesh ready to read on return.
  Image& image(Image::FillMethod method, float amount) {
    auto& img = *box("countdown", {150, 150}, {100, 100}).getComponent<Image>();
    img.setFillMethod(method);
    img.setFillAmount(amount);
    frame();
    return img;
  }
};

TEST_F(ImageMesh, RadialQuarterIsAFanOverTheTopRightQuadrant) {
  image(Image::FillMethod::Radial360, 0.25f);
  const auto& v = ui->mesh().vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(ui->mesh().indices().size(), 6u);
  const Vec2 expected[] = {{150, 150}, {150, 100}, {200, 100}, {200, 150}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_LT(glm::distance(v[i].position, expected[i]), 1e-3f) << i;
    // The picture stays fixed to the whole rect, so a fan point's uv is its share of that rect:
    // (200, 150) gives (1, 0.5).
    EXPECT_LT(glm::distance(v[i].uv, (expected[i] - Vec2(100)) / 100.0f), 1e-5f) << i;
  }
}

TEST_F(ImageMesh, FullAndHorizontalFillsAreQuadsAndEmptyDrawsNothing) {
  Image& img = image(Image::FillMethod::Radial360, 1.0f);
  // A full radial fill comes out as a plain quad, not as the seven-point fan radialFill gives for
  // 1.
  EXPECT_EQ(ui->mesh().vertices().size(), 4u);
  img.setFillMethod(Image::FillMethod::Horizontal);
  img.setFillAmount(0.3f);
  frame();
  ASSERT_EQ(ui->mesh().vertices().size(), 4u);
  // Vertex 1 is the top right corner: 100 + 0.3 * 100 = 130. Its uv stops at 0.3 too, so the
  // picture is cropped, not squeezed.
  EXPECT_EQ(ui->mesh().vertices()[1].position, Vec2(130, 100));
  EXPECT_FLOAT_EQ(ui->mesh().vertices()[1].uv.x, 0.3f);
  img.setFillAmount(0.0f);
  frame();
  EXPECT_TRUE(ui->mesh().empty());
}

TEST_F(ImageMesh, SpriteSubRectMapsToTextureFractions) {
  Image& img = image(Image::FillMethod::None, 1.0f);
  auto texture = std::make_shared<engine::UiTexture>(200, 100, engine::UiTexture::Format::Rgba,
                                                     std::vector<std::uint8_t>{});
  img.setSprite({texture, {50, 0, 100, 50}});
  frame();
  ASSERT_EQ(ui->mesh().batches().size(), 1u);
  EXPECT_EQ(ui->mesh().batches()[0].texture, texture.get());
  // Pixels over texture size: 50 / 200 = 0.25 at the left, (50 + 100) / 200 = 0.75 at the right
  // and 50 / 100 = 0.5 at the bottom.
  EXPECT_EQ(ui->mesh().vertices()[0].uv, Vec2(0.25f, 0.0f));
  EXPECT_EQ(ui->mesh().vertices()[2].uv, Vec2(0.75f, 0.5f));
}

// --- cross-fade ---

class CrossFade : public ui_test::UiFixture {
 protected:
  // Member initialisers run after the base fixture's constructor, so the world and canvas exist by
  // the time box() is called.
  Image& img = *box("faded", {100, 100}, {50, 50}).getComponent<Image>();
};

TEST_F(CrossFade, RealTimeFadeCompletesWhileTheGameIsPaused) {
  world.clock().setTimeScale(0.0f);
  img.crossFadeAlpha(0.0f, 1.0f, true);
  world.seconds(0.5);
  EXPECT_NEAR(img.fadeAlpha(), 0.5f, 0.03f);
  world.seconds(0.55);
  EXPECT_FLOAT_EQ(img.fadeAlpha(), 0.0f);
  EXPECT_FALSE(img.fading());
  EXPECT_FLOAT_EQ(img.drawColour().a, 0.0f);
  EXPECT_FLOAT_EQ(img.colour().a, 1.0f);  // the colour itself is untouched
}

TEST_F(CrossFade, GameTimeFadeWaitsForTheGameClock) {
  world.clock().setTimeScale(0.0f);
  img.crossFadeAlpha(0.0f, 1.0f, false);
  world.seconds(2.0);
  EXPECT_FLOAT_EQ(img.fadeAlpha(), 1.0f);
  world.clock().setTimeScale(2.0f);
  // A quarter second at double speed is half a second of game time, half of the fade.
  world.seconds(0.25);
  EXPECT_NEAR(img.fadeAlpha(), 0.5f, 0.04f);
  world.seconds(0.3);
  EXPECT_FLOAT_EQ(img.fadeAlpha(), 0.0f);
}

TEST_F(CrossFade, ZeroDurationOrAHiddenImageTakesTheTargetAtOnce) {
  img.crossFadeAlpha(0.0f, 0.0f, true);
  EXPECT_FLOAT_EQ(img.fadeAlpha(), 0.0f);
  img.gameObject().setActive(false);
  img.crossFadeAlpha(1.0f, 0.5f, true);
  EXPECT_FLOAT_EQ(img.fadeAlpha(), 1.0f);
}

TEST_F(CrossFade, ANewFadeStartsFromTheCurrentAlpha) {
  img.crossFadeAlpha(0.0f, 1.0f, true);
  world.seconds(0.5);
  img.crossFadeAlpha(1.0f, 1.0f, true);
  world.seconds(0.5);
  // Halfway from 0.5 to 1 is 0.75; a fade restarting from 0 would read 0.5 here.
  EXPECT_NEAR(img.fadeAlpha(), 0.75f, 0.03f);
}

}  // namespace
