#pragma once

#include <string>

#include "content/MenuKit.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

class Camfollow;
class PopupManager;
class UIcontrol;

namespace content {

// The ride's screen on the 1280x720 canvas, laid out for a phone held sideways: read-outs
// along the top, thumbs' controls in the bottom corners, pages in the middle.
// buildRideHud makes the in-ride HUD and then the pages (buildRidePages: pause menu, continue
// offer, results, loading, help and the pre-ride pop-ups) over it.
void buildRideHud(engine::World& world, UIcontrol& ui, Camfollow& camera, PopupManager& popups);
void buildRidePages(engine::World& world, UIcontrol& ui, engine::GameObject& canvas, PopupManager& popups);

// Small builders shared by the two.
namespace hud {

inline const engine::Vec4 kPanel{0.05f, 0.07f, 0.12f, 0.62f};
inline const engine::Vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline const engine::Vec4 kCard{0.08f, 0.10f, 0.17f, 0.94f};
inline const engine::Vec4 kAccent{1.0f, 0.62f, 0.12f, 1.0f};
inline const engine::Vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline const engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Vec4 kGreen{0.16f, 0.62f, 0.30f, 0.92f};
inline const engine::Vec4 kRed{0.78f, 0.20f, 0.17f, 0.92f};
inline const engine::Vec4 kBlue{0.15f, 0.45f, 0.85f, 0.92f};

// A box pinned to `anchor` of the parent, and a text in one: the menus' own builders.
using MenuKit::element;
using MenuKit::label;
// The same with a coloured image.
engine::GameObject& panel(engine::World& w, engine::GameObject& parent, const std::string& name,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Vec4 colour);
// A box over the whole parent with a coloured image (a dimmed backdrop, an overlay).
engine::GameObject& cover(engine::World& w, engine::GameObject& parent, const std::string& name,
                          engine::Vec4 colour);
// A labelled button whose click calls `operation` on `target` (nothing when empty); the
// caption's size is 30 on a button 80 or more high, else 24, unless given.
engine::GameObject& button(engine::World& w, engine::GameObject& parent, const std::string& name,
                           const std::string& text, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           engine::Vec4 colour, engine::Component* target, const std::string& operation,
                           float fontSize = 0.0f);

// A dark panel with a small caption over a big value; returns the value text.
engine::Text& readout(engine::World& w, engine::GameObject& parent, const std::string& name,
                      const std::string& caption, engine::Vec2 anchor, engine::Vec2 position,
                      engine::Vec4 valueColour = kWhite);

}  // namespace hud

}  // namespace content
