#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace content {

// Materials and meshes of the game's content, made once per run and shared by every scene
// and template that asks for them by name, so the world curve ("_QOffset") written into a
// material bends every object that uses it.
class Look {
 public:
  // Every material of the ride's world is bent by the world curve. A new material's highlight
  // (specular, shininess) is the one its name has in the game's shine table (Shine); a caller
  // may set its own afterwards, which no later call undoes.
  static std::shared_ptr<engine::Material> material(const std::string& name, const engine::Vec4& colour,
                                                    std::shared_ptr<engine::Texture> texture = nullptr,
                                                    bool emissive = false);
  // The material made under `name`, or null: nothing is made.
  static std::shared_ptr<engine::Material> findMaterial(const std::string& name);
  // A mesh made by `make` the first time `name` is asked for.
  template <class Make>
  static std::shared_ptr<engine::Mesh> mesh(const std::string& name, Make&& make) {
    if (auto found = findMesh(name)) return found;
    auto made = make();
    storeMesh(name, made);
    return made;
  }
  // Every material made so far, in order: the curve's list.
  static const std::vector<std::shared_ptr<engine::Material>>& materials();

  static engine::Vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

 private:
  struct Library;
  static Library& library();
  static inline Library* current_ = nullptr;  // a FreshLibrary's, else the run's

 public:
  // While one lives, materials and meshes come from a library of its own, empty as at the
  // start of a run (so a check can see what is made first); the previous one is back after.
  class FreshLibrary {
   public:
    FreshLibrary();
    ~FreshLibrary();
    FreshLibrary(const FreshLibrary&) = delete;
    FreshLibrary& operator=(const FreshLibrary&) = delete;

   private:
    std::unique_ptr<Library> own_;
    Library* previous_;
  };

 private:
  static std::shared_ptr<engine::Mesh> findMesh(const std::string& name);
  static void storeMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh);
};

}  // namespace content
