/*
 * Turns pad buttons into UI navigation keys by comparing each button with the state kept in held_.
 * onEnable fills that state, and onFrame sends a key only when a mapped button goes from up to
 * down, so holding a button gives one step and not a stream.
 */
#include "menus/MenuPadNavigation.h"

#include <optional>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace {

std::optional<engine::UiInput::NavKey> navKeyOf(engine::PadButton button) {
  using engine::PadButton;
  using Nav = engine::UiInput::NavKey;
  switch (button) {
    case PadButton::DpadUp: return Nav::Up;
    case PadButton::DpadDown: return Nav::Down;
    case PadButton::DpadLeft: return Nav::Left;
    case PadButton::DpadRight: return Nav::Right;
    case PadButton::A: return Nav::Return;
    case PadButton::B:
    case PadButton::Back: return Nav::Escape;
    default: return std::nullopt;
  }
}

}  // namespace

void MenuPadNavigation::onEnable() {
  // What is already held when the menu appears (A from the last ride) does not count.
  for (std::size_t i = 0; i < held_.size(); ++i)
    held_[i] = world().input().getPadButton(static_cast<engine::PadButton>(i));
}

void MenuPadNavigation::onFrame() {
  engine::Input& input = world().input();
  for (std::size_t i = 0; i < held_.size(); ++i) {
    const auto button = static_cast<engine::PadButton>(i);
    const bool down = input.getPadButton(button);
    if (down && !held_[i])
      if (auto key = navKeyOf(button)) engine::UiSystem::of(world()).input().navKey(*key);
    // Stored after the comparison; stored before it, down and held_ would agree and no press would
    // be seen.
    held_[i] = down;
  }
}
