#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class Selectable;

// The rectangle of a UI object, laid out in canvas units relative to the nearest parent object
// that has a UiElement (a Canvas is the root: the whole screen).
//   anchorMin/anchorMax: fractions (0..1) of the parent rect, (0, 0) its top-left corner. Equal
//                        anchors pin the element to a point; different ones stretch it.
//   sizeDelta:           size added to the anchors' span (with equal anchors, the size itself).
//   pivot:               fraction of this rect that `anchoredPosition` places; rotation and
//                        scale of the object's Transform turn and grow the element about it.
//   anchoredPosition:    offset of the pivot from the anchors' pivot point, y downwards.
// Objects between two elements that have no UiElement pass their parent's rect through.
// The Transform's position is not used for UI objects; its local scale (x, y) and rotation
// about the axis facing the viewer are (positive angles turn counterclockwise on screen).
class UiElement : public Component {
 public:
  const Vec2& anchorMin() const { return anchorMin_; }
  const Vec2& anchorMax() const { return anchorMax_; }
  const Vec2& pivot() const { return pivot_; }
  const Vec2& anchoredPosition() const { return anchoredPosition_; }
  const Vec2& sizeDelta() const { return sizeDelta_; }
  void setAnchors(const Vec2& min, const Vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void setPivot(const Vec2& pivot) { pivot_ = pivot; }
  void setAnchoredPosition(const Vec2& p) { anchoredPosition_ = p; }
  void setSizeDelta(const Vec2& s) { sizeDelta_ = s; }

  // Shorthands: a fixed-size box pinned to `anchor` of the parent (pivot at the same point
  // unless given), and a box stretched over the parent with `inset` canvas units on each side.
  void place(const Vec2& anchor, const Vec2& position, const Vec2& size);
  void place(const Vec2& anchor, const Vec2& pivot, const Vec2& position, const Vec2& size);
  void stretch(float inset = 0.0f);

  // This rect inside the given parent rect (both in canvas units).
  UiRect layout(const UiRect& parent) const;
  // This rect in canvas units as of now, or an empty rect when no canvas is above it.
  virtual UiRect rect() const;
  // The rect in screen pixels, ignoring rotation and scale.
  UiRect screenRect() const;

  // The canvas above this element (itself for a canvas), or nullptr.
  Canvas* canvas() const;
  // The nearest UiElement on a parent object, or nullptr.
  UiElement* parentElement() const;

  // Set by the UI system while it lays the screen out each frame: canvas units -> pixels.
  const UiMatrix& lastMatrix() const { return lastMatrix_; }
  const UiRect& lastRect() const { return lastRect_; }
  void setLastLayout(const UiRect& rect, const UiMatrix& m) {
    lastRect_ = rect;
    lastMatrix_ = m;
  }
  // A screen point in this element's canvas-unit space, through the last layout.
  Vec2 screenToLocal(const Vec2& screen) const;

  // The element of `object`, added when it has none.
  static UiElement& of(GameObject& object);
  // A new UI object under `parent`, placed at once (the pages of the local services build with it).
  static GameObject& placedChild(World& world, GameObject& parent, const std::string& name, const Vec2& anchor,
                                 const Vec2& position, const Vec2& size);

  virtual bool isCanvas() const { return false; }
  // The control on the same object, if any; found once, then kept (controls announce
  // themselves when created), since the layout asks for it every frame.
  Selectable* control();
  void setControl(Selectable* control);

  std::string_view typeName() const override { return "UiElement"; }

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0.0f, 0.0f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  UiRect lastRect_;
  UiMatrix lastMatrix_{1.0f};
  Ref<Selectable> control_;
  bool controlLooked_ = false;
};

}  // namespace engine
