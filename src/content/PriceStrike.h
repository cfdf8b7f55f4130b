#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace content {

// The line through an offer's full price: drawn (the image on its object) only while that price
// says something, so before the store has ever answered no line strikes out an empty space.
class PriceStrike : public engine::Component {
 public:
  engine::Ref<engine::Text> price;

  std::string_view typeName() const override { return "PriceStrike"; }

 protected:
  void onEnable() override { follow(); }
  void onAfterFrame() override { follow(); }

 private:
  void follow();
};

}  // namespace content
