#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace engine {

class Material;
class Transform;
class World;

// A material as a model file describes it: glTF's metallic-roughness, with the highlight's
// strength carried exactly by KHR_materials_specular when the file has it. What it means for
// our Material:
//   colour     the base colour factor (surfaces are opaque: alpha is kept, not blended)
//   emissive   any emissive factor above zero: drawn at full colour (a lamp)
//   shininess  from roughness r as a Blinn-Phong exponent, 2 / r^4 - 2 (4 .. 512)
//   specular   the extension's specular factor; without it, (0.1 + 0.9 metallic) (1 - r)
struct ModelMaterial {
  std::string name;
  Vec4 colour{1.0f};
  float metallic = 0.0f;
  float roughness = 1.0f;
  float specular = 0.0f;
  bool emissive = false;

  float shininess() const;
  // The file's description of one of our materials (the inverse of the mapping above).
  static ModelMaterial describe(const Material& material);
  static float roughnessFor(float shininess);
};

// One drawn piece of a node: a mesh in the node's own space and its material (an index into
// ModelFile::materials(), or -1 for none).
struct ModelPart {
  std::shared_ptr<Mesh> mesh;
  int material = -1;
};

// A node of the file's tree, its pose relative to its parent (in our axes).
struct ModelNode {
  std::string name;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  std::vector<ModelPart> parts;
  std::vector<int> children;
};

// A glTF 2.0 model (.gltf: JSON with its buffers embedded as data, or in files beside it),
// read once into meshes, materials and a node tree, then shared: every instance draws the
// same Mesh objects. glTF's axes are right-handed with -x to the model's right; ours have +x to
// the right, so x is mirrored (positions, normals, rotations) and triangles turn their winding
// as the file is read. Only what the file holds that we draw is read: triangles with positions,
// normals (made per face when missing) and first texture coordinates; textures, skins,
// cameras and animations are ignored. A file that breaks the format (an index out of range,
// an accessor reading past its buffer, a missing buffer, a tree with a cycle) is refused with
// an error, never half read.
class ModelFile {
 public:
  // The largest file read (buffers beside it count each on their own).
  static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

  // The model at `path`, read the first time it is asked for and kept for the process (a
  // failure too, so a bad file costs once and is logged once: "model PATH: REASON"). Null on
  // failure, with `error` saying why.
  static std::shared_ptr<const ModelFile> load(const std::filesystem::path& path, std::string& error);
  // Reads a model from text; buffers named by file are looked for in `folder` and only there.
  // Not cached, not logged.
  static std::shared_ptr<const ModelFile> parse(std::string_view text, const std::filesystem::path& folder,
                                                std::string& error);

  const std::vector<ModelNode>& nodes() const { return nodes_; }
  const std::vector<int>& roots() const { return roots_; }
  const std::vector<ModelMaterial>& materials() const { return materials_; }
  // The first node of that name, depth first from the roots, or null.
  const ModelNode* find(std::string_view name) const;
  // The root node of that name, or null.
  const ModelNode* findRoot(std::string_view name) const;
  std::size_t triangleCount() const;

  // Who supplies the Material drawn for a file's material (shared, so the world bend written
  // into it reaches every part). Called once per file material and instantiation.
  using MaterialFor = std::function<std::shared_ptr<Material>(const ModelMaterial&)>;
  // Builds the tree under `parent`: one GameObject per node, named as the node, posed by its
  // local transform, with a MeshRenderer per part. The file's root nodes become children of
  // `parent`, in order.
  void instantiate(World& world, Transform& parent, const MaterialFor& materialFor) const;

 private:
  friend class ModelFileReader;
  std::vector<ModelNode> nodes_;
  std::vector<int> roots_;
  std::vector<ModelMaterial> materials_;
};

}  // namespace engine
