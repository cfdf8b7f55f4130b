#pragma once

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"

namespace engine {

// An on/off switch: a click (press and release on it) or Return while focused flips it.
// The checkmark object, when set, is shown exactly while the toggle is on. Listeners hear
// every change of the value, whether from the player or from setOn.
class Toggle : public Selectable {
 public:
  bool isOn() const { return on_; }
  void setOn(bool on);
  void setCheckmark(GameObject& checkmark);
  void addListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }

  void submit() override { flip(); }

  std::string_view typeName() const override { return "Toggle"; }

 protected:
  void pointerReleased(int pointer, const Vec2& screen, bool inside) override;

 private:
  void flip();

  bool on_ = false;
  Ref<GameObject> checkmark_;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
