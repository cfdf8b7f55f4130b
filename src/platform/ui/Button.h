#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

// An on-screen button. Each of its three events (pressed down, released, clicked) is bound
// to at most one named operation of a component, with an optional int argument; code can
// also attach plain listeners. Players reach it by touch, mouse, keyboard or game pad; play
// scripts and tests press it by the name of a bound operation or by its object's name.
// From the pointer: a press on the button fires Press; releasing that pointer fires Release
// wherever it is, then Click only when it is still over the button. Each pointer (finger)
// is tracked on its own, so two buttons can be held at once. Return while focused clicks.
class Button : public Selectable {
 public:
  enum class Event { Press, Release, Click };

  struct Binding {
    Ref<Component> target;
    std::string operation;
    std::optional<int> argument;
  };

  void bind(Event event, Component& target, std::string operation,
            std::optional<int> argument = std::nullopt);
  const std::optional<Binding>& binding(Event event) const { return bindings_[slot(event)]; }
  void addListener(Event event, std::function<void()> listener);
  void removeAllListeners(Event event);

  // Fires the event: the bound operation, then the listeners. Does nothing while the
  // button is not interactable or not active in the scene.
  void press() { fire(Event::Press); }
  void release() { fire(Event::Release); }
  void click() { fire(Event::Click); }

  // True when an event is bound to `operation` with exactly `argument`.
  bool isBoundTo(std::string_view operation, std::optional<int> argument) const;
  // The world's first button bound to `operation` (no argument), shown or hidden; nullptr when
  // there is none. A scene search: for a component's start, not for every frame.
  static Button* findBound(const World& world, std::string_view operation);

  void submit() override { click(); }

  std::string_view typeName() const override { return "Button"; }

 protected:
  void pointerPressed(int pointer, const Vec2& screen) override;
  void pointerReleased(int pointer, const Vec2& screen, bool inside) override;

 private:
  static std::size_t slot(Event e) { return static_cast<std::size_t>(e); }
  void fire(Event event);

  std::optional<Binding> bindings_[3];
  std::vector<std::function<void()>> listeners_[3];
};

}  // namespace engine
