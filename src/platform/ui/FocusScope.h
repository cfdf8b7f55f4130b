#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

// Marks a page or pop-up for keyboard navigation. While any scope is active, Tab and the
// arrows move the focus only among the controls inside the top-most active scope (the one
// drawn last), and Escape calls that scope's back action when it has one. Without any
// active scope every control on screen takes part. A scope can be shut while its page leaves:
// then nothing inside it takes touches, keys or the focus, and touches reach what is beneath.
class FocusScope : public Component {
 public:
  void bindBack(Component& target, std::string operation, std::optional<int> argument = std::nullopt);
  void addBackListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  bool hasBack() const { return !operation_.empty() || !listeners_.empty(); }
  // Runs the bound operation, then the listeners.
  void back();

  bool takesInput() const { return takesInput_; }
  void setTakesInput(bool takes) { takesInput_ = takes; }
  // Whether `object` sits inside a shut scope (or is one).
  static bool shut(const GameObject& object);

  std::string_view typeName() const override { return "FocusScope"; }

 private:
  Ref<Component> target_;
  std::string operation_;
  std::optional<int> argument_;
  std::vector<std::function<void()>> listeners_;
  bool takesInput_ = true;
};

}  // namespace engine
