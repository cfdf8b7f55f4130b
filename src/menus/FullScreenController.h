#pragma once

#include "platform/core/Component.h"

// At the very first launch, leaves full-screen mode and enters it again 1 s later, then
// remembers ("EnableFullScreen" = 1) so later launches leave the display mode alone.
class FullScreenController : public engine::Component {
 public:
  void ShowFullScreen();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "FullScreenController"; }

 protected:
  void onCreate() override;
};
