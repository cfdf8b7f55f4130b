#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Material;
}

namespace content {

// How a surface catches the sun: the strength of its highlight and how tight it is. Every
// highlight of the game's materials, and of the model files made for them, comes from one table
// here, by the material's name: the traffic's and the bikes' finishes by their own names, the
// rest by a part of the name (Chrome, Glass, Paint, Tyre, ...). Names nothing matches (asphalt,
// ground, walls) stay matte, which also keeps them cheap to draw.
struct Shine {
  float specular = 0.0f;
  float shininess = 32.0f;

  // The highlight for a material of this name, if it has one.
  static std::optional<Shine> of(std::string_view materialName);
  // Gives `material` the highlight of `name` (by default its own name); glowing materials and
  // names without a highlight are left as they are.
  static void give(engine::Material& material);
  static void give(engine::Material& material, std::string_view name);
};

}  // namespace content
