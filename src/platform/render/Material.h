#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

// How a surface looks. One Material is shared (std::shared_ptr) by every renderer that uses
// it, so writing a parameter — the world bend "_QOffset" above all — changes all of them at
// once, the way the ride's curve blend expects. Not a scene object: it outlives scenes.
//   colour      multiplies the texture (white texture when none); surfaces are opaque, alpha
//               is not blended
//   emissive    drawn at full colour, untouched by lights and shading (lamps, glows)
//   specular    strength of the highlight (0 none, 1 a mirror-bright one), with `shininess`
//               the highlight's tightness (a Blinn-Phong exponent: 8 broad, 128 a pin-point)
//   vectors     named four-component parameters; "_QOffset" is the world bend (WorldBend.h)
class Material {
 public:
  static constexpr std::string_view kBendParameter = "_QOffset";

  explicit Material(std::string name = "Material", const Vec4& colour = Vec4(1.0f));

  const std::string& name() const { return name_; }
  const Vec4& colour() const { return colour_; }
  void setColour(const Vec4& colour);
  // The colour decoded to linear light (alpha as it is), what the lit shaders take; kept with
  // the colour so a draw does not decode it again.
  const Vec4& linearColour() const { return linearColour_; }
  const std::shared_ptr<Texture>& mainTexture() const { return texture_; }
  void setMainTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  bool emissive() const { return emissive_; }
  void setEmissive(bool emissive) { emissive_ = emissive; }
  float specular() const { return specular_; }
  void setSpecular(float strength) { specular_ = strength; }
  float shininess() const { return shininess_; }
  void setShininess(float exponent) { shininess_ = exponent; }

  // Named parameters; reading one never set gives (0, 0, 0, 0).
  void setVector(std::string_view name, const Vec4& value);
  Vec4 getVector(std::string_view name) const;
  bool hasVector(std::string_view name) const;
  // Shortcut for the bend, read by the renderer and the culling.
  const Vec4& bend() const { return bend_; }

 private:
  std::string name_;
  Vec4 colour_;
  Vec4 linearColour_;
  std::shared_ptr<Texture> texture_;
  bool emissive_ = false;
  float specular_ = 0.0f;
  float shininess_ = 32.0f;
  Vec4 bend_{0.0f};
  std::vector<std::pair<std::string, Vec4>> vectors_;
};

}  // namespace engine
