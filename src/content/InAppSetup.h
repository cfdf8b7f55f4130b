#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Button;
class Component;
class GameObject;
class World;
}  // namespace engine

class InAppController;

namespace content {

// The game's catalogue as the store listing names it (data/purchases/listing.xml): one-time
// products 0 no ads, 1 all bikes, 2 all missions, 3 and 4 no-ads price tiers, 5 and 6 the
// half-price twins of 1 and 2; consumables 0 and 1 supporter packs (they switch ads off).
inline constexpr int kAllBikes = 1;
inline constexpr int kAllMissions = 2;
inline constexpr int kNoAds = 0;

// The purchase controller on an object of its own that lives for the whole run.
InAppController& addInAppController(engine::World& w);

// A buy button for the product at `index` (one-time unless `consumable`): the caption on top,
// the store's price under it (kept from the last time the store was reached), a BuyItem on it.
engine::Button& buyButton(engine::World& w, engine::GameObject& parent, const std::string& name,
                          const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset,
                          engine::Vec2 size, const engine::Vec4& colour, int index, bool consumable = false,
                          float fontSize = 24.0f);

// The same for an offer page: the product is named by kind (InAppType) and found each time
// the button is shown.
engine::Button& offerButton(engine::World& w, engine::GameObject& parent, const std::string& name,
                            const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset,
                            engine::Vec2 size, const engine::Vec4& colour, int typeOfProduct,
                            float fontSize = 24.0f);

// Makes an existing button buy the all-bikes or all-missions product, keeping its caption, and
// hide itself once the purchase would add little (Checkunlockbutton).
void sellUnlock(engine::GameObject& button, int index);

// The two purchase offers of the menu, on a modal canvas of their own above the pages.
void buildOfferPages(engine::World& w);

}  // namespace content
