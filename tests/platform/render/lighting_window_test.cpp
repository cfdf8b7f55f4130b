// The look's maths in real pictures: colours through the linear pipeline and back, the
// highlight, the night's stars and multisampling, each read from a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ColourSpace.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/FlatScene.h"
#include "support/ScreenPicture.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing_support::Picture;

float brightness(const Vec3& c) { return (c.r + c.g + c.b) / 3.0f; }

class LightingPictures : public testing::TestWithParam<bool> {  // the parameter: OpenGL ES 3.0
 protected:
  void SetUp() override {
    std::string error;
    window = testing_support::openTestWindow(error, GetParam());
    if (!window) GTEST_SKIP() << "no GL context here: " << error;
    renderer = &world.addSubsystem<Renderer>();
    renderer->settings().fog.mode = Fog::Mode::Off;
    GameObject& cam = world.createObject("Camera");
    camera = &cam.addComponent<Camera>();
    camera->clear = Camera::Clear::SolidColour;
    camera->clearColour = {0, 0, 0, 1};
  }
  Material& place(std::shared_ptr<Mesh> mesh, const Vec3& at, const Vec4& colour) {
    auto material = std::make_shared<Material>("M", colour);
    GameObject& o = world.createObject("Thing");
    o.transform().setPosition(at);
    o.addComponent<MeshRenderer>(std::move(mesh), material);
    return *material;
  }
  Picture draw(const std::string& name) {
    world.frames(1);
    EXPECT_EQ(renderer->lastError(), "");
    return Picture::load(testing_support::screenshotPath(*window, name + (GetParam() ? "-es" : "")));
  }

  std::unique_ptr<Window> window;
  testing_support::TestWorld world;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
};

// A flat colour comes out as it went in, whether a material's colour or an sRGB texture's:
// decoding on the way in and encoding on the way out undo each other; a linear texture is
// not decoded. Only light above the display curve's knee is softened, by what toDisplay says.
TEST_P(LightingPictures, FlatColoursComeBackAsAuthored) {
  Material& wall = place(Primitives::box({40, 40, 1}), {0, 0, 10}, Vec4(1.0f));
  wall.setEmissive(true);
  struct Case {
    Vec3 colour;  // sRGB 0..255
    bool textured;
    Texture::Encoding encoding;
  };
  const Case cases[] = {
      {{200, 120, 40}, false, Texture::Encoding::Srgb}, {{30, 60, 90}, false, Texture::Encoding::Srgb},
      {{128, 128, 128}, true, Texture::Encoding::Srgb}, {{12, 200, 99}, true, Texture::Encoding::Srgb},
      {{90, 160, 30}, true, Texture::Encoding::Linear}, {{250, 252, 255}, false, Texture::Encoding::Srgb},
  };
  for (const Case& c : cases) {
    const Vec3 authored = c.colour / 255.0f;
    if (c.textured) {
      std::vector<std::uint8_t> px;
      for (int i = 0; i < 4; ++i)
        px.insert(px.end(), {static_cast<std::uint8_t>(c.colour.r), static_cast<std::uint8_t>(c.colour.g),
                             static_cast<std::uint8_t>(c.colour.b), 255});
      auto texture = Texture::fromPixels(2, 2, std::move(px));
      texture->setEncoding(c.encoding);
      wall.setColour(Vec4(1.0f));
      wall.setMainTexture(texture);
    } else {
      wall.setColour(Vec4(authored, 1.0f));
      wall.setMainTexture(nullptr);
    }
    const Vec3 linear = c.encoding == Texture::Encoding::Linear ? authored : srgbToLinear(authored);
    const Vec3 expected = toDisplay(linear) * 255.0f;
    const Vec3 got = draw("flat").at(640, 360);
    const std::string name = std::to_string(c.colour.r) + "," + std::to_string(c.colour.g) + "," +
                             std::to_string(c.colour.b) + (c.textured ? " textured" : "");
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], expected[k], 1.5f) << "channel " << k << " of " << name;
    if (c.encoding == Texture::Encoding::Srgb && std::max({linear.r, linear.g, linear.b}) <= kDisplayKnee) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], c.colour[k], 1.5f) << "round trip of " << name;
    }
  }
  EXPECT_LT(toDisplay(Vec3(1.0f)).r, 0.99f) << "the knee softens full white a little";
  EXPECT_GT(toDisplay(Vec3(2.0f)).r, toDisplay(Vec3(1.0f)).r) << "and light beyond white still shows brighter";
}

// The sun straight from behind the camera puts a sphere's highlight at its middle: strength
// brightens it, shininess keeps it to the middle, and no specular leaves the diffuse alone.
TEST_P(LightingPictures, SpecularBrightensTheHighlightOnly) {
  GameObject& sun = world.createObject("Sun");
  sun.addComponent<Light>(Light::Type::Directional);  // shines along +z, as the camera looks
  renderer->settings().ambient = Vec3(0.1f);
  Material& ball = place(Primitives::sphere(1.0f, 32, 64), {0, 0, 4}, Vec4(0.5f, 0.2f, 0.2f, 1.0f));
  const auto measure = [&](const std::string& name) {
    const Picture p = draw(name);
    // The middle, and a point three quarters of the way to the rim (the sphere is about 160
    // pixels in radius at this distance).
    return std::pair{p.at(640, 360), p.at(640 + 120, 360)};
  };
  const auto [plainMiddle, plainSide] = measure("matte");
  ball.setSpecular(1.0f);
  ball.setShininess(64.0f);
  const auto [shinyMiddle, shinySide] = measure("shiny");
  ball.setSpecular(0.3f);
  const auto [softMiddle, softSide] = measure("soft");

  EXPECT_GT(plainMiddle.r, plainSide.r + 12) << "diffuse falls off towards the rim";
  EXPECT_GT(shinyMiddle.g, plainMiddle.g + 80) << "the highlight is white-ish, not the paint's red";
  EXPECT_GT(shinyMiddle.g, softMiddle.g + 20) << "strength scales it";
  EXPECT_GT(softMiddle.g, plainMiddle.g + 10);
  EXPECT_NEAR(shinySide.r, plainSide.r, 3.0f) << "away from the highlight nothing changes";
  EXPECT_NEAR(shinySide.g, plainSide.g, 3.0f);
}

// Stars show in a night sky that asks for them and nowhere else.
TEST_P(LightingPictures, StarsOnlyWhereTheSkyAsksForThem) {
  camera->clear = Camera::Clear::Sky;
  camera->transform().setEulerAngles({-50, 0, 0});  // looking up
  SkyGradient& sky = renderer->settings().sky;
  sky = SkyGradient{{0.01f, 0.015f, 0.05f}, {0.06f, 0.08f, 0.18f}, {0.03f, 0.035f, 0.07f}, 0.0f, 0.0f};
  const auto specks = [&](const std::string& name) {
    const Picture p = draw(name);
    int bright = 0;
    for (int y = 0; y < p.height; y += 1)
      for (int x = 0; x < p.width; x += 1) bright += brightness(p.at(x, y)) > 80.0f;
    return bright;
  };
  EXPECT_EQ(specks("no-stars"), 0);
  sky.stars = 1.0f;
  const int field = specks("stars");
  EXPECT_GT(field, 100) << "a field of stars";
  EXPECT_LT(field, 1280 * 720 / 100) << "points, not a wash";
  sky.stars = 0.4f;
  EXPECT_LT(specks("faint-stars"), field) << "fainter stars, fewer above the threshold";
}

INSTANTIATE_TEST_SUITE_P(Dialects, LightingPictures, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Es300" : "Desktop"; });

// A slanted white edge on black: with multisampling its pixels take in-between greys, without
// it every pixel is one or the other. A count the driver cannot give opens a plain window.
TEST(Multisampling, SmoothsEdgesWhereGrantedAndFallsBackWhereNot) {
  const auto edgePixels = [](int samples, int& granted) {
    std::string error;
    auto window = testing_support::openTestWindow(error, false, samples);
    if (!window) return -1;
    granted = window->msaaSamples();
    testing_support::TestWorld world;
    testing_support::flatBoxScene(world, {0, 0, 0, 1}, {3, 3, 1}, {0, 0, 6});
    world.findObject("Box")->transform().setEulerAngles({0, 0, 20});
    world.frames(1);
    const Picture p = Picture::load(testing_support::screenshotPath(*window, "msaa-" + std::to_string(samples)));
    int between = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const float b = brightness(p.at(x, y));
        between += b > 25.0f && b < 225.0f;
      }
    return between;
  };
  int granted = -1;
  const int hard = edgePixels(0, granted);
  if (hard < 0) GTEST_SKIP() << "no GL context here";
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(hard, 0) << "a plain back buffer has hard edges";

  const int smooth = edgePixels(4, granted);
  if (granted > 1) {
    EXPECT_GT(smooth, 300) << "the box's edges are smoothed";
  } else {
    std::cout << "this driver gives no 4x multisampling; its half is skipped\n";
  }

  LogCapture log;
  const int refused = edgePixels(64, granted);
  EXPECT_EQ(granted, 0) << "no driver has 64 samples: the window opens without";
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(log.contains("display: no context with 64x multisampling here"));
}

}  // namespace
}  // namespace engine
