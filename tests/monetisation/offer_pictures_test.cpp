#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "monetisation/LevelsInAppPage.h"
#include "monetisation/UpgradesInAppPage.h"
#include "platform/render/Window.h"
#include "support/StoreFixture.h"
#include "support/TestWindow.h"

namespace {

struct Variant {
  const char* name;
  bool bikes;
  bool discounted;
};

// The window's picture saved as `name` in $LANESPLIT_SHOT_DIR (or the test temp dir), read back.
struct Shot {
  std::string path;
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;

  Shot(engine::Window& window, const std::string& name) {
    const char* dir = std::getenv("LANESPLIT_SHOT_DIR");
    path = (std::filesystem::path(dir ? dir : testing::TempDir()) / name).string();
    if (!window.saveScreenshot(path)) return;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (data) rgb.assign(data, data + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(data);
  }
  bool ok() const { return !rgb.empty(); }
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// Each offer in both variants over the menu, for looking at: the pictures go to
// $LANESPLIT_SHOT_DIR (or the test temp dir) as offer-<name>.png.
class OfferPictures : public testing::TestWithParam<Variant> {};

TEST_P(OfferPictures, ThePanelSitsOverTheDimmedMenuWithItsPrices) {
  const Variant v = GetParam();
  std::string error;
  auto window = testing_support::openTestWindow(error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  store_test::StoreWorld s;
  s.launch(1.0);
  InAppOfferPage& page = v.bikes ? static_cast<InAppOfferPage&>(*UpgradesInAppPage::instance)
                                 : static_cast<InAppOfferPage&>(*LevelsInAppPage::instance);
  page.IsShowDiscountPop = v.discounted;
  page.Open();
  s.world.seconds(1.2);  // the panel has sprung in and the close button popped up
  const Shot shot(*window, "offer-" + std::string(v.name) + ".png");
  ASSERT_TRUE(shot.ok()) << shot.path;
  const int w = shot.w, h = shot.h;
  auto at = [&](int x, int y) { return shot.at(x, y); };
  const auto panel = at(w / 2, h / 2);
  EXPECT_LT(panel[0], 40);  // the panel's deep blue, not the menu behind it
  EXPECT_GT(panel[2], panel[0]);
  // Orange or green buy buttons near the panel's foot.
  int buy = 0;
  for (int x = w / 2 - 300; x < w / 2 + 300; x += 2) {
    const auto p = at(x, h / 2 + 160);
    if ((p[0] > 200 && p[1] > 100 && p[2] < 80) || (p[1] > 140 && p[0] < 90 && p[2] < 120)) ++buy;
  }
  EXPECT_GT(buy, 40) << shot.path;
}

// The store's confirmation over the mission page, in the window: a light card with the product and
// its price, a blue Buy beside a grey Cancel. To $LANESPLIT_SHOT_DIR as store-dialog.png.
TEST(StoreDialogPicture, TheConfirmationShowsOverTheGameAndWaitsForThePlayer) {
  std::string error;
  auto window = testing_support::openTestWindow(error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  store_test::StoreWorld s(store_test::Answer::Approve, {}, true);
  s.launch(1.0);
  s.click("ShowChallengespage");
  s.click("BuyClicked", 2, 0.5);
  ASSERT_NE(s.service->dialog(), nullptr);
  const Shot shot(*window, "store-dialog.png");
  ASSERT_TRUE(shot.ok()) << shot.path;
  const int w = shot.w, h = shot.h;
  auto at = [&](int x, int y) { return shot.at(x, y); };
  int card = 0;
  int buy = 0;
  for (int x = w / 2 - 300; x < w / 2 + 300; x += 2) {
    const auto top = at(x, h / 2 - 150);
    if (top[0] > 230 && top[1] > 230 && top[2] > 230) ++card;
    const auto button = at(x, h / 2 + 150);
    if (button[2] > 180 && button[0] < 60) ++buy;
  }
  EXPECT_GT(card, 200) << shot.path;
  EXPECT_GT(buy, 40) << shot.path;
  EXPECT_TRUE(s.purchases().empty()) << "nothing is charged before the player answers";
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferPictures,
                         testing::Values(Variant{"bikes", true, false}, Variant{"bikes-discount", true, true},
                                         Variant{"missions", false, false},
                                         Variant{"missions-discount", false, true}),
                         [](const testing::TestParamInfo<Variant>& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
