/*
 * Loads model files and builds them with the game's materials. Both load() forms go through
 * remembered(), which keeps each outcome, null included, in one map behind a mutex; instantiate()
 * then picks a material for each one the file names.
 */
#include "content/ModelLook.h"

#include <map>
#include <mutex>
#include <string>

#include "content/FarDetail.h"
#include "content/Look.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ModelFile.h"

namespace content {

namespace {

// What was found of each file and requirement, by the file's path (the data folder may change
// between test worlds) and the requirement's words.
std::map<std::string, std::shared_ptr<const engine::ModelFile>, std::less<>>& checked() {
  static std::map<std::string, std::shared_ptr<const engine::ModelFile>, std::less<>> found;
  return found;
}

// The key holds the requirement's words but not the predicate itself, so two different checks on
// one file need different words or the second gets the first one's answer.
std::shared_ptr<const engine::ModelFile> remembered(std::string_view file, std::string_view missing,
                                                    const ModelLook::Fits* fits) {
  static std::mutex mutex;
  // Held through loading and checking, so two callers cannot load the same entry twice. `fits`
  // runs under it too and must not call load().
  const std::lock_guard lock(mutex);
  const std::string path = engine::dataPath("models/" + std::string(file)).string();
  const std::string key = path + '\n' + std::string(missing);
  auto& found = checked();
  if (auto it = found.find(key); it != found.end()) return it->second;
  std::string error;
  auto model = engine::ModelFile::load(path, error);
  if (model && fits && !(*fits)(*model)) {
    engine::Log::error("model " + std::string(file) + ": " + std::string(missing));
    model = nullptr;
  }
  if (model)
    for (const engine::ModelNode& node : model->nodes())
      for (const engine::ModelPart& part : node.parts) FarDetail::giveModel(*part.mesh);
  return found.emplace(key, std::move(model)).first->second;
}

}  // namespace

std::shared_ptr<const engine::ModelFile> ModelLook::load(std::string_view file) {
  return remembered(file, {}, nullptr);
}

std::shared_ptr<const engine::ModelFile> ModelLook::load(std::string_view file, const Fits& fits,
                                                         std::string_view missing) {
  return remembered(file, missing, &fits);
}

void ModelLook::instantiate(const engine::ModelFile& model, engine::World& world, engine::Transform& parent,
                            const Own& own) {
  model.instantiate(world, parent, [&own](const engine::ModelMaterial& m) {
    std::shared_ptr<engine::Material> material;
    // There is no early exit, so the last entry of a repeated name wins. A null entry falls
    // through to the shared material.
    for (const auto& [name, mine] : own)
      if (name == m.name) material = mine;
    // How it shines is the shine table's, by the game material's name (the file carries the same).
    if (!material) material = Look::material(m.name, m.colour, nullptr, m.emissive);
    return material;
  });
}

}  // namespace content
