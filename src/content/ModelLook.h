#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Material;
class ModelFile;
class Transform;
class World;
}  // namespace engine

namespace content {

// The game's models, drawn from the files of data/models/ (written by tools/make_models).
class ModelLook {
 public:
  // The model file data/models/<file>, read once per run; null when it cannot be read (the
  // loader has logged why, once).
  static std::shared_ptr<const engine::ModelFile> load(std::string_view file);
  // The same for a caller that needs something of the file: null too when `fits` says the
  // file lacks it, which is checked and logged ("model FILE: MISSING") once per file and
  // `missing`, however often it is asked for (each spawn of a vehicle asks again).
  using Fits = std::function<bool(const engine::ModelFile&)>;
  static std::shared_ptr<const engine::ModelFile> load(std::string_view file, const Fits& fits,
                                                       std::string_view missing);

  // A file material the owner paints itself ("Paint" -> the bike's own paint).
  using Own = std::vector<std::pair<std::string, std::shared_ptr<engine::Material>>>;
  // Builds `model` under `parent` with the game's materials: each file material becomes the
  // shared Look material of its name, made from the file's colour and glow, except those
  // named in `own`, which the owner gives. Highlights are the shine table's (Shine).
  static void instantiate(const engine::ModelFile& model, engine::World& world, engine::Transform& parent,
                          const Own& own);
};

}  // namespace content
