#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiInput.h"

namespace engine {

class Graphic;

// A UI control that takes the pointer and the keyboard focus: the base of Button, Toggle,
// InputField and ScrollBar. The UI system routes to it, on the object it sits on:
//   a press that lands on it (or on a child without a control of its own);
//   drags and the release of that same pointer, with whether the release is still on it;
//   Return (submit), other navigation keys and text while it has the keyboard focus.
// A control that is not interactable receives nothing but still catches the pointer.
// Its state shows as a tint on its target graphic (by default the graphic on its object):
// greyed when not interactable, darker while pressed, lighter shade when focused.
class Selectable : public Component {
 public:
  struct Tints {
    Vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 highlighted{0.80f, 0.88f, 1.0f, 1.0f};
    Vec4 pressed{0.62f, 0.66f, 0.72f, 1.0f};
    Vec4 disabled{0.55f, 0.55f, 0.55f, 0.6f};
  };

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, and enabled on an object active in the scene.
  bool usable() const { return interactable_ && isActiveAndEnabled(); }

  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic& graphic);
  void setTints(const Tints& tints) { tints_ = tints; }
  const Tints& tints() const { return tints_; }

  // Held down by at least one pointer.
  bool pressed() const { return pointersDown_ > 0; }

  // --- called by the UI system ---
  void pointerDown(int pointer, const Vec2& screen);
  void pointerDrag(int pointer, const Vec2& screen) { pointerDragged(pointer, screen); }
  void pointerUp(int pointer, const Vec2& screen, bool inside);
  // Return while focused.
  virtual void submit() {}
  // A navigation key while focused; true when the control used it up.
  virtual bool navKey(UiInput::NavKey) { return false; }
  // True while the control takes typed text.
  virtual bool wantsText() const { return false; }
  virtual void textInput(std::string_view) {}
  virtual void focusLost() {}
  // True for controls that keep the keyboard focus after a press (a text field). Others drop
  // it, so a tapped button does not stay highlighted.
  virtual bool focusOnPress() const { return false; }
  // Tints the target graphic for the current state.
  void refreshLook(bool focused);

 protected:
  virtual void pointerPressed(int /*pointer*/, const Vec2& /*screen*/) {}
  virtual void pointerDragged(int /*pointer*/, const Vec2& /*screen*/) {}
  virtual void pointerReleased(int /*pointer*/, const Vec2& /*screen*/, bool /*inside*/) {}
  void onDisable() override { pointersDown_ = 0; }
  void onCreate() override;

 private:
  bool interactable_ = true;
  int pointersDown_ = 0;
  Ref<Graphic> target_;
  Tints tints_;
};

}  // namespace engine
