/*
 * Stores materials and meshes by name, so asking again for a name returns the object made first.
 * Lookups go through library(), which picks the run's store or that of the FreshLibrary now alive.
 */
#include "content/Look.h"

#include <map>

#include "content/Shine.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

struct Look::Library {
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materialsByName;
  std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> meshes;
};

Look::Library& Look::library() {
  static Library run;
  return current_ ? *current_ : run;
}

std::shared_ptr<engine::Material> Look::material(const std::string& name, const engine::Vec4& colour,
                                                 std::shared_ptr<engine::Texture> texture, bool emissive) {
  Library& lib = library();
  // A known name returns at once, and the colour, texture and emissive flag of this call are
  // ignored.
  if (auto it = lib.materialsByName.find(name); it != lib.materialsByName.end()) return it->second;
  auto m = std::make_shared<engine::Material>(name, colour);
  if (texture) m->setMainTexture(std::move(texture));
  m->setEmissive(emissive);
  // Only at creation: a caller's own setSpecular/setShininess afterwards stands.
  Shine::give(*m);
  // The vector keeps the order of creation, which the map, sorted by name, would lose.
  lib.materials.push_back(m);
  lib.materialsByName.emplace(name, m);
  return m;
}

Look::FreshLibrary::FreshLibrary() : own_(std::make_unique<Library>()), previous_(current_) { current_ = own_.get(); }

// Nested instances have to end in reverse order, or current_ could point at a library already
// destroyed.
Look::FreshLibrary::~FreshLibrary() { current_ = previous_; }

std::shared_ptr<engine::Material> Look::findMaterial(const std::string& name) {
  const Library& lib = library();
  const auto it = lib.materialsByName.find(name);
  return it == lib.materialsByName.end() ? nullptr : it->second;
}

const std::vector<std::shared_ptr<engine::Material>>& Look::materials() { return library().materials; }

std::shared_ptr<engine::Mesh> Look::findMesh(const std::string& name) {
  auto it = library().meshes.find(name);
  return it == library().meshes.end() ? nullptr : it->second;
}

void Look::storeMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh) {
  // emplace leaves an earlier mesh in place when the name is taken.
  library().meshes.emplace(name, std::move(mesh));
}

}  // namespace content
