/*
 * Builds a modal purchase confirmation for one product and passes the player's answer to the
 * purchase service. open creates a root object with the canvas and the dialog component, then a
 * dimming layer, a card on it, and the card's texts and buttons. The buttons and the back action
 * reach ConfirmPurchase or CancelPurchase by name, through the table from operations. Both
 * handlers share answered_, so only the first answer reaches the service.
 */
#include "platform/purchases/PurchaseDialog.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace engine {

namespace {

// The store's look, plain and apart from the game's: white card, dark ink, one blue action.
constexpr Vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kCard{0.97f, 0.97f, 0.98f, 1.0f};
constexpr Vec4 kInk{0.10f, 0.11f, 0.14f, 1.0f};
constexpr Vec4 kMuted{0.38f, 0.40f, 0.45f, 1.0f};
constexpr Vec4 kAction{0.10f, 0.45f, 0.90f, 1.0f};
constexpr Vec4 kQuiet{0.86f, 0.87f, 0.90f, 1.0f};

Text& words(World& w, GameObject& parent, const std::string& name, const std::string& text, Vec2 at,
            Vec2 size, float fontSize, bool bold, const Vec4& colour) {
  GameObject& o = UiElement::placedChild(w, parent, name, {0.5f, 0.0f}, at, size);
  auto& t = o.addComponent<Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setBold(bold);
  t.setColour(colour);
  t.setAlignment(Text::HAlign::Centre, Text::VAlign::Middle);
  return t;
}

Button& action(World& w, GameObject& parent, PurchaseDialog& dialog, const std::string& name,
               const std::string& text, float x, const Vec4& colour, const Vec4& ink, const char* operation) {
  GameObject& o = UiElement::placedChild(w, parent, name, {0.5f, 1.0f}, {x, -36}, {230, 72});
  o.addComponent<Image>().setColour(colour);
  auto& b = o.addComponent<Button>();
  // The operation is bound by its name, which must match an entry in operations; renaming a
  // handler there means changing the strings in open too.
  b.bind(Button::Event::Click, dialog, operation);
  // The text gets its own child object, stretched over the button, apart from the Image that
  // colours the background.
  GameObject& label = w.createObject(name + " label", &o.transform());
  UiElement::of(label).stretch();
  auto& t = label.addComponent<Text>();
  t.setText(text);
  t.setFontSize(30);
  t.setBold(true);
  t.setColour(ink);
  t.setAlignment(Text::HAlign::Centre, Text::VAlign::Middle);
  return b;
}

}  // namespace

const Operations& PurchaseDialog::operations() const {
  // Built on the first call and shared by all dialogs, which works because it names member
  // functions and holds no particular dialog.
  static const Operations ops{
      op("ConfirmPurchase", &PurchaseDialog::ConfirmPurchase),
      op("CancelPurchase", &PurchaseDialog::CancelPurchase),
  };
  return ops;
}

PurchaseDialog& PurchaseDialog::open(World& w, PurchaseService& store, const ProductMetadata& product) {
  GameObject& root = w.createObject("Store dialog");
  // A scene load while the question is open must not take the dialog away, or the service would
  // get no answer from it.
  root.setSurvivesSceneLoads(true);
  auto& canvas = root.addComponent<Canvas>();
  canvas.setSortOrder(Canvas::kOverlaySortOrder + 10);
  canvas.setModal(true);
  auto& dialog = root.addComponent<PurchaseDialog>();
  // Not owned: the service must outlive the dialog. Until this is set, both handlers return
  // without doing anything.
  dialog.store_ = &store;

  GameObject& dim = w.createObject("Store dim", &root.transform());
  UiElement::of(dim).stretch();
  dim.addComponent<Image>().setColour(kDim);
  GameObject& card = UiElement::placedChild(w, dim, "Store card", {0.5f, 0.5f}, {0, 0}, {620, 400});
  card.addComponent<Image>().setColour(kCard);
  // Going back counts as a refusal, so the service is told about it just as with the Cancel
  // button.
  card.addComponent<FocusScope>().bindBack(dialog, "CancelPurchase");
  words(w, card, "Store heading", "CONFIRM PURCHASE", {0, 44}, {560, 40}, 24, true, kMuted);
  words(w, card, "Store product", product.localizedTitle, {0, 110}, {580, 60}, 40, true, kInk);
  words(w, card, "Store price", product.localizedPriceString, {0, 184}, {560, 60}, 48, true, kAction);
  words(w, card, "Store note", "one payment from your store account", {0, 240}, {560, 30}, 20, false, kMuted);
  // The two buttons sit at x -130 and 130, 260 apart, and each is 230 wide, which leaves a gap of
  // 30 between them.
  action(w, card, dialog, "Store cancel button", "Cancel", -130, kQuiet, kInk, "CancelPurchase");
  action(w, card, dialog, "Store buy button", "Buy", 130, kAction, kCard, "ConfirmPurchase");
  return dialog;
}

void PurchaseDialog::ConfirmPurchase() {
  if (answered_ || !store_) return;
  // Set before the service is called, so that if the call leads back into either handler, no
  // second answer is sent.
  answered_ = true;
  store_->playerAnswered(true);
}

void PurchaseDialog::CancelPurchase() {
  // A cancel that arrives after Buy was pressed is dropped here and does not revoke the purchase.
  if (answered_ || !store_) return;
  answered_ = true;
  store_->playerAnswered(false);
}

}  // namespace engine
