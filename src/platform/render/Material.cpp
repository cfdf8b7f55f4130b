/*
 * Stores a surface's colour in both encodings and its named vectors in a small list searched in
 * order.
 */
#include "platform/render/Material.h"

#include "platform/render/ColourSpace.h"

namespace engine {

Material::Material(std::string name, const Vec4& colour) : name_(std::move(name)) { setColour(colour); }

void Material::setColour(const Vec4& colour) {
  colour_ = colour;
  linearColour_ = Vec4(srgbToLinear(Vec3(colour)), colour.a);
}

void Material::setVector(std::string_view name, const Vec4& value) {
  // The bend is held twice, here for bend() and in the list for getVector, so both must be written
  // together.
  if (name == kBendParameter) bend_ = value;
  // Overwriting an existing entry keeps each name in the list once.
  for (auto& [key, v] : vectors_) {
    if (key == name) {
      v = value;
      return;
    }
  }
  vectors_.emplace_back(std::string(name), value);
}

Vec4 Material::getVector(std::string_view name) const {
  for (const auto& [key, v] : vectors_)
    if (key == name) return v;
  return Vec4(0.0f);
}

bool Material::hasVector(std::string_view name) const {
  for (const auto& [key, v] : vectors_)
    if (key == name) return true;
  return false;
}

}  // namespace engine
