/*
 * Turns a tree of objects into one in-memory glTF model, then prints it as text. A recursive walk
 * over the transforms adds a node per object and calls down to meshes, materials, vertex data and
 * indices, whose bytes pile up in one shared buffer. Each of those steps returns an index into the
 * model's arrays and remembers it by object address, so a shared mesh or material is stored once.
 * The buffer joins the model only at the end, so finishing must be the last call on a writer.
 */
#include "platform/render/ModelWriter.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"

namespace engine {

namespace {

// Six decimals are a micrometre in model units: enough for any pose, and short, stable text.
double tidy(float v) {
  // Rounding happens in double so the printed decimals stay short. For example -0.0000004 scales
  // to -0.4, rounds to -0.0 and leaves as plain 0.0.
  const double r = std::round(static_cast<double>(v) * 1e6) / 1e6;
  return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

class Writer {
 public:
  explicit Writer(const std::string& generator) {
    model_.asset.version = "2.0";
    model_.asset.generator = generator;
    // Buffer 0 must exist from the start, because every view names it by index.
    model_.buffers.emplace_back();
  }

  // Adds this object and everything below it, and returns its index in the file's node array. A
  // node takes its index before its children, so parents precede their descendants.
  int node(const Transform& t) {
    tinygltf::Node n;
    n.name = t.gameObject().name();
    // Back to glTF's axes: mirror x (see ModelFile).
    const Vec3 p = t.localPosition();
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    if (p != Vec3(0.0f)) n.translation = {tidy(-p.x), tidy(p.y), tidy(p.z)};
    // Mirroring x keeps the turn about x and reverses the turns about y and z, hence the two minus
    // signs. Scale has no direction along an axis to flip, so it passes unchanged.
    if (q != Quat(1.0f, 0.0f, 0.0f, 0.0f)) n.rotation = {tidy(q.x), tidy(-q.y), tidy(-q.z), tidy(q.w)};
    if (s != Vec3(1.0f)) n.scale = {tidy(s.x), tidy(s.y), tidy(s.z)};
    std::vector<const MeshRenderer*> drawn;
    for (const MeshRenderer* r : t.gameObject().getComponents<MeshRenderer>())
      if (r->mesh() && r->mesh()->triangleCount() > 0) drawn.push_back(r);
    // With nothing to draw, the mesh index keeps its default and the node carries only a pose and
    // children.
    if (!drawn.empty()) n.mesh = mesh(t.gameObject().name(), drawn);
    const int index = static_cast<int>(model_.nodes.size());
    model_.nodes.push_back(std::move(n));
    for (const Transform* child : t.children()) {
      const int c = node(*child);
      // The parent is looked up again by index after each recursion: adding the child may have
      // moved the node array, so a reference held across the call would dangle.
      model_.nodes[static_cast<std::size_t>(index)].children.push_back(c);
    }
    return index;
  }

  std::string finish(const std::vector<int>& roots) {
    tinygltf::Scene scene;
    scene.nodes = roots;
    model_.scenes.push_back(std::move(scene));
    model_.defaultScene = 0;
    // Moves the bytes out and leaves the writer without its data, so this can run only once, after
    // all nodes are added.
    model_.buffers[0].data = std::move(bytes_);
    std::ostringstream out;
    tinygltf::TinyGLTF gltf;
    // The flags ask for indented JSON rather than the binary form.
    gltf.WriteGltfSceneToStream(&model_, out, true, false);
    return out.str();
  }

 private:
  // One file mesh for a node's renderers, a primitive each, written once for every node that
  // draws the same meshes in the same materials.
  int mesh(const std::string& name, const std::vector<const MeshRenderer*>& drawn) {
    // The key keeps component order, so the same pairs in another order make a separate file mesh.
    // A shared mesh carries the name of the first node that used it.
    std::vector<std::pair<const Mesh*, const Material*>> key;
    for (const MeshRenderer* r : drawn) key.emplace_back(r->mesh().get(), r->material().get());
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    tinygltf::Mesh m;
    m.name = name;
    for (const MeshRenderer* r : drawn) {
      tinygltf::Primitive p;
      p.mode = TINYGLTF_MODE_TRIANGLES;
      p.attributes = geometry(*r->mesh());
      p.indices = indices(*r->mesh());
      // -1 is glTF's "no material" in this library.
      p.material = r->material() ? material(*r->material()) : -1;
      m.primitives.push_back(std::move(p));
    }
    const int index = static_cast<int>(model_.meshes.size());
    model_.meshes.push_back(std::move(m));
    meshes_.emplace(key, index);
    return index;
  }

  // Returns the file index for a material, describing it on first use. Identity is the address:
  // two equal but separate materials give two entries.
  int material(const Material& material) {
    if (auto it = materials_.find(&material); it != materials_.end()) return it->second;
    const ModelMaterial d = ModelMaterial::describe(material);
    tinygltf::Material m;
    m.name = d.name;
    m.pbrMetallicRoughness.baseColorFactor = {tidy(d.colour.r), tidy(d.colour.g), tidy(d.colour.b), tidy(d.colour.a)};
    m.pbrMetallicRoughness.metallicFactor = tidy(d.metallic);
    m.pbrMetallicRoughness.roughnessFactor = tidy(d.roughness);
    if (d.emissive) m.emissiveFactor = {tidy(d.colour.r), tidy(d.colour.g), tidy(d.colour.b)};
    tinygltf::Value::Object specular;
    // Written even when zero, since a reader that finds no factor derives one from metallic and
    // roughness: 0 and 0.5 would come back as 0.1 * 0.5 = 0.05.
    specular["specularFactor"] = tinygltf::Value(tidy(d.specular));
    m.extensions["KHR_materials_specular"] = tinygltf::Value(std::move(specular));
    // The list names an extension once, however many materials use it.
    if (std::find(model_.extensionsUsed.begin(), model_.extensionsUsed.end(), "KHR_materials_specular") ==
        model_.extensionsUsed.end())
      model_.extensionsUsed.push_back("KHR_materials_specular");
    const int index = static_cast<int>(model_.materials.size());
    model_.materials.push_back(std::move(m));
    materials_.emplace(&material, index);
    return index;
  }

  // Positions, normals and texture points of a mesh, written once however many parts use it.
  std::map<std::string, int> geometry(const Mesh& mesh) {
    if (auto it = geometry_.find(&mesh); it != geometry_.end()) return it->second;
    std::vector<float> pos, nor, uv;
    Vec3 lo(0.0f), hi(0.0f);
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
      const Vertex& v = mesh.vertices()[i];
      const Vec3 p(-v.position.x, v.position.y, v.position.z);
      // The first vertex seeds both bounds. Starting from zero would pull the origin in: mirrored
      // x values from -3 to -2 would report a maximum of 0.
      lo = i == 0 ? p : glm::min(lo, p);
      hi = i == 0 ? p : glm::max(hi, p);
      pos.insert(pos.end(), {p.x, p.y, p.z});
      nor.insert(nor.end(), {-v.normal.x, v.normal.y, v.normal.z});
      uv.insert(uv.end(), {v.uv.x, v.uv.y});
    }
    std::map<std::string, int> attributes;
    attributes["POSITION"] = accessor(pos.data(), pos.size() * sizeof(float), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                      TINYGLTF_TYPE_VEC3, mesh.vertices().size(), TINYGLTF_TARGET_ARRAY_BUFFER);
    // This reference is good only until the next accessor is added, which may move the array, so
    // the bounds are filled in before the normals are stored.
    auto& a = model_.accessors[static_cast<std::size_t>(attributes["POSITION"])];
    a.minValues = {lo.x, lo.y, lo.z};  // glTF asks for the positions' bounds
    a.maxValues = {hi.x, hi.y, hi.z};
    attributes["NORMAL"] = accessor(nor.data(), nor.size() * sizeof(float), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                    TINYGLTF_TYPE_VEC3, mesh.vertices().size(), TINYGLTF_TARGET_ARRAY_BUFFER);
    attributes["TEXCOORD_0"] = accessor(uv.data(), uv.size() * sizeof(float), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                        TINYGLTF_TYPE_VEC2, mesh.vertices().size(), TINYGLTF_TARGET_ARRAY_BUFFER);
    geometry_.emplace(&mesh, attributes);
    return attributes;
  }

  int indices(const Mesh& mesh) {
    if (auto it = indices_.find(&mesh); it != indices_.end()) return it->second;
    // The mirror turns triangles over: swap two corners back.
    std::vector<std::uint32_t> list = mesh.indices();
    // Works on a copy, so the mesh keeps its own order: corners 0, 1, 2 are written as 0, 2, 1.
    for (std::size_t t = 0; t + 2 < list.size(); t += 3) std::swap(list[t + 1], list[t + 2]);
    int index = 0;
    // Up to 65535 vertices the highest index is 65534, which fits 16 bits and stays clear of
    // 65535, a value glTF reserves. Larger meshes take four bytes per index.
    if (mesh.vertices().size() <= 0xFFFFu) {
      const std::vector<std::uint16_t> shortList(list.begin(), list.end());
      index = accessor(shortList.data(), shortList.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                       TINYGLTF_TYPE_SCALAR, list.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    } else {
      index = accessor(list.data(), list.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                       list.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }
    indices_.emplace(&mesh, index);
    return index;
  }

  // One view and accessor over `size` new bytes, each view starting 4-aligned.
  int accessor(const void* data, std::size_t size, int component, int type, std::size_t count, int target) {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bytes_.size();
    // The length leaves out the padding: three short indices take 6 bytes, and the next view
    // starts at 8.
    view.byteLength = size;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    // The bytes are copied here, so callers may pass local arrays that die on return.
    bytes_.insert(bytes_.end(), p, p + size);
    model_.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model_.bufferViews.size() - 1);
    a.componentType = component;
    a.type = type;
    a.count = count;
    model_.accessors.push_back(std::move(a));
    return static_cast<int>(model_.accessors.size() - 1);
  }

  tinygltf::Model model_;
  std::vector<unsigned char> bytes_;
  // These maps are only searched, never walked, so address order does not affect the output. The
  // keys don't own their objects, which must outlive the writer.
  std::map<std::vector<std::pair<const Mesh*, const Material*>>, int> meshes_;
  std::map<const Material*, int> materials_;
  std::map<const Mesh*, std::map<std::string, int>> geometry_;
  std::map<const Mesh*, int> indices_;
};

}  // namespace

// The root's own name, pose and renderers are left out. One writer serves all its children, so
// they share meshes and materials.
std::string ModelWriter::write(const Transform& root, const std::string& generator) {
  Writer writer(generator);
  std::vector<int> roots;
  for (const Transform* child : root.children()) roots.push_back(writer.node(*child));
  return writer.finish(roots);
}

}  // namespace engine
