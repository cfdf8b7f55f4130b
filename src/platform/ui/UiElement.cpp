/*
 * Computes where UI rectangles lie from anchors, pivot, offset and size. rect climbs through the
 * parent elements and applies layout on the way down, so it reflects setters at once, while
 * screenToLocal relies on the matrix stored by the last setLastLayout.
 */
#include "platform/ui/UiElement.h"

#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace engine {

void UiElement::place(const Vec2& anchor, const Vec2& position, const Vec2& size) {
  place(anchor, anchor, position, size);
}

void UiElement::place(const Vec2& anchor, const Vec2& pivot, const Vec2& position, const Vec2& size) {
  anchorMin_ = anchor;
  anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
}

void UiElement::stretch(float inset) {
  anchorMin_ = {0.0f, 0.0f};
  anchorMax_ = {1.0f, 1.0f};
  pivot_ = {0.5f, 0.5f};
  anchoredPosition_ = {0.0f, 0.0f};
  // Negative because sizeDelta adds to the anchors' span: an inset of 10 in a 200-wide parent
  // gives width 180, starting at 10.
  sizeDelta_ = {-2.0f * inset, -2.0f * inset};
}

UiRect UiElement::layout(const UiRect& parent) const {
  const Vec2 lo = parent.at(anchorMin_);
  const Vec2 hi = parent.at(anchorMax_);
  const Vec2 size = hi - lo + sizeDelta_;
  // In an 800x600 parent at the origin, anchor and pivot (1, 1), position (-10, -10) and size
  // 100x40 put the pivot at (790, 590) and the origin at (690, 550).
  const Vec2 pivotPoint = lo + (hi - lo) * pivot_ + anchoredPosition_;
  const Vec2 origin = pivotPoint - size * pivot_;
  return {origin.x, origin.y, size.x, size.y};
}

UiRect UiElement::rect() const {
  UiElement* parent = parentElement();
  if (!parent) return {};
  return layout(parent->rect());
}

UiRect UiElement::screenRect() const {
  const Canvas* c = canvas();
  if (!c) return {};
  const UiRect r = rect();
  const float s = c->scaleFactor();
  return {r.x * s, r.y * s, r.w * s, r.h * s};
}

UiElement* UiElement::parentElement() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* e = t->gameObject().getComponent<UiElement>()) return e;
  return nullptr;
}

Canvas* UiElement::canvas() const {
  for (const UiElement* e = this; e; e = e->parentElement())
    if (auto* c = dynamic_cast<const Canvas*>(e)) return const_cast<Canvas*>(c);
  return nullptr;
}

Vec2 UiElement::screenToLocal(const Vec2& screen) const { return applyMatrix(glm::inverse(lastMatrix_), screen); }

UiElement& UiElement::of(GameObject& object) {
  if (auto* e = object.getComponent<UiElement>()) return *e;
  return object.addComponent<UiElement>();
}

GameObject& UiElement::placedChild(World& world, GameObject& parent, const std::string& name, const Vec2& anchor,
                                   const Vec2& position, const Vec2& size) {
  GameObject& o = world.createObject(name, &parent.transform());
  of(o).place(anchor, position, size);
  return o;
}

Selectable* UiElement::control() {
  if (!controlLooked_) {
    // A failed search is remembered too, so a control added later is seen only through setControl.
    controlLooked_ = true;
    control_ = gameObject().getComponent<Selectable>();
  }
  return control_.get();
}

void UiElement::setControl(Selectable* control) {
  controlLooked_ = true;
  control_ = control;
}

}  // namespace engine
