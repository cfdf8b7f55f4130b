#pragma once

#include <string>

#include "platform/core/Component.h"

namespace content {

// Loads the next scene as soon as its own scene has started: the first scene goes straight
// on to the menu.
class SceneHandOver : public engine::Component {
 public:
  explicit SceneHandOver(std::string next) : next_(std::move(next)) {}
  std::string_view typeName() const override { return "SceneHandOver"; }

 protected:
  void onStart() override;

 private:
  std::string next_;
};

}  // namespace content
