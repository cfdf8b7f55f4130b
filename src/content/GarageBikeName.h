#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace content {

// Shows the name of the bike on show in the garage on the text of its object, following the
// selection as the arrows move it.
class GarageBikeName : public engine::Component {
 public:
  std::string_view typeName() const override { return "GarageBikeName"; }

 protected:
  void onEnable() override { shown_ = -1; }
  void onFrame() override;

 private:
  int shown_ = -1;
};

}  // namespace content
