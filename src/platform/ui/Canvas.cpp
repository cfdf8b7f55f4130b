/*
 * Derives a canvas's scale and rect from the current screen size on each call, so a resized window
 * needs no update step. Enabling marks the object as a layout root before joining the UiSystem,
 * and disabling leaves it again.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Vec2 Canvas::screenSize() const {
  if (const auto* ui = world().subsystem<UiSystem>()) return ui->screenSize();
  return UiInput::kDefaultScreenSize;
}

float Canvas::scaleFactor() const {
  const Vec2 screen = screenSize();
  const float byHeight = screen.y / kReferenceSize.y;
  if (scaleMode_ == ScaleMode::MatchHeight) return byHeight;
  // Taking the smaller ratio keeps both sides inside: 1024x768 gives 0.8 and about 1.07, so 0.8
  // wins and the rect is 1280x960 units.
  return std::min(screen.x / kReferenceSize.x, byHeight);
}

UiRect Canvas::rect() const {
  const float s = scaleFactor();
  // A screen with no height or width would otherwise divide by zero below.
  if (s <= 0.0f) return {};
  const Vec2 screen = screenSize();
  return {0.0f, 0.0f, screen.x / s, screen.y / s};
}

bool Canvas::blocking() const {
  if (!modal_ || !isActiveAndEnabled()) return false;
  for (Transform* child : transform().children())
    if (child->gameObject().activeInHierarchy()) return true;
  return false;
}

void Canvas::onEnable() {
  gameObject().setLayoutRoot(true);
  UiSystem::of(world()).addCanvas(*this);
}

void Canvas::onDisable() {
  if (auto* ui = world().subsystem<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
