/*
 * Reads glTF text into nodes, meshes and materials, and builds world objects from them.
 * ModelFile::load caches by path and hands the text to parse, which lets tinygltf read it through
 * callbacks confined to the model's folder, then passes the document to ModelFileReader. That
 * reader checks indices and ranges before using them, mirrors x to reach the engine's left-handed
 * axes, and throws Refused internally, which comes out as a null model and an error text. The
 * lookups and instantiate walk from the roots and rely on the reader having ruled out cycles and
 * bad child indices.
 */
#include "platform/render/ModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Tested before any node is converted, so an oversized document is refused before the node list is
// allocated.
constexpr std::size_t kMaxNodes = 20000;
// 4194304 elements. It applies to index accessors as well, as span() checks every accessor that is
// read.
constexpr std::size_t kMaxVertices = 1u << 22;  // per accessor

// False for infinities as well as NaN, either of which would spread into bounds and transforms.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Files a model names are read from its own folder only: a name that climbs out of it (or is
// absolute) is refused, and nothing in a path is expanded.
struct Folder {
  // Already normalised by parse(), as readInside compares paths by their text. Empty when the
  // model has no folder, and then every outside file is refused.
  fs::path root;
};

bool fileExists(const std::string& path, void*) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string expandNothing(const std::string& path, void*) { return path; }

// Both paths are compared in normal form, so dots in the middle cannot hide a climb: with root
// "models", "models/../x.bin" becomes "x.bin", whose relative path starts with ".." and is
// refused. The relative path is empty when one path is absolute and the other is not, which is
// refused too.
bool readInside(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  const fs::path& root = static_cast<Folder*>(user)->root;
  const fs::path wanted = fs::path(path).lexically_normal();
  const fs::path rel = wanted.lexically_relative(root);
  if (root.empty() || rel.empty() || rel.is_absolute() || *rel.begin() == "..") {
    if (err) *err += "refused a file outside the model's folder: " + path + "\n";
    return false;
  }
  std::error_code ec;
  const auto size = fs::file_size(wanted, ec);
  // The size is tested before the buffer is resized to it, so the cap also limits the memory taken
  // for each file.
  if (ec || size > ModelFile::kMaxFileBytes) {
    if (err) *err += "cannot read " + path + (ec ? "" : ": too large") + "\n";
    return false;
  }
  std::ifstream in(wanted, std::ios::binary);
  out->resize(static_cast<std::size_t>(size));
  if (size > 0) in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size));
  // This also catches a file that could not be opened when its size is 0 and no read was tried.
  if (!in) {
    if (err) *err += "cannot read " + path + "\n";
    return false;
  }
  return true;
}

bool writeNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are never written while reading\n";
  return false;
}

// Textures are not drawn from model files: images are skipped, not decoded.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // True tells tinygltf the image was handled. False would make the whole document fail to load
  // over a picture nothing here uses.
  return true;
}

}  // namespace

// Turns a parsed glTF document into our nodes and meshes, checking every index and range first.
class ModelFileReader {
 public:
  // Keeps a reference only, so the document must outlive the reader.
  explicit ModelFileReader(const tinygltf::Model& m) : m_(m) {}

  // The order matters: materials come first because parts check their material index against that
  // count, meshes_ must have its slots before node() fills them, and roots() indexes by children
  // that node() has already range-checked. On refusal the half-built file is dropped and null
  // returned; error is written only then.
  std::shared_ptr<ModelFile> read(std::string& error) {
    auto file = std::make_shared<ModelFile>();
    try {
      if (m_.nodes.size() > kMaxNodes) fail("too many nodes");
      for (const tinygltf::Material& mat : m_.materials) file->materials_.push_back(material(mat));
      meshes_.resize(m_.meshes.size());
      file->nodes_.resize(m_.nodes.size());
      for (std::size_t i = 0; i < m_.nodes.size(); ++i) file->nodes_[i] = node(m_.nodes[i], file->materials_.size());
      file->roots_ = roots(file->nodes_);
    } catch (const Refused& refused) {
      error = refused.what();
      return nullptr;
    }
    return file;
  }

 private:
  struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // Being noreturn, it lets the checks below stand as plain statements, with the code after them
  // free to assume they held.
  [[noreturn]] static void fail(const std::string& why) { throw Refused(why); }

  static ModelMaterial material(const tinygltf::Material& mat) {
    ModelMaterial out;
    out.name = mat.name.empty() ? "Material" : mat.name;
    const auto& pbr = mat.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() != 4) fail("material " + out.name + ": base colour needs four numbers");
    for (int i = 0; i < 4; ++i) out.colour[i] = std::clamp(static_cast<float>(pbr.baseColorFactor[i]), 0.0f, 1.0f);
    out.metallic = std::clamp(static_cast<float>(pbr.metallicFactor), 0.0f, 1.0f);
    out.roughness = std::clamp(static_cast<float>(pbr.roughnessFactor), 0.0f, 1.0f);
    // A stand-alone estimate for files without the specular extension: smoother and more metallic
    // means brighter. At roughness 0.5 a non-metal gets 0.1 * 0.5 = 0.05 and a full metal 1.0 *
    // 0.5 = 0.5.
    out.specular = (0.1f + 0.9f * out.metallic) * (1.0f - out.roughness);
    if (auto ext = mat.extensions.find("KHR_materials_specular"); ext != mat.extensions.end() && ext->second.IsObject())
      if (const tinygltf::Value& f = ext->second.Get("specularFactor"); f.IsNumber())
        out.specular = std::clamp(static_cast<float>(f.GetNumberAsDouble()), 0.0f, 1.0f);
    // Emission is kept as a yes or no: one positive channel is enough, and its colour and strength
    // are not carried over.
    for (const double e : mat.emissiveFactor) out.emissive = out.emissive || e > 0.0;
    // Needed even after the clamp: comparisons with NaN are false, so std::clamp passes it
    // through. Infinities have become 0 or 1 by now.
    for (int i = 0; i < 4; ++i)
      if (!std::isfinite(out.colour[i])) fail("material " + out.name + ": colour is not a number");
    return out;
  }

  ModelNode node(const tinygltf::Node& n, std::size_t materialCount) {
    ModelNode out;
    out.name = n.name;
    Vec3 t(0.0f), s(1.0f);
    Quat r(1.0f, 0.0f, 0.0f, 0.0f);
    // A node gives its pose either as a matrix or as separate parts. When sixteen matrix numbers
    // are present, translation, rotation and scale are not looked at.
    if (n.matrix.size() == 16) {
      Mat4 matrix;
      // glTF lists matrices column by column, as glm stores them: numbers 12 to 14 land in
      // matrix[3], the translation.
      for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
      Vec3 skew;
      Vec4 perspective;
      if (!glm::decompose(matrix, s, r, t, skew, perspective)) fail("node " + n.name + ": matrix is not a pose");
    } else {
      if (!n.matrix.empty()) fail("node " + n.name + ": matrix needs sixteen numbers");
      if (n.translation.size() == 3) t = Vec3(n.translation[0], n.translation[1], n.translation[2]);
      else if (!n.translation.empty()) fail("node " + n.name + ": translation needs three numbers");
      // glTF orders a quaternion x, y, z, w while this constructor takes w first, hence index 3 in
      // front.
      if (n.rotation.size() == 4) r = Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                           static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
      else if (!n.rotation.empty()) fail("node " + n.name + ": rotation needs four numbers");
      if (n.scale.size() == 3) s = Vec3(n.scale[0], n.scale[1], n.scale[2]);
      else if (!n.scale.empty()) fail("node " + n.name + ": scale needs three numbers");
    }
    // A rotation of nearly zero length has no direction, and normalising it below would divide by
    // almost nothing.
    const float rl = glm::length(Vec4(r.x, r.y, r.z, r.w));
    if (!finite(t) || !finite(s) || !std::isfinite(rl) || rl < 1e-6f) fail("node " + n.name + ": pose is not a number");
    // Mirroring x negates that coordinate of a position, but in a rotation it keeps x and flips y
    // and z. A quarter turn about y, with y = 0.707, becomes one with y = -0.707. Scale has no
    // handedness and stays. The vertices in primitive() must be mirrored the same way, or parts
    // would no longer fit their nodes.
    out.position = {-t.x, t.y, t.z};
    out.rotation = glm::normalize(Quat(r.w, r.x, -r.y, -r.z));
    out.scale = s;
    for (const int c : n.children) {
      // roots() and the tree walks index with these numbers without checking again.
      if (c < 0 || static_cast<std::size_t>(c) >= m_.nodes.size()) fail("node " + n.name + ": child out of range");
      out.children.push_back(c);
    }
    if (n.mesh >= 0) {
      if (static_cast<std::size_t>(n.mesh) >= m_.meshes.size()) fail("node " + n.name + ": mesh out of range");
      // The node gets its own list of parts, but the parts point to the same Mesh objects as those
      // of other nodes drawing this mesh.
      out.parts = mesh(static_cast<std::size_t>(n.mesh), materialCount);
    } else if (n.mesh != -1) {
      fail("node " + n.name + ": mesh out of range");
    }
    return out;
  }

  // Each file mesh is made once however many nodes draw it.
  const std::vector<ModelPart>& mesh(std::size_t index, std::size_t materialCount) {
    // An optional tells a mesh not yet made from one made with no parts. The reference stays valid
    // because meshes_ is sized once, in read(), before any node is converted.
    auto& made = meshes_[index];
    if (made) return *made;
    std::vector<ModelPart> parts;
    const tinygltf::Mesh& mesh = m_.meshes[index];
    for (const tinygltf::Primitive& p : mesh.primitives) {
      // A mode of -1 means none was set, which glTF defines as triangles.
      if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) fail("mesh " + mesh.name + ": only triangles are drawn");
      // -1 is kept as "no material"; instantiate() gives such parts the shared "Default" one.
      if (p.material < -1 || (p.material >= 0 && static_cast<std::size_t>(p.material) >= materialCount))
        fail("mesh " + mesh.name + ": material out of range");
      parts.push_back({primitive(p, mesh.name), p.material});
    }
    made = std::move(parts);
    return *made;
  }

  // Unpacks the accessors into plain lists, checks that they agree, then builds mirrored vertices.
  // Positions are required; normals and texture coordinates are optional. span() refuses empty
  // accessors, so an empty list below can only mean that the attribute is absent.
  std::shared_ptr<Mesh> primitive(const tinygltf::Primitive& p, const std::string& name) {
    const auto attribute = [&](const char* key) {
      auto it = p.attributes.find(key);
      return it == p.attributes.end() ? -1 : it->second;
    };
    if (attribute("POSITION") < 0) fail("mesh " + name + ": no positions");
    const std::vector<float> positions = floats(attribute("POSITION"), TINYGLTF_TYPE_VEC3, "positions");
    const std::size_t count = positions.size() / 3;
    std::vector<float> normals, uvs;
    if (attribute("NORMAL") >= 0) normals = floats(attribute("NORMAL"), TINYGLTF_TYPE_VEC3, "normals");
    if (attribute("TEXCOORD_0") >= 0) uvs = texcoords(attribute("TEXCOORD_0"));
    // Both lists are compared with the positions per vertex, since the loop below reads them all
    // with the same index.
    if ((!normals.empty() && normals.size() != positions.size()) || (!uvs.empty() && uvs.size() / 2 != count))
      fail("mesh " + name + ": attributes of different lengths");

    std::vector<std::uint32_t> indices;
    if (p.indices >= 0) {
      indices = indexList(p.indices);
    } else {
      // Without an index list the vertices are taken in order, three to a triangle: 0, 1, 2, then
      // 3, 4, 5.
      if (p.indices != -1) fail("mesh " + name + ": indices out of range");
      for (std::size_t i = 0; i < count; ++i) indices.push_back(static_cast<std::uint32_t>(i));
    }
    if (indices.size() % 3 != 0) fail("mesh " + name + ": index count is not whole triangles");
    // Has to come before faceNormals(), which uses the indices to reach into the vertices
    // unchecked.
    for (const std::uint32_t i : indices)
      if (i >= count) fail("mesh " + name + ": index " + std::to_string(i) + " past the last vertex");

    std::vector<Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
      Vertex& v = vertices[i];
      // Take corners (0,0,0), (1,0,0), (0,1,0), facing +z. Mirrored, the second is (-1,0,0) and
      // the cross product points to -z; exchanging the last two corners below brings it back to
      // +z, the front-face rule Mesh states.
      v.position = {-positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]};
      if (!normals.empty()) v.normal = {-normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]};
      if (!uvs.empty()) v.uv = {uvs[2 * i], uvs[2 * i + 1]};
      if (!finite(v.position) || !finite(v.normal) || !std::isfinite(v.uv.x) || !std::isfinite(v.uv.y))
        fail("mesh " + name + ": a vertex is not a number");
    }
    // The mirror turns every triangle over: swap two corners to keep it facing out.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    // Must follow the corner swap, as the normals are taken from the winding; before it they would
    // all point inwards.
    if (normals.empty()) faceNormals(vertices, indices);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
  }

  // Normals from the faces around each vertex, for files that carry none.
  static void faceNormals(std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    // Vertices start with an upward normal, which would otherwise be added into the sums.
    for (Vertex& v : vertices) v.normal = Vec3(0.0f);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
      // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
      // large faces count for more at a shared vertex.
      const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
      a.normal += n;
      b.normal += n;
      c.normal += n;
    }
    for (Vertex& v : vertices) {
      const float len = glm::length(v.normal);
      // Unused vertices, degenerate triangles and faces that cancel out leave no direction; they
      // get straight up instead of a division by zero.
      v.normal = len > 1e-12f ? v.normal / len : Vec3(0.0f, 1.0f, 0.0f);
    }
  }

  // The bytes an accessor reads, checked against its view and buffer: element `i` starts at
  // the returned pointer plus i times the stride.
  struct Span {
    const unsigned char* data = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
  };
  // The pointer leads into the document's own buffer, so it holds only while the document lives.
  // Callers copy the elements out.
  Span span(int index, int componentType, int type, const char* what) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size())
      fail(std::string(what) + ": accessor out of range");
    const tinygltf::Accessor& a = m_.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) fail(std::string(what) + ": sparse accessors are not read");
    // Callers pass only types they can unpack, so once the accessor matches, the element size
    // computed below is a known, positive one.
    if (a.type != type || a.componentType != componentType) fail(std::string(what) + ": unexpected element type");
    // Refusing zero also keeps a.count - 1 below from wrapping round.
    if (a.count == 0 || a.count > kMaxVertices) fail(std::string(what) + ": element count out of range");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_.bufferViews.size())
      fail(std::string(what) + ": buffer view out of range");
    const tinygltf::BufferView& view = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m_.buffers.size())
      fail(std::string(what) + ": buffer out of range");
    const tinygltf::Buffer& buffer = m_.buffers[static_cast<std::size_t>(view.buffer)];
    const std::size_t element = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(componentType) *
                                                         tinygltf::GetNumComponentsInType(type));
    // A byteStride of 0 means tightly packed elements, one right after another.
    const std::size_t stride = view.byteStride == 0 ? element : view.byteStride;
    if (stride < element || stride > 252) fail(std::string(what) + ": stride out of range");
    // Sizes are bounded by the file cap, so these sums cannot wrap.
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset)
      fail(std::string(what) + ": buffer view reaches past its buffer");
    // The last element needs only its own bytes, not a full stride: ten 12-byte elements at stride
    // 16 and offset 0 take 16 * 9 + 12 = 156 bytes, not 160.
    const std::size_t need = a.byteOffset + stride * (a.count - 1) + element;
    if (a.byteOffset > view.byteLength || need > view.byteLength)
      fail(std::string(what) + ": accessor reaches past its buffer view");
    return {buffer.data.data() + view.byteOffset + a.byteOffset, stride, a.count};
  }

  std::vector<float> floats(int index, int type, const char* what) const {
    const Span s = span(index, TINYGLTF_COMPONENT_TYPE_FLOAT, type, what);
    const std::size_t n = static_cast<std::size_t>(tinygltf::GetNumComponentsInType(type));
    std::vector<float> out(s.count * n);
    // Copied by memcpy, as elements may lie apart by the stride and need not be aligned for float.
    for (std::size_t i = 0; i < s.count; ++i) std::memcpy(&out[i * n], s.data + i * s.stride, n * sizeof(float));
    return out;
  }

  // Texture coordinates as floats, or as unsigned bytes or shorts scaled to 0..1 (glTF's
  // normalized integers, which it allows for them).
  std::vector<float> texcoords(int index) const {
    constexpr const char* kWhat = "texture coordinates";
    // The component type has to be read before span() can be told what to expect, so the index is
    // checked here first.
    if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size())
      fail(std::string(kWhat) + ": accessor out of range");
    const tinygltf::Accessor& a = m_.accessors[static_cast<std::size_t>(index)];
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) return floats(index, TINYGLTF_TYPE_VEC2, kWhat);
    const bool bytes = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // Integers are accepted only when flagged normalized, because the scaling below would be wrong
    // for plain ones.
    if ((!bytes && a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) || !a.normalized)
      fail(std::string(kWhat) + ": unexpected element type");
    const Span s = span(index, a.componentType, TINYGLTF_TYPE_VEC2, kWhat);
    std::vector<float> out(s.count * 2);
    for (std::size_t i = 0; i < s.count; ++i)
      for (std::size_t k = 0; k < 2; ++k) {
        const unsigned char* p = s.data + i * s.stride;
        if (bytes) {
          // The full range maps onto 0..1 with both ends exact: 0 gives 0, 255 gives 1, and 51
          // gives 0.2.
          out[i * 2 + k] = static_cast<float>(p[k]) / 255.0f;
        } else {
          std::uint16_t v;
          std::memcpy(&v, p + k * sizeof v, sizeof v);
          out[i * 2 + k] = static_cast<float>(v) / 65535.0f;
        }
      }
    return out;
  }

  // Widens byte, short or int indices to 32 bits. Whether they point at existing vertices is for
  // primitive() to check, as only it knows the vertex count.
  std::vector<std::uint32_t> indexList(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size()) fail("indices: accessor out of range");
    const int component = m_.accessors[static_cast<std::size_t>(index)].componentType;
    if (component != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && component != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        component != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      fail("indices: unexpected element type");
    const Span s = span(index, component, TINYGLTF_TYPE_SCALAR, "indices");
    std::vector<std::uint32_t> out(s.count);
    for (std::size_t i = 0; i < s.count; ++i) {
      const unsigned char* p = s.data + i * s.stride;
      if (component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
        out[i] = *p;
      } else if (component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        out[i] = v;
      } else {
        std::memcpy(&out[i], p, sizeof out[i]);
      }
    }
    return out;
  }

  // The scene's roots; every node under at most one parent and no node its own ancestor.
  std::vector<int> roots(const std::vector<ModelNode>& nodes) const {
    std::vector<int> parent(nodes.size(), -1);
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (const int c : nodes[i].children) {
        if (parent[static_cast<std::size_t>(c)] != -1 || static_cast<std::size_t>(c) == i)
          fail("node " + nodes[static_cast<std::size_t>(c)].name + " has two parents or is its own");
        parent[static_cast<std::size_t>(c)] = static_cast<int>(i);
      }
    // With one parent each, every node hangs below a parentless one unless it is in a cycle or
    // below one: walk down from the parentless nodes once and see what was not reached.
    std::vector<bool> reached(nodes.size(), false);
    std::vector<int> stack;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (parent[i] == -1) stack.push_back(static_cast<int>(i));
    // Ends because a node with a single parent is pushed at most once, and nodes in a cycle are
    // never reached from a parentless one.
    while (!stack.empty()) {
      const auto at = static_cast<std::size_t>(stack.back());
      stack.pop_back();
      reached[at] = true;
      stack.insert(stack.end(), nodes[at].children.begin(), nodes[at].children.end());
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (reached[i]) continue;
      // Climb from it until a node comes round again: that one is in the cycle.
      std::size_t at = i;
      // Each node climbed has a parent, as parentless ones were all reached. If 2 has children 0
      // and 1, and 1 has child 2, starting from 0 marks 0, 2 and 1, then meets 2 again and names
      // it, not 0, which merely hangs below the cycle.
      while (!reached[at]) {
        reached[at] = true;
        at = static_cast<std::size_t>(parent[at]);
      }
      fail("node " + nodes[at].name + " is in a cycle");
    }
    std::vector<int> out;
    if (!m_.scenes.empty()) {
      // Without a default scene the first one is taken. A document with no scenes at all uses
      // every parentless node instead.
      const int chosen = m_.defaultScene >= 0 ? m_.defaultScene : 0;
      if (static_cast<std::size_t>(chosen) >= m_.scenes.size()) fail("default scene out of range");
      for (const int n : m_.scenes[static_cast<std::size_t>(chosen)].nodes) {
        if (n < 0 || static_cast<std::size_t>(n) >= nodes.size()) fail("scene node out of range");
        // Such a node could otherwise be built twice, once as a root and once under its parent.
        if (parent[static_cast<std::size_t>(n)] != -1) fail("scene root " + nodes[static_cast<std::size_t>(n)].name + " has a parent");
        out.push_back(n);
      }
    } else {
      for (std::size_t i = 0; i < nodes.size(); ++i)
        if (parent[i] == -1) out.push_back(static_cast<int>(i));
    }
    return out;
  }

  const tinygltf::Model& m_;
  // One slot per file mesh, filled by mesh() the first time a node asks for it.
  std::vector<std::optional<std::vector<ModelPart>>> meshes_;
};

// Turns roughness into a highlight exponent, 2 / r^4 - 2: roughness 0.5 gives 2 / 0.0625 - 2 = 30.
// The floor of 0.25 avoids dividing by zero and caps the result at 510; roughness 1 would give 0
// and is raised to 4.
float ModelMaterial::shininess() const {
  const float r = std::max(roughness, 0.25f);
  return std::clamp(2.0f / (r * r * r * r) - 2.0f, 4.0f, 512.0f);
}

// The inverse of shininess() between its limits: 30 gives the fourth root of 2 / 32, which is 0.5.
// Negative input counts as 0 and yields roughness 1.
float ModelMaterial::roughnessFor(float shininess) {
  return std::clamp(std::sqrt(std::sqrt(2.0f / (std::max(shininess, 0.0f) + 2.0f))), 0.0f, 1.0f);
}

ModelMaterial ModelMaterial::describe(const Material& material) {
  ModelMaterial out;
  out.name = material.name();
  out.colour = material.colour();
  out.emissive = material.emissive();
  out.specular = material.specular();
  out.roughness = roughnessFor(material.shininess());
  // Not ours to draw, but other viewers show bright highlights as metal.
  out.metallic = material.specular() >= 0.5f ? 1.0f : 0.0f;
  return out;
}

// Returns null with error set when the text is refused. The folder is used only to find the
// buffers the text names; an empty one leaves just data embedded in the text readable.
std::shared_ptr<const ModelFile> ModelFile::parse(std::string_view text, const fs::path& folder, std::string& error) {
  if (text.size() > kMaxFileBytes) {
    error = "file too large";
    return nullptr;
  }
  tinygltf::TinyGLTF reader;
  Folder inside{folder.empty() ? fs::path() : fs::path(folder).lexically_normal()};
  // The callbacks receive the address of inside, so it has to stay alive until loading is done.
  reader.SetFsCallbacks({&fileExists, &expandNothing, &readInside, &writeNothing, &inside});
  reader.SetImageLoader(&skipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  bool ok = false;
  // An exception from the library is turned into an ordinary refusal, so a malformed document does
  // not unwind into the caller.
  try {
    ok = reader.LoadASCIIFromString(&model, &err, &warn, text.data(), static_cast<unsigned>(text.size()),
                                    inside.root.string());
  } catch (const std::exception& e) {
    err = e.what();
  }
  if (!ok) {
    while (!err.empty() && err.back() == '\n') err.pop_back();
    error = err.empty() ? "not a glTF file" : err;
    return nullptr;
  }
  return ModelFileReader(model).read(error);
}

// Each path is read once and kept until the program ends, failures included: a broken file is
// logged a single time and later calls return the same null and error without touching the disk. A
// file changed meanwhile is therefore not read again.
std::shared_ptr<const ModelFile> ModelFile::load(const fs::path& path, std::string& error) {
  struct Entry {
    std::shared_ptr<const ModelFile> model;
    std::string error;
  };
  static std::mutex mutex;
  static std::map<std::string, Entry, std::less<>> cache;
  // Held through reading and parsing, so two threads asking for the same model cannot both load
  // it; callers after other models wait as well.
  const std::lock_guard lock(mutex);
  // Normalising lets different spellings share an entry: "a/./b.gltf" and "a/b.gltf" have the same
  // key.
  const std::string key = path.lexically_normal().string();
  if (auto it = cache.find(key); it != cache.end()) {
    error = it->second.error;
    return it->second.model;
  }
  Entry entry;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    entry.error = "cannot open: " + ec.message();
  } else if (size > kMaxFileBytes) {
    entry.error = "file too large";
  } else {
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0) in.read(text.data(), static_cast<std::streamsize>(size));
    if (!in) entry.error = "cannot read";
    else entry.model = parse(text, path.parent_path(), entry.error);
  }
  if (!entry.model) Log::error("model " + key + ": " + entry.error);
  // Copied out before the entry is moved into the cache on the next line. It is empty on success,
  // which clears any old text in the caller's string.
  error = entry.error;
  return cache.emplace(key, std::move(entry)).first->second.model;
}

// Depth first in file order, returning the first match when names repeat, or null. The pointer
// leads into this ModelFile and is valid only as long as it is.
const ModelNode* ModelFile::find(std::string_view name) const {
  // Pushed in reverse so that the first root, and below the first child, is on top of the stack
  // and visited first.
  std::vector<int> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    const ModelNode& n = nodes_[static_cast<std::size_t>(stack.back())];
    stack.pop_back();
    if (n.name == name) return &n;
    stack.insert(stack.end(), n.children.rbegin(), n.children.rend());
  }
  return nullptr;
}

const ModelNode* ModelFile::findRoot(std::string_view name) const {
  for (const int r : roots_)
    if (nodes_[static_cast<std::size_t>(r)].name == name) return &nodes_[static_cast<std::size_t>(r)];
  return nullptr;
}

// Counts what instantiate() would put in the world: a mesh drawn by three nodes counts three
// times, and nodes outside the chosen scene not at all.
std::size_t ModelFile::triangleCount() const {
  std::size_t count = 0;
  std::vector<int> stack(roots_.begin(), roots_.end());
  while (!stack.empty()) {
    const ModelNode& n = nodes_[static_cast<std::size_t>(stack.back())];
    stack.pop_back();
    for (const ModelPart& p : n.parts) count += p.mesh->triangleCount();
    stack.insert(stack.end(), n.children.begin(), n.children.end());
  }
  return count;
}

void ModelFile::instantiate(World& world, Transform& parent, const MaterialFor& materialFor) const {
  // Filled on demand, so materialFor is asked only for materials that parts use, and a material it
  // returns is reused for this call. Parts then share one Material, which lets renderers of the
  // same mesh be drawn together.
  std::vector<std::shared_ptr<Material>> resolved(materials_.size());
  std::shared_ptr<Material> plain;
  const auto materialOf = [&](int index) -> std::shared_ptr<Material> {
    if (index < 0) {
      if (!plain) plain = materialFor(ModelMaterial{"Default"});
      return plain;
    }
    auto& m = resolved[static_cast<std::size_t>(index)];
    if (!m) m = materialFor(materials_[static_cast<std::size_t>(index)]);
    return m;
  };
  // A std::function because the lambda calls itself by name. The recursion ends since roots() has
  // refused cycles.
  const std::function<void(int, Transform&)> build = [&](int index, Transform& under) {
    const ModelNode& n = nodes_[static_cast<std::size_t>(index)];
    // The object is created under its parent and given local values, so the pose in the file stays
    // relative to that parent, and the roots follow the transform passed in.
    GameObject& object = world.createObject(n.name, &under);
    object.transform().setLocalPosition(n.position);
    object.transform().setLocalRotation(n.rotation);
    object.transform().setLocalScale(n.scale);
    for (const ModelPart& p : n.parts) object.addComponent<MeshRenderer>(p.mesh, materialOf(p.material));
    for (const int c : n.children) build(c, object.transform());
  };
  for (const int r : roots_) build(r, parent);
}

}  // namespace engine
