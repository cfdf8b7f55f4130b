#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace testing_support {

// What a player sees of the UI, as rectangles in screen pixels: every shown image (its rect)
// and every shown text (the part its letters cover, lines and alignment included). Images
// that cover most of the screen (backdrops, fades, overlays) are left out.
struct ScreenBox {
  std::string name;
  engine::UiRect rect;
  const engine::GameObject* object = nullptr;
  bool text = false;
};
std::vector<ScreenBox> screenBoxes(engine::World& world);

// What a player would notice: boxes reaching past the screen's edges, two boxes that overlap
// where neither holds the other (a label on its own button is fine), and a text spilling out
// of the box it is written on. One line each, empty when the layout is clean.
std::vector<std::string> layoutFaults(const std::vector<ScreenBox>& boxes, engine::Vec2 screen);

}  // namespace testing_support
