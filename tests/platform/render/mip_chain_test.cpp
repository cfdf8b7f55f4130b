// The smaller levels a texture is sampled from far away: made on the CPU, and what a player
// sees of a finely patterned texture in the distance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/ColourSpace.h"
#include "platform/render/MipChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/FlatScene.h"
#include "support/ScreenPicture.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Grey levels only: every channel of a texel holds the same value (alpha too).
MipChain::Level grey(int width, int height, const std::vector<int>& values) {
  MipChain::Level l{width, height, {}};
  for (const int v : values) l.rgba.insert(l.rgba.end(), 4, static_cast<std::uint8_t>(v));
  return l;
}

struct HalveCase {
  const char* name;
  MipChain::Level from;
  MipChain::Level expected;
};

class MipChainHalve : public testing::TestWithParam<HalveCase> {};

TEST_P(MipChainHalve, BlendsTheLevelAbove) {
  const HalveCase& c = GetParam();
  const MipChain::Level got = MipChain::halve(c.from);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
  EXPECT_EQ(got.rgba, c.expected.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MipChainHalve,
    testing::Values(
        // Each 2x2 block blended along its rows, then between them, each step rounded half up
        // as the GL's filtering does: 15 and 35.5 -> 36, then 25.5 -> 26.
        HalveCase{"square", grey(2, 2, {10, 20, 30, 41}), grey(1, 1, {26})},
        HalveCase{"blocks_apart", grey(4, 2, {0, 100, 200, 200, 50, 50, 255, 255}), grey(2, 1, {50, 228})},
        HalveCase{"rounds_half_up", grey(2, 2, {0, 0, 1, 1}), grey(1, 1, {1})},
        // Odd sizes: the centre of the one texel left falls on the middle texel.
        HalveCase{"odd_width", grey(3, 1, {0, 90, 255}), grey(1, 1, {90})},
        // A side of 1 stays 1; the other still halves.
        HalveCase{"thin", grey(1, 4, {0, 40, 80, 120}), grey(1, 2, {20, 100})},
        HalveCase{"single", grey(1, 1, {77}), grey(1, 1, {77})}),
    [](const testing::TestParamInfo<HalveCase>& info) { return std::string(info.param.name); });

TEST(MipChain, CountsLevelsDownToOneTexel) {
  const struct {
    int width, height, levels;
  } cases[] = {{1, 1, 1}, {2, 2, 2}, {4, 2, 3}, {5, 3, 3}, {256, 8, 9}, {3, 300, 9}};
  for (const auto& c : cases)
    EXPECT_EQ(MipChain::levels(c.width, c.height), c.levels) << c.width << " x " << c.height;
}

// A wall of one-texel black and white stripes, drawn much smaller than its texture, shows
// their mean: the texture's smaller levels are all there (a texture missing one samples
// black) and blend what they stand for. A plain grey of odd size, whose levels halve
// unevenly, shows its grey.
class FarTexture : public testing::TestWithParam<bool> {};  // the parameter: OpenGL ES 3.0

TEST_P(FarTexture, ShowsTheMeanOfItsPattern) {
  std::string error;
  auto window = testing_support::openTestWindow(error, GetParam());
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  testing_support::TestWorld world;
  const auto material = testing_support::flatBoxScene(world, {1, 0, 0, 1}, {1, 1, 0.1f}, {0, 0, 10});
  const Renderer& renderer = *world.subsystem<Renderer>();

  const struct {
    int width, height;
    bool striped;  // else a plain 128
  } sizes[] = {{256, 256, true}, {96, 200, true}, {255, 129, false}};
  for (const auto& size : sizes) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const int v = !size.striped ? 128 : x % 2 == 0 ? 0 : 255;
        px.insert(px.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), 255});
      }
    auto texture = Texture::fromPixels(size.width, size.height, std::move(px));
    texture->setEncoding(Texture::Encoding::Linear);  // blended as stored, shown through the display curve
    material->setMainTexture(texture);
    world.frames(1);
    EXPECT_EQ(renderer.lastError(), "");
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    const auto picture = testing_support::Picture::load(
        testing_support::screenshotPath(*window, "far-stripes-" + name + (GetParam() ? "-es" : "")));
    const Vec3 mean = toDisplay(Vec3(0.5f)) * 255.0f;
    for (const auto& [x, y] : {std::pair{640, 360}, std::pair{630, 350}, std::pair{650, 370}}) {
      const Vec3 got = picture.at(x, y);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], mean[k], 12.0f) << name << " at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, FarTexture, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Es300" : "Desktop"; });

}  // namespace
}  // namespace engine
