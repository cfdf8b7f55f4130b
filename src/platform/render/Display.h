#pragma once

#include <vector>

#include "platform/core/World.h"

namespace engine {

// The display mode the game asks for. A request goes at once to the open window
// (Window::current(): full screen at the desktop's resolution, or back to a window); without
// a window (headless runs, tests) it is only recorded. Every request is kept in order, so a
// test can tell a switch that happened from one that did not.
// The frame pacing asked for (vsync, frame cap) is only recorded here: the window runner
// reads it every frame and applies what changed.
class Display : public Subsystem {
 public:
  // Frame caps: a number of frames a second, or one of these.
  static constexpr int kCapFollowsDisplay = 0;  // the display's refresh rate
  static constexpr int kUncapped = -1;

  // The world's display, added on first use.
  static Display& of(World& world);

  void setFullScreen(bool fullScreen);
  // The last mode asked for (false before any request).
  bool fullScreen() const { return fullScreen_; }
  const std::vector<bool>& requests() const { return requests_; }

  bool vsync() const { return vsync_; }
  void setVsync(bool vsync) { vsync_ = vsync; }
  int frameCap() const { return frameCap_; }
  void setFrameCap(int cap) { frameCap_ = cap < 0 ? kUncapped : cap; }

 private:
  bool fullScreen_ = false;
  std::vector<bool> requests_;
  bool vsync_ = true;
  int frameCap_ = kCapFollowsDisplay;
};

}  // namespace engine
