#pragma once

#include <optional>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

// A coloured rectangle, optionally showing a sprite, optionally only partly filled:
//   Horizontal: the left `fillAmount` of the width shows;
//   Radial360:  a pie sweeping clockwise from the top through fillAmount x 360 degrees
//               (a countdown that empties anticlockwise back to the top as it falls).
// The fill amount is clamped to 0..1 when set.
class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Radial360 };

  const std::optional<Sprite>& sprite() const { return sprite_; }
  void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  void clearSprite() { sprite_.reset(); }

  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

  void build(UiMesh& mesh, const UiRect& rect, const UiMatrix& m, UiSystem& ui) override;

  std::string_view typeName() const override { return "Image"; }

 private:
  std::optional<Sprite> sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
