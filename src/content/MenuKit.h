#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace engine {
class Animator;
class Button;
class Component;
class GameObject;
class Image;
class World;
}  // namespace engine

namespace content {

// The menus' look and their building blocks: every page, card and button of the menu scene
// is made from these, so the pages share one palette and one feel.
namespace MenuKit {

inline constexpr engine::Vec4 kInk{0.05f, 0.06f, 0.10f, 1.0f};
inline constexpr engine::Vec4 kPanel{0.07f, 0.09f, 0.15f, 0.82f};
inline constexpr engine::Vec4 kCard{0.12f, 0.15f, 0.24f, 0.92f};
inline constexpr engine::Vec4 kAccent{1.0f, 0.58f, 0.10f, 1.0f};
inline constexpr engine::Vec4 kGo{0.16f, 0.70f, 0.36f, 1.0f};
inline constexpr engine::Vec4 kCool{0.20f, 0.52f, 0.95f, 1.0f};
inline constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Vec4 kSoft{1.0f, 1.0f, 1.0f, 0.72f};

// An empty UI object pinned to `anchor` of the parent by the same point of itself (its top
// centre to the parent's top centre, say), `offset` from there.
engine::GameObject& element(engine::World& w, engine::GameObject& parent, const std::string& name,
                            engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
// A UI object stretched over its parent.
engine::GameObject& layer(engine::World& w, engine::GameObject& parent, const std::string& name);
engine::Image& fill(engine::GameObject& object, const engine::Vec4& colour);
engine::Text& label(engine::World& w, engine::GameObject& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, float fontSize, bool bold,
                    engine::Text::HAlign align = engine::Text::HAlign::Centre);
// A label filling its parent, centred.
engine::Text& caption(engine::World& w, engine::GameObject& parent, const std::string& text, float fontSize,
                      bool bold = true);

// A coloured button whose click calls `operation` of `target` (with `argument`), labelled.
engine::Button& button(engine::World& w, engine::GameObject& parent, const std::string& name,
                       const std::string& text, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                       const engine::Vec4& colour, engine::Component& target, const std::string& operation,
                       std::optional<int> argument = std::nullopt, float fontSize = 30.0f);
// A big card button: a title and a line of explanation under it, a coloured strip on top.
engine::Button& card(engine::World& w, engine::GameObject& parent, const std::string& name,
                     const std::string& title, const std::string& line, engine::Vec2 anchor, engine::Vec2 offset,
                     engine::Vec2 size, const engine::Vec4& stripe, engine::Component& target,
                     const std::string& operation, std::optional<int> argument = std::nullopt);

// A page: a UI object over the whole canvas with its arrival and leaving animator ("Setin",
// "Setout") and a focus scope whose Escape calls `backOperation` of the page's component
// (none when empty). Returns the page object; the caller adds the page component first.
engine::GameObject& page(engine::World& w, engine::GameObject& canvas, const std::string& name);
// Gives the page its animator (returned, for the page's Setanim) and its focus scope.
engine::Animator& finishPage(engine::GameObject& page, engine::Component& component,
                             const std::string& backOperation);
// A page title across the top.
void heading(engine::World& w, engine::GameObject& page, const std::string& title, const std::string& subtitle);

}  // namespace MenuKit

}  // namespace content
