#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"

namespace engine {

class UiElement;

// A bar with a handle: value 0..1 (clamped when set, so values above 1 read as 1) places the
// handle along the track, size 0..1 is the handle's share of the track. Pressing on the
// handle and dragging moves it with the pointer; pressing on the track first jumps the
// handle's centre to the pointer. The handle is a child element whose anchors the bar sets.
class ScrollBar : public Selectable {
 public:
  enum class Direction { LeftToRight, TopToBottom, BottomToTop };

  float value() const { return value_; }
  void setValue(float value);
  float size() const { return size_; }
  void setSize(float size);
  Direction direction() const { return direction_; }
  void setDirection(Direction d);
  void setHandle(UiElement& handle);
  void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  std::string_view typeName() const override { return "ScrollBar"; }

 protected:
  void pointerPressed(int pointer, const Vec2& screen) override;
  void pointerDragged(int pointer, const Vec2& screen) override;

 private:
  // Where a screen point lies along the track, 0 at the value-0 end, 1 at the other.
  float along(const Vec2& screen) const;
  void placeHandle();
  void dragTo(float position);

  float value_ = 0.0f;
  float size_ = 0.2f;
  float grab_ = 0.0f;  // pointer offset from the handle's start, in track fractions
  Direction direction_ = Direction::LeftToRight;
  Ref<UiElement> handle_;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
