#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class UiMesh;
class UiSystem;

// Something a UI object draws (an image or a text) over its element's rect. Drawn colour is
// colour x state tint (set by a button on the same object) with the alpha further multiplied
// by the cross-fade alpha. Graphics that are raycast targets catch the pointer: what lies
// below them on screen receives no press.
class Graphic : public Component {
 public:
  const Vec4& colour() const { return colour_; }
  void setColour(const Vec4& colour) { colour_ = colour; }
  void setAlpha(float alpha) { colour_.a = alpha; }

  // Fades the cross-fade alpha (0..1, separate from the colour) to `target` over `seconds`,
  // in unscaled real time when `realTime` (runs while the game is paused) or else in game
  // time. 0 seconds, or a graphic not active in the scene, takes the target at once.
  // A new fade replaces a running one, starting from the current value.
  void crossFadeAlpha(float target, float seconds, bool realTime);
  float fadeAlpha() const { return fadeAlpha_; }
  bool fading() const { return fadeLeft_ > 0.0f; }

  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // Set by a Selectable to show its state (normal, highlighted, pressed, disabled).
  void setStateTint(const Vec4& tint) { stateTint_ = tint; }
  const Vec4& stateTint() const { return stateTint_; }
  Vec4 drawColour() const;

  // Adds this graphic's triangles for `rect` (canvas units) mapped to screen pixels by `m`.
  virtual void build(UiMesh& mesh, const UiRect& rect, const UiMatrix& m, UiSystem& ui) = 0;

 protected:
  // Advances the fade; subclasses overriding it call it first.
  void onFrame() override;

 private:
  Vec4 colour_{1.0f};
  Vec4 stateTint_{1.0f};
  float fadeAlpha_ = 1.0f;
  float fadeFrom_ = 1.0f;
  float fadeTo_ = 1.0f;
  float fadeDuration_ = 0.0f;
  float fadeLeft_ = 0.0f;
  bool fadeRealTime_ = true;
  bool raycastTarget_ = true;
};

}  // namespace engine
