/*
 * Turns an image into mesh geometry: a fan for a partial radial fill, a quad otherwise. Outline
 * points are fractions that are applied to both the rect and the sprite's uv area, so a partial
 * fill crops the picture instead of squashing it.
 */
#include "platform/ui/Image.h"

#include "platform/ui/FillGeometry.h"
#include "platform/ui/UiMesh.h"

namespace engine {

void Image::build(UiMesh& mesh, const UiRect& rect, const UiMatrix& m, UiSystem&) {
  const Vec4 colour = drawColour();
  if (colour.a <= 0.0f || rect.empty()) return;
  UiTexture* texture = sprite_ ? sprite_->texture.get() : nullptr;
  const UiRect uv = sprite_ ? sprite_->uvRect() : UiRect{0.0f, 0.0f, 1.0f, 1.0f};
  const bool filled = fillMethod_ != FillMethod::None;
  if (filled && fillAmount_ <= 0.0f) return;

  // A full radial fill goes on to the quad below, which covers the same area with fewer points.
  if (fillMethod_ == FillMethod::Radial360 && fillAmount_ < 1.0f) {
    const RadialFill fill = radialFill(fillAmount_);
    Vec2 points[7];
    Vec2 uvs[7];
    for (int i = 0; i < fill.count; ++i) {
      points[i] = applyMatrix(m, rect.at(fill.points[static_cast<std::size_t>(i)]));
      uvs[i] = uv.at(fill.points[static_cast<std::size_t>(i)]);
    }
    mesh.addFan(texture, points, uvs, fill.count, colour);
    return;
  }
  // Horizontal at 0.25 on a 200-unit-wide rect draws the left 50 units with the left quarter of
  // the sprite.
  const float f = fillMethod_ == FillMethod::Horizontal ? fillAmount_ : 1.0f;
  const Vec2 corners[4] = {applyMatrix(m, rect.at({0, 0})), applyMatrix(m, rect.at({f, 0})),
                           applyMatrix(m, rect.at({f, 1})), applyMatrix(m, rect.at({0, 1}))};
  const Vec2 uvs[4] = {uv.at({0, 0}), uv.at({f, 0}), uv.at({f, 1}), uv.at({0, 1})};
  mesh.addQuad(texture, corners, uvs, colour);
}

}  // namespace engine
