#pragma once

#include <vector>

#include "platform/core/World.h"

namespace engine {

// The display mode the game asks for. A request goes at once to the open window
// (Window::current(): full screen at the desktop's resolution, or back to a window); without
// a window (headless runs, tests) it is only recorded. Every request is kept in order, so a
// test can tell a switch that happened from one that did not.
class Display : public Subsystem {
 public:
  // The world's display, added on first use.
  static Display& of(World& world);

  void setFullScreen(bool fullScreen);
  // The last mode asked for (false before any request).
  bool fullScreen() const { return fullScreen_; }
  const std::vector<bool>& requests() const { return requests_; }

 private:
  bool fullScreen_ = false;
  std::vector<bool> requests_;
};

}  // namespace engine
