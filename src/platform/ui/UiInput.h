#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Pointer, text and navigation events for the UI, queued between frames in the order they
// happened and handed to the UI system at the next frame's start (so a press and a release
// inside one frame still make a click). The window's event pump feeds it; tests call the
// same members. Positions are screen pixels from the top-left corner of the drawable area.
// Pointer id kMouse is the mouse; touches use their own ids (kFirstTouch and up).
class UiInput {
 public:
  static constexpr int kMouse = 0;
  static constexpr int kFirstTouch = 1;
  static constexpr Vec2 kDefaultScreenSize{1280.0f, 720.0f};

  enum class NavKey { Tab, Left, Right, Up, Down, Return, Escape, Backspace };

  struct Event {
    enum class Kind { PointerDown, PointerMove, PointerUp, Text, Key } kind;
    int pointer = kMouse;
    Vec2 position{0.0f};
    NavKey key = NavKey::Tab;
    bool shift = false;  // with Tab: move focus backwards
    std::string text;    // UTF-8, for Text
  };

  void pointerDown(int pointer, const Vec2& position);
  void pointerMove(int pointer, const Vec2& position);
  void pointerUp(int pointer, const Vec2& position);
  void textInput(std::string utf8);
  // Key repeats arrive as further presses.
  void navKey(NavKey key, bool shift = false);

  // Shorthand for tests and scripts: the mouse goes down and up at one point.
  void tap(const Vec2& position, int pointer = kMouse) {
    pointerDown(pointer, position);
    pointerUp(pointer, position);
  }

  // The last known position of the mouse (or the last touch).
  const Vec2& pointerPosition() const { return pointerPosition_; }

  // Drawable size in pixels; the window sets it whenever it pumps events.
  const Vec2& screenSize() const { return screenSize_; }
  void setScreenSize(const Vec2& pixels) { screenSize_ = pixels; }

  // Moves the queued events into `into` (cleared first); buffers swap, so no allocation.
  void takeEvents(std::vector<Event>& into);
  bool hasEvents() const { return !events_.empty(); }

 private:
  void push(Event e);

  std::vector<Event> events_;
  Vec2 pointerPosition_{0.0f};
  Vec2 screenSize_ = kDefaultScreenSize;
};

}  // namespace engine
