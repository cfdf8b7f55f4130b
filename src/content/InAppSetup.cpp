/*
 * Fills the purchase controller's product lists and builds the buttons that sell from them.
 * Buttons name a one-time or consumable product by its position in a list, so list order, the
 * constants in the header and the indices used by callers have to change together. buyButton and
 * offerButton get their looks from one template and differ in the buy component they put on it,
 * while sellUnlock adds buying to a button that already exists.
 */
#include "content/InAppSetup.h"

#include "content/MenuKit.h"
#include "menus/Checkunlockbutton.h"
#include "monetisation/BuyItem.h"
#include "monetisation/InAppController.h"
#include "monetisation/InAppPopBuyItem.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace content {

InAppController& addInAppController(engine::World& w) {
  // Each call makes another controller, so call this once per run.
  engine::GameObject& o = w.createObject("InAppController");
  o.setSurvivesSceneLoads(true);
  auto& store = o.addComponent<InAppController>();
  store.NonConsumableProducts = {"lanesplit.noads",           "lanesplit.allbikes",
                                 "lanesplit.allmissions",     "lanesplit.noads.offer",
                                 "lanesplit.noads.launch",    "lanesplit.allbikes.half",
                                 "lanesplit.allmissions.half"};
  store.ConsumableProducts = {"lanesplit.supporter.small", "lanesplit.supporter.large"};
  store.UnlockAllUpgradesIndex = kAllBikes;
  // Positions count from zero: 5 is "lanesplit.allbikes.half" and 6, below, is
  // "lanesplit.allmissions.half".
  store.UpgradesDiscountIndex = 5;
  store.UnlockAllLevelsIndex = kAllMissions;
  store.LevelsDiscountIndex = 6;
  return store;
}

namespace {

// The button, its price (first among the children: the buy button finds it there) and its
// caption, around a buy component of kind T.
template <class T>
T& dressedButton(engine::World& w, engine::GameObject& parent, const std::string& name,
                 const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                 const engine::Vec4& colour, float fontSize) {
  engine::GameObject& o = MenuKit::element(w, parent, name, anchor, offset, size);
  MenuKit::fill(o, colour);
  auto& b = o.addComponent<engine::Button>();
  auto& item = o.addComponent<T>();
  b.bind(engine::Button::Event::Click, item, "BuyClicked", 0);
  // Heights follow the button: at 72 high the price box is about 30 and the caption box about 32.
  item.PriceTxt = &MenuKit::label(w, o, name + " price", "BUY", {0.5f, 1.0f}, {0, -size.y * 0.08f},
                                  {size.x - 16, size.y * 0.42f}, fontSize * 0.9f, true);
  MenuKit::label(w, o, name + " caption", caption, {0.5f, 0.0f}, {0, size.y * 0.08f},
                 {size.x - 16, size.y * 0.45f}, fontSize, true);
  return item;
}

}  // namespace

engine::Button& buyButton(engine::World& w, engine::GameObject& parent, const std::string& name,
                          const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset,
                          engine::Vec2 size, const engine::Vec4& colour, int index, bool consumable,
                          float fontSize) {
  auto& item = dressedButton<BuyItem>(w, parent, name, caption, anchor, offset, size, colour, fontSize);
  item.Index = index;
  item.inAppCategory = consumable ? Consumable : NonConsumable;
  auto& b = *item.gameObject().getComponent<engine::Button>();
  // dressedButton knows no index and binds 0; this binding carries the product's own.
  b.bind(engine::Button::Event::Click, item, "BuyClicked", index);
  return b;
}

void sellUnlock(engine::GameObject& button, int index) {
  auto& item = button.addComponent<BuyItem>();
  item.Index = index;
  item.ShowPrice = false;
  // Any index other than kAllBikes gets the all-missions status, so pass one of those two.
  button.addComponent<Checkunlockbutton>().Currentbuttonstatus = index == kAllBikes ? 0 : 1;
}

engine::Button& offerButton(engine::World& w, engine::GameObject& parent, const std::string& name,
                            const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset,
                            engine::Vec2 size, const engine::Vec4& colour, int typeOfProduct,
                            float fontSize) {
  auto& item =
      dressedButton<InAppPopBuyItem>(w, parent, name, caption, anchor, offset, size, colour, fontSize);
  // The click keeps the argument 0 from dressedButton; the product is chosen by this kind instead.
  item.TypeOfProduct = typeOfProduct;
  return *item.gameObject().getComponent<engine::Button>();
}

}  // namespace content
