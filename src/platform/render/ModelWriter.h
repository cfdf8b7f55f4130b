#pragma once

#include <string>

namespace engine {

class Transform;

// Writes a built object tree as glTF 2.0 text with its buffer embedded: what ModelFile reads
// back into the same tree. Every child of `root` becomes a root node of the file; objects keep
// their names and local poses, and an object's MeshRenderers become one mesh with a part each
// (in component order), every material described as ModelMaterial::describe says. Other components are not written.
// The same tree always gives the same bytes: nodes depth first in child order, meshes and
// materials in the order first met, numbers in the JSON rounded to six decimals, no dates.
class ModelWriter {
 public:
  static std::string write(const Transform& root, const std::string& generator);
};

}  // namespace engine
