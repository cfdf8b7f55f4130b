#pragma once

#include "platform/core/Component.h"

// A group of coins the spawner places ahead of the player and recycles once it falls behind.
class Coinset : public engine::Component {
 public:
  // Lays the set out afresh: run when it becomes active and each time the spawner reuses it.
  void Resetelements();

  std::string_view typeName() const override { return "Coinset"; }
};
