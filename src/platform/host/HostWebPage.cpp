/*
 * Builds a single page of interface objects on first use and refills it for both views. A dimming
 * object under the layer holds the card, and switching that object on or off shows or hides the
 * whole page. show() chooses texts, pictures and buttons, and records the links in the same order
 * as the pictures, so a clicked picture's index finds its link. Clicks come back through the
 * operation names bound in build() and leave as messages through HostService::send.
 */
#include "platform/host/HostWebPage.h"

#include "platform/core/World.h"
#include "platform/host/HostLinks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace engine {

namespace {

constexpr Vec4 kCard{0.10f, 0.12f, 0.18f, 0.97f};
constexpr Vec4 kButton{0.20f, 0.52f, 0.95f, 1.0f};
constexpr Vec4 kExit{0.70f, 0.20f, 0.18f, 1.0f};

Text& line(World& w, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, float font) {
  GameObject& o = UiElement::placedChild(w, parent, name, anchor, at, size);
  auto& t = o.addComponent<Text>();
  t.setFontSize(font);
  t.setAlignment(Text::HAlign::Centre, Text::VAlign::Middle);
  t.setColour({1, 1, 1, 1});
  return t;
}

// The operation is bound by name, so it must be one that the page's operations() lists. An empty
// caption adds no text child, as for the game pictures.
GameObject& button(World& w, GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                   Vec2 at, Vec2 size, const Vec4& colour, HostWebPage& page, const char* operation,
                   std::optional<int> argument = std::nullopt) {
  GameObject& o = UiElement::placedChild(w, parent, name, anchor, at, size);
  o.addComponent<Image>().setColour(colour);
  o.addComponent<Button>().bind(Button::Event::Click, page, operation, argument);
  if (!caption.empty()) {
    Text& t = line(w, o, name + " caption", {0.5f, 0.5f}, {0, 0}, size, 26);
    t.setText(caption);
    t.setBold(true);
  }
  return o;
}

}  // namespace

// Looks the layer up by name, so later calls reuse the page; build() runs before the first caller
// gets it, because show() dereferences what build() fills in.
HostWebPage& HostWebPage::of(World& world) {
  if (GameObject* o = world.findObject(kLayerName))
    if (auto* p = o->getComponent<HostWebPage>()) return *p;
  GameObject& layer = world.createObject(kLayerName);
  layer.setSurvivesSceneLoads(true);
  auto& canvas = layer.addComponent<Canvas>();
  canvas.setSortOrder(Canvas::kOverlaySortOrder + 5);  // over the game and its ads, under notices
  canvas.setModal(true);
  auto& page = layer.addComponent<HostWebPage>();
  page.build();
  return page;
}

void HostWebPage::build() {
  World& w = world();
  GameObject& dim = w.createObject("Host page dim", &gameObject().transform());
  UiElement::of(dim).stretch();
  dim.addComponent<Image>().setColour({0, 0, 0, 0.7f});
  dim.addComponent<FocusScope>().bindBack(*this, "Hide");
  GameObject& card = UiElement::placedChild(w, dim, "Host page card", {0.5f, 0.5f}, {0, 0}, {900, 540});
  card.addComponent<Image>().setColour(kCard);
  card_ = &card;
  title_ = &line(w, card, "Host page title", {0.5f, 0.0f}, {0, 24}, {860, 64}, 44);
  title_->setBold(true);
  address_ = &line(w, card, "Host page address", {0.5f, 0.0f}, {0, 92}, {860, 32}, 20);
  address_->setColour({1, 1, 1, 0.6f});
  for (int i = 0; i < kEntries; ++i) {
    // Four slots 210 apart: -315, -105, 105, 315, leaving gaps of 20 between pictures 190 wide.
    // show() moves the ones it uses.
    const float x = -315.0f + 210.0f * static_cast<float>(i);
    entries_.push_back(
        &button(w, card, "Host page game " + std::to_string(i), "", {0.5f, 0.5f}, {x, 10}, {190, 190}, kCard, *this,
                "OpenGame", i));
  }
  exitButton_ = &button(w, card, "Host page exit", "EXIT GAME", {0.5f, 1.0f}, {-150, -36}, {260, 76}, kExit, *this,
                        "ExitApp");
  backButton_ = &button(w, card, "Host page back", "BACK", {0.5f, 1.0f}, {150, -36}, {260, 76}, kButton, *this, "Hide");
  dim.setActive(false);
}

void HostWebPage::show(bool exit, const std::string& link, const std::vector<HostService::Promotion>& promotions) {
  exit_ = exit;
  title_->setText(exit ? "LEAVING ALREADY?" : "MORE GAMES");
  address_->setText(link.empty() ? (exit ? "try one of these before you go" : "from the makers of this game") : link);
  // Emptied and refilled with the pictures, since OpenGame() indexes this list by slot.
  links_.clear();
  std::size_t shown = 0;
  for (const HostService::Promotion& p : promotions) {
    // Skipped promotions leave no gap: if the second of three has no picture, the third takes slot
    // 1 and its link becomes links_[1].
    if (!p.picture || shown >= entries_.size()) continue;
    GameObject& entry = *entries_[shown];
    entry.getComponent<Image>()->setSprite(Sprite{p.picture, {}});
    entry.getComponent<Image>()->setColour({1, 1, 1, 1});
    entry.setActive(true);
    links_.push_back(p.link);
    ++shown;
  }
  // Switches off slots left over from a fuller page. Of the rest, two land at -105 and 105, three
  // at -210, 0 and 210.
  for (std::size_t i = shown; i < entries_.size(); ++i) entries_[i]->setActive(false);
  // With few games the row stays centred.
  for (std::size_t i = 0; i < shown; ++i)
    UiElement::of(*entries_[i])
        .setAnchoredPosition({210.0f * (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f), 10.0f});
  exitButton_->setActive(exit);
  UiElement::of(*backButton_).setAnchoredPosition({exit ? 150.0f : 0.0f, -36.0f});
  card_->transform().parent()->gameObject().setActive(true);
}

// Sends no message; the Hide() operation does.
void HostWebPage::hide() { card_->transform().parent()->gameObject().setActive(false); }

std::string HostWebPage::showing() const {
  // The card's own flag is never switched, only its parent's, so the whole hierarchy must be
  // asked.
  if (!card_ || !card_->activeInHierarchy()) return {};
  return exit_ ? "exit" : "more games";
}

void HostWebPage::OpenGame(int index) {
  // An index without a recorded link is ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= links_.size()) return;
  const std::string& link = links_[static_cast<std::size_t>(index)];
  const std::string package = HostLinks::packageOf(link);
  HostService::of(world()).send("OpenLink", package.empty() ? link : package);
}

void HostWebPage::ExitApp() { HostService::of(world()).send("ExitApp", ""); }

void HostWebPage::Hide() {
  // A page already hidden sends no second message.
  if (showing().empty()) return;
  // Hidden before sending, so a receiver that asks showing() gets "".
  hide();
  HostService::of(world()).send(HostService::kHiddenMessage, "");
}

const Operations& HostWebPage::operations() const {
  static const Operations ops{op("OpenGame", &HostWebPage::OpenGame), op("ExitApp", &HostWebPage::ExitApp),
                              op("Hide", &HostWebPage::Hide)};
  return ops;
}

}  // namespace engine
