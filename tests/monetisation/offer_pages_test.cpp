/*
 * Runs the bikes and missions offers through the same checks, one table row for each. Every pass
 * builds a new StoreWorld, launches it, fetches the page through the row's function and then moves
 * the world's time on by hand. IsShowDiscountPop carries the state between openings: it picks the
 * variant that Open shows, so each test sets it or reads it around the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "monetisation/LevelsInAppPage.h"
#include "monetisation/UpgradesInAppPage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "support/StoreFixture.h"

using store_test::StoreWorld;

namespace {

struct Offer {
  const char* what;
  // A function and not a pointer, because the table is built before any world is launched; the
  // instance has to be looked up again in each pass.
  InAppOfferPage* (*page)();
  const char* fullPrice;
  const char* discountPrice;
  const char* fullText;  // nullptr: the scene's text stays
  // nullptr: the discounted description is not checked.
  const char* discountText;
};

InAppOfferPage* bikes() { return UpgradesInAppPage::instance.get(); }
InAppOfferPage* missions() { return LevelsInAppPage::instance.get(); }

const Offer kOffers[] = {
    {"bikes", bikes, "€4.99", "€2.49", nullptr, nullptr},
    {"missions", missions, "€2.99", "€1.49", "Unlock All Levels And Get More Fun!",
     "Unlock All Levels with 50% Discount"},
};

}  // namespace

TEST(OfferPages, AFullPriceOpeningLeadsToTheDiscountedOneWithBothPrices) {
  for (const Offer& o : kOffers) {
    StoreWorld s;
    s.launch();
    InAppOfferPage& page = *o.page();
    EXPECT_FALSE(s.shown(page.gameObject())) << o.what << ": hidden until opened";
    // Taken before Open, which may replace it; a row without fullText expects exactly this text
    // afterwards.
    const std::string sceneText = page.UnlockAllDesc->text();
    // Set by hand so that the opening starts at full price whatever the launch left in the flag.
    page.IsShowDiscountPop = false;
    page.Open();
    s.world.frames(1);
    EXPECT_TRUE(s.shown(page.UnlockAllPop)) << o.what;
    EXPECT_FALSE(s.shown(page.DiscountPop)) << o.what;
    EXPECT_EQ(page.UnlockAllDesc->text(), o.fullText ? o.fullText : sceneText) << o.what;
    EXPECT_TRUE(page.IsShowDiscountPop) << o.what;

    s.click("OpenDiscountPop");
    EXPECT_FALSE(s.shown(page.UnlockAllPop)) << o.what;
    EXPECT_TRUE(s.shown(page.DiscountPop)) << o.what;
    EXPECT_EQ(page.OriginalPrice->text(), o.fullPrice) << o.what;
    EXPECT_EQ(page.DiscountPrice->text(), o.discountPrice) << o.what;
    if (o.discountText) {
      EXPECT_EQ(page.DiscountDesc->text(), o.discountText) << o.what;
    }
    EXPECT_FALSE(page.IsShowDiscountPop) << o.what << ": the next opening is at full price again";

    s.click("Close");
    EXPECT_FALSE(s.shown(page.gameObject())) << o.what;
  }
}

TEST(OfferPages, ThePanelSpringsInFromAboveAndTheCloseButtonPopsUpAfterIt) {
  for (const Offer& o : kOffers) {
    StoreWorld s;
    s.launch();
    InAppOfferPage& page = *o.page();
    // The resting place has to be read before Open, since the spring starts by moving the panel
    // away from it.
    const engine::Vec2 rest = engine::UiElement::of(*page.PopUp).anchoredPosition();
    page.Open();
    s.world.frames(1);
    EXPECT_LT(engine::UiElement::of(*page.PopUp).anchoredPosition().y, rest.y - 500.0f) << o.what;
    EXPECT_NEAR(page.CloseBtn->transform().localScale().x, 0.0f, 1e-4) << o.what;
    // The panel has to be at rest by now; the button gets 0.7 s more, about 1.15 s from the
    // opening, to reach full size.
    s.world.seconds(0.45);
    EXPECT_TRUE(page.settled()) << o.what;
    EXPECT_NEAR(engine::UiElement::of(*page.PopUp).anchoredPosition().y, rest.y, 1e-3) << o.what;
    s.world.seconds(0.7);
    EXPECT_NEAR(page.CloseBtn->transform().localScale().x, 1.0f, 1e-3) << o.what;
  }
}

// Before the store has ever answered there is no price to strike out: the discounted offer then
// shows no strike line over an empty space, and shows it over the full price once one is known.
TEST(OfferPages, TheStrikeLineShowsOnlyOverAFullPrice) {
  for (const bool storeAnswered : {false, true}) {
    for (const Offer& o : kOffers) {
      StoreWorld s(storeAnswered ? engine::PurchaseService::Answer::Approve
                                 : engine::PurchaseService::Answer::Unavailable);
      s.launch();
      InAppOfferPage& page = *o.page();
      // Goes straight to the discounted variant, without the full-price opening before it.
      page.IsShowDiscountPop = true;
      page.Open();
      s.world.seconds(1.0);
      ASSERT_TRUE(page.OriginalPrice);
      engine::GameObject* strike = nullptr;
      for (const engine::Transform* t : page.OriginalPrice->transform().parent()->children())
        if (t->gameObject().name().find("strike") != std::string::npos) strike = &t->gameObject();
      ASSERT_NE(strike, nullptr) << o.what;
      const auto* line = strike->getComponent<engine::Image>();
      ASSERT_NE(line, nullptr);
      // Either way of hiding the line counts: a disabled or inactive image, or one with zero
      // alpha.
      const bool drawn = line->isActiveAndEnabled() && line->colour().a > 0.0f;
      EXPECT_EQ(drawn, storeAnswered) << o.what << (storeAnswered ? " with its prices" : " before any price");
      EXPECT_EQ(page.OriginalPrice->text().empty(), !storeAnswered) << o.what;
      EXPECT_FALSE(page.DiscountPrice->text().empty()) << o.what << ": the discounted price says something";
    }
  }
}
