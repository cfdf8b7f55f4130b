#pragma once

#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

namespace content {

// The menu's pictures, drawn on the CPU once per run: the background (a city road at dusk)
// sharp and blurred, the avatar pictures (helmeted riders) and the opponents' display names.
class MenuArt {
 public:
  static constexpr int kAvatarCount = 8;

  static const engine::Sprite& background();
  // The same picture blurred and darkened, behind the pages that need their text to read.
  static const engine::Sprite& blurredBackground();
  static const std::vector<engine::Sprite>& avatars();
  static const std::vector<std::string>& opponentNames();
};

}  // namespace content
