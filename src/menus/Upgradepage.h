#pragma once

#include "platform/core/Component.h"

// The garage page.
class Upgradepage : public engine::Component {
 public:
  static inline int Bikeindexvalue = 0;  // the chosen bike, 0-based in garage order

  std::string_view typeName() const override { return "Upgradepage"; }
};
