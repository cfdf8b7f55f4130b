#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class ScrollBar;
class UiElement;
}  // namespace engine

namespace content {

// Keeps the mission card that has the keyboard or pad focus on screen: when the focus moves
// to a card outside the view, it moves the mission page's scroll bar (which slides the strip)
// just far enough to show it.
class MissionStripFocus : public engine::Component {
 public:
  engine::Ref<engine::GameObject> strip;  // the cards' container
  engine::Ref<engine::UiElement> view;    // the page, whose width is what shows
  engine::Ref<engine::ScrollBar> bar;
  float stripWidth = 0.0f;
  float cardWidth = 0.0f;

  std::string_view typeName() const override { return "MissionStripFocus"; }

 protected:
  void onFrame() override;
};

}  // namespace content
