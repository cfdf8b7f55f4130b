#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Text;
class World;

// A short notice to the player, as a phone's toast: one line across the upper middle of the
// screen for a few seconds (unscaled time), over every page and ad but taking no touch, and
// clear of the ride's controls along the bottom. Notices queue: each gets its few seconds.
// Each notice is also logged as "notice: <text>" when it is asked for.
class Notice : public Component {
 public:
  static constexpr double kSeconds = 2.5;

  static void show(World& world, std::string_view text);
  // The notice showing now, or "" (tests, scripts).
  static std::string current(World& world);
  // Notices waiting behind the one showing.
  static std::size_t waiting(World& world);

  std::string_view typeName() const override { return "Notice"; }

 protected:
  void onFrame() override;

 private:
  static Notice& of(World& world);
  void display(std::string text);

  Ref<GameObject> box_;
  Ref<Text> text_;
  std::deque<std::string> queue_;
  double until_ = 0.0;
};

}  // namespace engine
