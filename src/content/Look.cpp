#include "content/Look.h"

#include <array>
#include <map>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

namespace {
struct Library {
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materialsByName;
  std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> meshes;
};
Library& library() {
  static Library lib;
  return lib;
}

// How shiny a material is, by a part of its name; the first match counts (so "Seat" comes
// before "Sea"). Large matte surfaces (asphalt, ground, walls) stay without a highlight,
// which also keeps them cheap to draw.
struct Shine {
  std::string_view part;
  float specular, shininess;
};
constexpr std::array kShines{
    Shine{"Chrome", 0.9f, 96.0f}, Shine{"Glass", 0.8f, 128.0f},  Shine{"Visor", 0.8f, 128.0f},
    Shine{"Window", 0.8f, 128.0f}, Shine{"Gold", 0.7f, 64.0f},   Shine{"Paint", 0.5f, 48.0f},
    Shine{"Helmet", 0.5f, 48.0f},  Shine{"Accent", 0.45f, 48.0f}, Shine{"Seat", 0.15f, 16.0f},
    Shine{"Alloy", 0.5f, 48.0f},   Shine{"Metal", 0.45f, 40.0f},  Shine{"Trim", 0.4f, 40.0f},
    Shine{"Plate", 0.3f, 32.0f},   Shine{"Sea", 0.5f, 64.0f},
    Shine{"Suit", 0.12f, 16.0f},   Shine{"Gear", 0.12f, 16.0f},   Shine{"Tyre", 0.08f, 12.0f},
};

void giveShine(engine::Material& m) {
  if (m.emissive()) return;
  for (const Shine& s : kShines)
    if (m.name().find(s.part) != std::string::npos) {
      m.setSpecular(s.specular);
      m.setShininess(s.shininess);
      return;
    }
}
}  // namespace

std::shared_ptr<engine::Material> Look::material(const std::string& name, const engine::Vec4& colour,
                                                 std::shared_ptr<engine::Texture> texture, bool emissive) {
  Library& lib = library();
  if (auto it = lib.materialsByName.find(name); it != lib.materialsByName.end()) return it->second;
  auto m = std::make_shared<engine::Material>(name, colour);
  if (texture) m->setMainTexture(std::move(texture));
  m->setEmissive(emissive);
  // Only at creation: a caller's own setSpecular/setShininess afterwards stands.
  giveShine(*m);
  lib.materials.push_back(m);
  lib.materialsByName.emplace(name, m);
  return m;
}

const std::vector<std::shared_ptr<engine::Material>>& Look::materials() { return library().materials; }

std::shared_ptr<engine::Mesh> Look::findMesh(const std::string& name) {
  auto it = library().meshes.find(name);
  return it == library().meshes.end() ? nullptr : it->second;
}

void Look::storeMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh) {
  library().meshes.emplace(name, std::move(mesh));
}

}  // namespace content
