/*
 * Converts between a value of 0..1, the handle's place on the track and the pointer's position.
 * The handle starts at value x (1 - size), so the value spans only the track the handle leaves
 * free. A press stores in grab_ where the handle is held, and drags subtract it; both end in
 * setValue(), which clamps, moves the handle and then notifies.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiElement.h"

namespace engine {

void ScrollBar::setValue(float value) {
  value = clamp01(value);
  // Dragging on past an end clamps to the same value and stops here, without further
  // notifications.
  if (value == value_) return;
  value_ = value;
  placeHandle();
  const Ref<ScrollBar> self(this);
  for (std::size_t i = 0; i < listeners_.size() && self; ++i) {
    auto listener = listeners_[i];
    listener(value_);
  }
}

void ScrollBar::setSize(float size) {
  size_ = clamp01(size);
  placeHandle();
}

void ScrollBar::setDirection(Direction d) {
  direction_ = d;
  placeHandle();
}

void ScrollBar::setHandle(UiElement& handle) {
  handle_ = &handle;
  placeHandle();
}

void ScrollBar::placeHandle() {
  UiElement* h = handle_.get();
  if (!h) return;
  float lo = value_ * (1.0f - size_);
  float hi = lo + size_;
  Vec2 min{0.0f}, max{1.0f};
  switch (direction_) {
    case Direction::LeftToRight: min.x = lo, max.x = hi; break;
    case Direction::TopToBottom: min.y = lo, max.y = hi; break;
    // Local y runs downwards, so the span is mirrored: value 0 with size 0.2 gives 0.8 to 1.
    case Direction::BottomToTop: min.y = 1.0f - hi, max.y = 1.0f - lo; break;
  }
  h->setAnchors(min, max);
  h->setSizeDelta({0.0f, 0.0f});
  h->setAnchoredPosition({0.0f, 0.0f});
}

float ScrollBar::along(const Vec2& screen) const {
  const UiElement* e = gameObject().getComponent<UiElement>();
  if (!e) return 0.0f;
  const UiRect r = e->lastRect();
  const Vec2 p = e->screenToLocal(screen);
  switch (direction_) {
    case Direction::LeftToRight: return r.w > 0.0f ? (p.x - r.x) / r.w : 0.0f;
    case Direction::TopToBottom: return r.h > 0.0f ? (p.y - r.y) / r.h : 0.0f;
    case Direction::BottomToTop: return r.h > 0.0f ? (r.y + r.h - p.y) / r.h : 0.0f;
  }
  return 0.0f;
}

void ScrollBar::pointerPressed(int, const Vec2& screen) {
  if (!usable()) return;
  const float at = along(screen);
  const float start = value_ * (1.0f - size_);
  // With value 0.5 and size 0.2 the handle covers 0.4 to 0.6. A press at 0.45 stores 0.05 and
  // leaves the value alone; one at 0.9 stores 0.1 and gives 0.8 / 0.8 = 1.
  grab_ = at >= start && at <= start + size_ ? at - start : 0.5f * size_;
  dragTo(at);
}

void ScrollBar::pointerDragged(int, const Vec2& screen) {
  if (usable() && pressed()) dragTo(along(screen));
}

void ScrollBar::dragTo(float position) {
  const float travel = 1.0f - size_;
  // A handle that fills the track has nowhere to go, and the division needs travel above zero.
  if (travel <= 0.0f) return;
  setValue((position - grab_) / travel);
}

}  // namespace engine
