#include "content/ModelLook.h"

#include <string>

#include "content/Look.h"
#include "platform/core/DataPath.h"
#include "platform/render/Material.h"
#include "platform/render/ModelFile.h"

namespace content {

std::shared_ptr<const engine::ModelFile> ModelLook::load(std::string_view file) {
  std::string error;
  return engine::ModelFile::load(engine::dataPath("models/" + std::string(file)), error);
}

void ModelLook::instantiate(const engine::ModelFile& model, engine::World& world, engine::Transform& parent,
                            const Own& own) {
  model.instantiate(world, parent, [&own](const engine::ModelMaterial& m) {
    std::shared_ptr<engine::Material> material;
    for (const auto& [name, mine] : own)
      if (name == m.name) material = mine;
    if (!material) material = Look::material(m.name, m.colour, nullptr, m.emissive);
    // The file says how the finish shines, an owner's own paint included.
    material->setSpecular(m.specular);
    material->setShininess(m.shininess());
    return material;
  });
}

}  // namespace content
