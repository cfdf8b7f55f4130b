/*
 * Builds the page of one ad from UI objects and then animates it from the time since the ad
 * opened. build() stores the ad's data, lays out either a card or a clip, adds the tag, name and
 * close button, and runs onFrame() once so the first picture is complete. After that onFrame()
 * recomputes positions, sizes and texts from the clock instead of accumulating steps, so a slow
 * frame causes no drift. A click reaches CloseAd(), which only tells the service; the service
 * removes the page.
 */
#include "platform/ads/AdScreen.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace engine::ads {

namespace {

constexpr Vec4 kBlack{0.01f, 0.01f, 0.03f, 1.0f};
constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kGold{1.0f, 0.78f, 0.20f, 1.0f};
constexpr Vec4 kTag{1.0f, 0.85f, 0.2f, 0.95f};
// The dashes sit kDashGap apart on a loop of kDashes * kDashGap = 900 units, which is also the
// wrap length in onFrame(). Both use the constants, so a changed count keeps the spacing even.
constexpr int kDashes = 6;
constexpr float kDashGap = 150.0f;
constexpr float kDashSpeed = 520.0f;  // canvas units a second: the road rushes by

// Without a picture the image stays a plain block of the colour. That covers a picture that could
// not be read too, since AdService::picture() then gives nullptr: the page still works, with a
// white panel in its place.
Image& paint(GameObject& o, const Vec4& colour, std::shared_ptr<UiTexture> picture = {}) {
  auto& image = o.addComponent<Image>();
  image.setColour(colour);
  if (picture) image.setSprite(Sprite{std::move(picture), {}});
  return image;
}

// The text starts white; callers that want another colour set it on the returned Text.
Text& write(World& w, GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
            Vec2 offset, Vec2 size, float fontSize, bool bold, Text::HAlign align = Text::HAlign::Centre) {
  auto& t = UiElement::placedChild(w, parent, name, anchor, offset, size).addComponent<Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setBold(bold);
  t.setColour(kWhite);
  t.setAlignment(align, Text::VAlign::Middle);
  return t;
}

// The promotion each network carries: one of the game's own roads.
struct Promotion {
  const char* picture;
  const char* title;
  const char* line;
};
// Names are compared exactly, in lower case. Whatever matches neither test gets the city card, so
// there is a promotion for every name.
Promotion promotionFor(std::string_view network) {
  if (network == "ironsource") return {"promo_coast.png", "RIDE THE COAST", "Sea air, long bends and a sunset"};
  if (network == "vantor") return {"promo_desert.png", "CROSS THE DESERT", "Heat haze, trucks and a ramp or two"};
  return {"promo_city.png", "SPLIT THE CITY LANES", "Weave through the night traffic"};
}

}  // namespace

// Buttons find their operation by name, so "CloseAd" here and in closeButton() must stay the same
// string.
const Operations& AdScreen::operations() const {
  static const Operations ops{op("CloseAd", &AdScreen::CloseAd)};
  return ops;
}

// `opened` must be in the world clock's unscaled seconds, the time onFrame() and CloseAd()
// subtract it from.
AdScreen& AdScreen::build(World& world, GameObject& layer, AdService& service, std::string_view network,
                          AdKind kind, double opened, double length) {
  GameObject& page = world.createObject("Ad page", &layer.transform());
  UiElement::of(page).stretch();
  paint(page, kBlack);  // the whole screen: nothing of the game shows through or takes a touch
  auto& screen = page.addComponent<AdScreen>();
  // Set before the builders run: they fetch their pictures through service_ without testing it.
  screen.service_ = &service;
  screen.kind_ = kind;
  screen.opened_ = opened;
  screen.length_ = length;
  if (kind == AdKind::Interstitial) screen.buildInterstitial(world, page, network);
  else screen.buildClip(world, page);
  auto& tag = UiElement::placedChild(world, page, "Ad tag", {0.0f, 0.0f}, {24, 64}, {96, 40});
  paint(tag, kTag);
  write(world, tag, "Ad tag text", "AD", {0.5f, 0.5f}, {0, 0}, {96, 40}, 24, true).setColour(kBlack);
  write(world, page, "Ad network", std::string(network), {0.0f, 0.0f}, {132, 64}, {300, 40}, 20, false,
        Text::HAlign::Left)
      .setColour({1, 1, 1, 0.6f});
  screen.close_ = &screen.closeButton(world, page);
  // An interstitial starts with its button hidden, and onFrame() brings it up once kCloseAfter has
  // passed. Nothing hides a rewarded video's button later.
  screen.close_->setActive(kind == AdKind::Rewarded);
  // The builders leave the countdown empty and stack the dashes at one point; this call fills in
  // the text and spreads them before the page is first seen.
  screen.onFrame();
  Log::info("ad on screen: " + std::string(network) +
            (kind == AdKind::Rewarded ? " rewarded video" : " interstitial"));
  return screen;
}

void AdScreen::buildInterstitial(World& world, GameObject& page, std::string_view network) {
  const Promotion promo = promotionFor(network);
  // onFrame() starts its zoom from this same 900 by 506, reaching 954 by about 536 after six
  // seconds, so a new card size has to be changed there as well.
  GameObject& card = UiElement::placedChild(world, page, "Ad card", {0.5f, 0.5f}, {0, 10}, {900, 506});
  paint(card, kWhite, service_->picture(promo.picture));
  card_ = &UiElement::of(card);
  GameObject& band = UiElement::placedChild(world, card, "Ad band", {0.5f, 1.0f}, {0, -70}, {900, 140});
  paint(band, {0.0f, 0.0f, 0.0f, 0.55f});
  write(world, band, "Ad title", promo.title, {0.5f, 0.0f}, {0, 14}, {880, 64}, 52, true).setColour(kGold);
  write(world, band, "Ad line", std::string(promo.line) + "  -  LANESPLIT", {0.5f, 0.0f}, {0, 80}, {880, 40}, 26,
        false);
  countdown_ = &write(world, page, "Ad countdown", "", {1.0f, 0.0f}, {-40, 70}, {200, 44}, 22, false);
}

void AdScreen::buildClip(World& world, GameObject& page) {
  GameObject& clip = UiElement::placedChild(world, page, "Ad clip", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  paint(clip, kWhite, service_->picture("clip_road.png"));
  for (int i = 0; i < kDashes; ++i) {
    GameObject& dash = UiElement::placedChild(world, clip, "Ad dash " + std::to_string(i), {0.5f, 0.0f}, {0, 0}, {14, 70});
    paint(dash, {1.0f, 0.95f, 0.7f, 0.9f});
    // The index in this list is the dash's phase: onFrame() sets dash i ahead by i gaps.
    dashes_.push_back(&UiElement::of(dash));
  }
  GameObject& bike = UiElement::placedChild(world, clip, "Ad bike", {0.5f, 1.0f}, {0, -150}, {220, 280});
  paint(bike, kWhite, service_->picture("clip_bike.png"));
  bike_ = &UiElement::of(bike);
  GameObject& bar = UiElement::placedChild(world, page, "Ad reward bar", {0.5f, 0.0f}, {0, 60}, {560, 64});
  paint(bar, {0.0f, 0.0f, 0.0f, 0.6f});
  countdown_ = &write(world, bar, "Ad countdown", "", {0.5f, 0.5f}, {0, 0}, {540, 60}, 30, true);
  write(world, page, "Ad hint", "Watch to the end for your reward", {0.5f, 1.0f}, {0, -40}, {900, 44}, 26, false)
      .setColour({1, 1, 1, 0.85f});
}

GameObject& AdScreen::closeButton(World& world, GameObject& page) {
  GameObject& close = UiElement::placedChild(world, page, "Ad close", {1.0f, 0.0f}, {-40, 60}, {76, 76});
  paint(close, {0.1f, 0.1f, 0.12f, 0.9f});
  close.addComponent<Button>().bind(Button::Event::Click, *this, "CloseAd");
  write(world, close, "Ad close label", "X", {0.5f, 0.5f}, {0, 0}, {76, 76}, 40, true);
  return close;
}

void AdScreen::CloseAd() {
  // The hidden button alone does not hold the limit, since this method can be called directly. It
  // uses the same clock and constant as onFrame(), so a button that is visible is also accepted.
  if (kind_ == AdKind::Interstitial && world().clock().unscaledTime() - opened_ < kCloseAfter) return;
  Log::info(kind_ == AdKind::Rewarded ? "ad closed by the viewer before its end" : "ad closed by the viewer");
  // The page stays up after this call. AdService::frameBegin() destroys it once the showing
  // network no longer matches the page's, so this component is not removed in the middle of its
  // own click.
  if (service_) service_->closeByViewer();
}

void AdScreen::onFrame() {
  const double shown = world().clock().unscaledTime() - opened_;
  // Rounded up, so a started second still counts: with a length of 8, 0.2 s shown leaves 7.8 and
  // reads 8. It reaches 0 only when the full length has been shown.
  const int left = static_cast<int>(std::ceil(std::max(0.0, length_ - shown)));
  if (kind_ == AdKind::Interstitial) {
    const bool closable = shown >= kCloseAfter;
    // Switches the button only when its state differs, not on each frame.
    if (close_ && close_->activeSelf() != closable) close_->setActive(closable);
    if (countdown_)
      countdown_->setText(closable ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(kCloseAfter - shown))));
    // A slow push in on the picture.
    if (card_) card_->setSizeDelta(Vec2{900.0f, 506.0f} * static_cast<float>(1.0 + 0.01 * std::min(shown, 6.0)));
    return;
  }
  if (countdown_) countdown_->setText(left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned");
  const float t = static_cast<float>(shown);
  for (std::size_t i = 0; i < dashes_.size(); ++i) {
    if (!dashes_[i]) continue;
    // Each dash runs through 0 to 900 and wraps, once in about 1.7 s. At half a second dash 5 has
    // 260 + 750 = 1010, which wraps to 110: its offset is 355 and its scale about 0.52. Offset and
    // scale grow together from 300 and 0.4 towards 750 and 1.4, so the dashes seem to come nearer.
    const float y = std::fmod(t * kDashSpeed + kDashGap * static_cast<float>(i), kDashGap * kDashes);
    dashes_[i]->setAnchoredPosition({0.0f, 300.0f + y * 0.5f});
    const float grow = 0.4f + y / (kDashGap * kDashes);
    dashes_[i]->setSizeDelta({14.0f * grow, 70.0f * grow});
  }
  // Sways up to 150 units to each side in about 3.7 s, with a quick 3 unit shake around the height
  // buildClip() gave it.
  if (bike_) bike_->setAnchoredPosition({std::sin(t * 1.7f) * 150.0f, -150.0f + std::sin(t * 9.0f) * 3.0f});
}

}  // namespace engine::ads
