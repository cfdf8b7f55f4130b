#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A small strip on a page that tells the player, in the store's own words, when progress
// cannot be saved (a read-only or full disk, another copy of the game) or was set aside as
// damaged. It shows only while there is something to say and follows the store every frame, so
// a save that fails on the page itself (the results' payout) is reported at once.
class SaveNotice : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Banner;  // shown while there is a notice
  engine::Ref<engine::Text> Message;

  std::string_view typeName() const override { return "SaveNotice"; }

 protected:
  void onEnable() override;
  void onFrame() override;

 private:
  void refresh(bool always);

  std::string shown_;
};
