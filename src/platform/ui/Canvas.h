#pragma once

#include "platform/ui/UiElement.h"

namespace engine {

// The root of a UI tree: a component on a root UI object whose rect is the whole screen, in
// canvas units. The reference layout is 1280x720 units; the canvas scales it to the window:
//   MatchHeight: 720 units are the screen height, the width follows the aspect ratio;
//   Fit:         the whole reference layout fits the screen, the longer side gains units.
// Canvases draw in ascending sort order (ties in the order they were enabled) and take
// pointer input in the reverse order. A modal canvas (pop-ups, ads, purchase dialogs) blocks
// pointer and keyboard input to every canvas below it while any child object of it is active.
// Creating a canvas adds the world's UiSystem if it has none yet.
class Canvas : public UiElement {
 public:
  enum class ScaleMode { MatchHeight, Fit };
  static constexpr Vec2 kReferenceSize{1280.0f, 720.0f};
  // Sort order of the shared pop-up layer; game canvases stay below it.
  static constexpr int kOverlaySortOrder = 1000;

  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }
  bool modal() const { return modal_; }
  void setModal(bool modal) { modal_ = modal; }
  // True for a modal canvas that currently shows something.
  bool blocking() const;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  UiRect rect() const override;

  std::string_view typeName() const override { return "Canvas"; }
  bool isCanvas() const override { return true; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 screenSize() const;

  ScaleMode scaleMode_ = ScaleMode::MatchHeight;
  int sortOrder_ = 0;
  bool modal_ = false;
};

}  // namespace engine
