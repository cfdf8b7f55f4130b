#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Text;
class World;

// A short notice to the player, as a phone's toast: one line near the bottom of the screen
// for a few seconds (unscaled time), over every page and ad but taking no touch. A newer
// notice replaces the one showing. Each notice is also logged as "notice: <text>".
class Notice : public Component {
 public:
  static constexpr double kSeconds = 2.5;

  static void show(World& world, std::string_view text);
  // The notice showing now, or "" (tests, scripts).
  static std::string current(World& world);

  std::string_view typeName() const override { return "Notice"; }

 protected:
  void onFrame() override;

 private:
  static Notice& of(World& world);

  Ref<GameObject> box_;
  Ref<Text> text_;
  double until_ = 0.0;
};

}  // namespace engine
