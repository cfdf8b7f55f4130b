/*
 * Builds a tiny glTF document in memory, with its triangle inlined as base64, and checks what
 * ModelFile makes of it. Most tests start from validModel() and alter a field or two, so a refusal
 * or a changed result can be traced to that edit. The edits address nodes, accessors and buffer
 * views by index, so the order of those lists in validModel() must hold. The loading tests go
 * through real files in a temporary folder instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"

namespace {

using engine::ModelFile;
using engine::Vec3;
using json = nlohmann::json;
namespace fs = std::filesystem;

// Packs three bytes into four characters of six bits each. Bytes missing from the last group count
// as zero and their characters become '=', so the single byte 1 gives "AQ==". The 80 bytes of the
// triangle make 26 full groups and one of two bytes: 108 characters ending in one '='.
std::string base64(const std::vector<unsigned char>& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    const unsigned v = (in[i] << 16) | ((i + 1 < in.size() ? in[i + 1] : 0) << 8) | (i + 2 < in.size() ? in[i + 2] : 0);
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? k[v & 63] : '=';
  }
  return out;
}

// One triangle in glTF's axes (x to the model's left), facing +z (counter-clockwise seen from
// there, as glTF has it): positions, normals, indices.
std::vector<unsigned char> triangleBytes() {
  // Three positions, then three normals, not interleaved: 36 bytes each, which is why the normals'
  // accessor starts at byte 36.
  const float data[18] = {0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  // Only three indices are drawn. The fourth pads the 6 bytes to 8, so the buffer ends at 80 and
  // floats appended after it still start on a multiple of four.
  const std::uint16_t indices[4] = {0, 1, 2, 0};
  std::vector<unsigned char> bytes(sizeof data + sizeof indices);
  std::memcpy(bytes.data(), data, sizeof data);
  std::memcpy(bytes.data() + sizeof data, indices, sizeof indices);
  return bytes;
}

// A small well-formed file: "Root" holding "Part", which draws the triangle in "Red".
json validModel() {
  const auto bytes = triangleBytes();
  // In these nested braces a list made up solely of pairs that begin with a string becomes a JSON
  // object, and other lists become arrays. One pair of braces more or less therefore changes the
  // shape of the document without a compile error.
  return json{
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Root"}, {"children", {1}}, {"translation", {1.0, 2.0, 3.0}}},
                 {{"name", "Part"}, {"mesh", 0}, {"rotation", {0.0, 0.7071068, 0.0, 0.7071068}}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", 0}}}}}}},
      {"materials",
       {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 0.0, 0.0, 1.0}}, {"roughnessFactor", 0.5}}}}}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 0}, {"byteOffset", 36}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
      {"bufferViews", {{{"buffer", 0}, {"byteLength", 72}}, {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 8}}}},
      {"buffers",
       {{{"byteLength", bytes.size()}, {"uri", "data:application/octet-stream;base64," + base64(bytes)}}}},
  };
}

// Goes through text, so every edited document also passes the JSON reader. The folder matters only
// to buffers named by file, and data URIs do without it.
std::shared_ptr<const ModelFile> parse(const json& model, std::string& error, const fs::path& folder = {}) {
  return ModelFile::parse(model.dump(), folder, error);
}

// The file's x axis points the other way from ours, so positions, rotations and winding all have
// to change together. Each is checked apart, since mirroring only some of them would still give a
// plausible model.
TEST(ModelFile, ReadsNodesMeshesAndMaterialsIntoOurAxes) {
  std::string error;
  const auto model = parse(validModel(), error);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(model->roots().size(), 1u);
  const engine::ModelNode* root = model->find("Root");
  const engine::ModelNode* part = model->find("Part");
  ASSERT_TRUE(root && part);
  EXPECT_EQ(root->position, Vec3(-1.0f, 2.0f, 3.0f)) << "x mirrored";
  // A quarter turn about y turns the other way once x is mirrored.
  EXPECT_NEAR(glm::angle(part->rotation), glm::radians(90.0f), 1e-4f);
  // The file's quaternion is x, y, z, w: equal parts in y and w are 90 degrees about +y. The angle
  // alone cannot tell the two directions apart, so the sign of the axis is what shows the
  // mirroring.
  EXPECT_NEAR(glm::axis(part->rotation).y, -1.0f, 1e-4f);
  ASSERT_EQ(part->parts.size(), 1u);
  const engine::Mesh& mesh = *part->parts[0].mesh;
  ASSERT_EQ(mesh.vertices().size(), 3u);
  // Stored as (-1, 0, 0) in the file, and still the third vertex: the winding is turned over in
  // the indices, not by reordering vertices.
  EXPECT_EQ(mesh.vertices()[2].position, Vec3(1.0f, 0.0f, 0.0f));
  // Still facing its normal in our axes: the mirror turned the winding over.
  const auto& v = mesh.vertices();
  const auto& i = mesh.indices();
  // With the file's order 0, 1, 2 kept, the mirrored corners would give (0, 1, 0) x (1, 0, 0) =
  // (0, 0, -1), against the normal (0, 0, 1). Swapping two indices makes the product positive.
  const Vec3 n = glm::cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
  EXPECT_GT(glm::dot(n, v[0].normal), 0.0f);
  ASSERT_EQ(model->materials().size(), 1u);
  EXPECT_EQ(model->materials()[0].name, "Red");
  EXPECT_EQ(model->materials()[0].colour, engine::Vec4(1, 0, 0, 1));
  // Pins the conversion from the file's roughness of 0.5 at this one point.
  EXPECT_NEAR(model->materials()[0].shininess(), 30.0f, 0.01f);
  EXPECT_EQ(model->triangleCount(), 1u);
}

// Two copies go under one holder, to show that the model can be instantiated again and that both
// copies share its mesh.
TEST(ModelFile, InstantiatesItsTreeWithTheMaterialsGiven) {
  std::string error;
  const auto model = parse(validModel(), error);
  ASSERT_TRUE(model) << error;
  engine::World world;
  engine::GameObject& holder = world.createObject("Holder");
  int asked = 0;
  const auto red = std::make_shared<engine::Material>("Ours");
  for (int copy = 0; copy < 2; ++copy)
    model->instantiate(world, holder.transform(), [&](const engine::ModelMaterial& m) {
      ++asked;
      EXPECT_EQ(m.name, "Red");
      return red;
    });
  EXPECT_EQ(asked, 2) << "once per material and instantiation";
  ASSERT_EQ(holder.transform().childCount(), 2);
  // The second copy is the one examined, so it must be as complete as the first.
  engine::Transform* part = holder.transform().child(1)->find("Part");
  ASSERT_TRUE(part);
  auto* renderer = part->gameObject().getComponent<engine::MeshRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->material(), red);
  EXPECT_EQ(renderer->mesh(), model->find("Part")->parts[0].mesh) << "every instance draws the file's mesh";
}

// One way to damage a valid model. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct Broken {
  const char* what;
  std::function<void(json&)> spoil;
};

class BrokenModel : public testing::TestWithParam<Broken> {};

// Every case gets a fresh valid model, and the error starts out empty, so a reason found there was
// written by this parse.
TEST_P(BrokenModel, IsRefusedWithAReason) {
  json model = validModel();
  GetParam().spoil(model);
  std::string error;
  EXPECT_FALSE(parse(model, error));
  EXPECT_FALSE(error.empty());
}

// The sizes are chosen against a buffer of 80 bytes and a first view of 72. Seven positions need 7
// * 12 = 84 bytes, normals from byte 64 would end at 100, and a second view of 80 bytes from 72
// would end at 152. Positions as integers or as pairs still fit their view, so there the kind
// itself must be refused.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenModel,
    testing::Values(
        Broken{"IndexPastTheLastVertex",
               [](json& m) {
                 auto bytes = triangleBytes();
                 // Indices start at byte 72 and take two bytes each, low byte first, so byte 74
                 // turns index 1 into 7 while only vertices 0 to 2 exist.
                 bytes[72 + 2] = 7;  // the second index
                 m["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(bytes);
               }},
        Broken{"AccessorPastItsView", [](json& m) { m["accessors"][0]["count"] = 7; }},
        Broken{"AccessorOffsetPastItsView", [](json& m) { m["accessors"][1]["byteOffset"] = 64; }},
        Broken{"ViewPastItsBuffer", [](json& m) { m["bufferViews"][1]["byteLength"] = 80; }},
        Broken{"MissingBuffer", [](json& m) { m["bufferViews"][0]["buffer"] = 3; }},
        Broken{"NoBuffers", [](json& m) { m.erase("buffers"); }},
        Broken{"BufferShorterThanSaid", [](json& m) { m["buffers"][0]["byteLength"] = 400; }},
        Broken{"AccessorOutOfRange", [](json& m) { m["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 9; }},
        Broken{"IndicesOutOfRange", [](json& m) { m["meshes"][0]["primitives"][0]["indices"] = 9; }},
        Broken{"PositionsAsIntegers", [](json& m) { m["accessors"][0]["componentType"] = 5125; }},
        Broken{"PositionsAsPairs", [](json& m) { m["accessors"][0]["type"] = "VEC2"; }},
        Broken{"NoPositions", [](json& m) { m["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }},
        Broken{"Lines", [](json& m) { m["meshes"][0]["primitives"][0]["mode"] = 1; }},
        Broken{"MaterialOutOfRange", [](json& m) { m["meshes"][0]["primitives"][0]["material"] = 4; }},
        Broken{"MeshOutOfRange", [](json& m) { m["nodes"][1]["mesh"] = 2; }},
        Broken{"ChildOutOfRange", [](json& m) { m["nodes"][0]["children"] = {5}; }},
        Broken{"ACycle", [](json& m) { m["nodes"][1]["children"] = {0}; }},
        Broken{"ItsOwnChild", [](json& m) { m["nodes"][1]["children"] = {1}; }},
        Broken{"SceneNodeOutOfRange", [](json& m) { m["scenes"][0]["nodes"] = {4}; }},
        Broken{"ShortRotation", [](json& m) { m["nodes"][1]["rotation"] = {0.0, 1.0}; }},
        Broken{"ZeroRotation", [](json& m) { m["nodes"][1]["rotation"] = {0.0, 0.0, 0.0, 0.0}; }},
        Broken{"BufferFileOutsideItsFolder", [](json& m) { m["buffers"][0]["uri"] = "../../etc/hostname"; }},
        Broken{"BufferFileMissing", [](json& m) { m["buffers"][0]["uri"] = "nowhere.bin"; }},
        Broken{"NotAModel", [](json& m) { m = json{{"hello", "world"}}; }}),
    [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.what); });

// glTF lets texture coordinates be floats or unsigned bytes or shorts read as 0..1.
struct Texcoords {
  const char* name;
  // Zero is written to the file as 5126, the code for floats; other values are written as they
  // are.
  int componentType;  // 0: floats
  bool normalized;
  // Whether the parse should succeed.
  bool read;
};

class TexcoordKinds : public testing::TestWithParam<Texcoords> {};

// Appends three coordinate pairs to the triangle's bytes in the form the case asks for, describes
// them with a new view and accessor, and compares what comes back.
TEST_P(TexcoordKinds, AreReadAsGltfAllowsThem) {
  const Texcoords& c = GetParam();
  auto bytes = triangleBytes();
  const std::size_t at = bytes.size();
  const float wanted[6] = {0.0f, 1.0f, 0.5f, 0.25f, 1.0f, 0.0f};
  for (const float v : wanted) {
    if (c.componentType == 5121) {
      // 0.5 becomes 127.5, rounded to 128, and reads back as about 0.502. Half a byte step is the
      // worst error, below the 0.003 allowed further down.
      bytes.push_back(static_cast<unsigned char>(std::lround(v * 255.0f)));
    } else if (c.componentType == 5123) {
      const auto s = static_cast<std::uint16_t>(std::lround(v * 65535.0f));
      bytes.push_back(static_cast<unsigned char>(s & 0xff));
      bytes.push_back(static_cast<unsigned char>(s >> 8));
    } else {
      // Signed shorts land here too. Their 24 bytes are more than the 12 such an accessor needs,
      // so that case cannot be refused for lack of data.
      unsigned char f[4];
      std::memcpy(f, &v, 4);
      bytes.insert(bytes.end(), f, f + 4);
    }
  }
  json model = validModel();
  // Length and contents are replaced together. The triangle's own bytes have not moved, so the
  // first two views stay valid.
  model["buffers"][0] = {{"byteLength", bytes.size()}, {"uri", "data:application/octet-stream;base64," + base64(bytes)}};
  model["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", bytes.size() - at}});
  json accessor = {{"bufferView", 2}, {"componentType", c.componentType == 0 ? 5126 : c.componentType}, {"count", 3},
                   {"type", "VEC2"}};
  // Left out when false, which glTF takes as the default.
  if (c.normalized) accessor["normalized"] = true;
  model["accessors"].push_back(accessor);
  model["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = 3;
  std::string error;
  const auto read = parse(model, error);
  // Cases that must be refused end after this check.
  ASSERT_EQ(read != nullptr, c.read) << error;
  if (!read) return;
  const auto& v = read->find("Part")->parts[0].mesh->vertices();
  for (std::size_t i = 0; i < 3; ++i) {
    // Both coordinates are expected as stored, v included: nothing is flipped on reading.
    EXPECT_NEAR(v[i].uv.x, wanted[2 * i], 0.003f) << i;
    EXPECT_NEAR(v[i].uv.y, wanted[2 * i + 1], 0.003f) << i;  // a byte is 1/255
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TexcoordKinds,
                         testing::Values(Texcoords{"Floats", 0, false, true},
                                         Texcoords{"NormalizedBytes", 5121, true, true},
                                         Texcoords{"NormalizedShorts", 5123, true, true},
                                         Texcoords{"BytesNotNormalized", 5121, false, false},
                                         Texcoords{"SignedShorts", 5122, true, false}),
                         [](const testing::TestParamInfo<Texcoords>& info) { return std::string(info.param.name); });

// A long chain of nodes is read; a cycle far down one is found and named, whatever hangs below it.
TEST(ModelFile, ACycleAtTheEndOfALongChainIsFoundAndNamed) {
  json model = validModel();
  constexpr int kChain = 5000;
  // Stays valid while nodes are added, as it refers to the array within the model and not to one
  // of its elements.
  json& nodes = model["nodes"];
  nodes[1]["children"] = {2};
  // Link i lands at index i and points to i + 1, so "Last" lands at index kChain and the tree is
  // 5001 nodes deep.
  for (int i = 2; i < kChain; ++i) nodes.push_back({{"name", "Link " + std::to_string(i)}, {"children", {i + 1}}});
  nodes.push_back({{"name", "Last"}});
  std::string error;
  const auto chain = parse(model, error);
  ASSERT_TRUE(chain) << error;
  EXPECT_NE(chain->find("Last"), nullptr);
  // The last link points back up the chain, and a node of its own hangs below the cycle.
  nodes[kChain] = {{"name", "Last"}, {"children", {kChain - 10, kChain + 1}}};
  nodes.push_back({{"name", "Below"}});
  // Cuts the chain at node 4989, just above the cycle of 4990 to 5000. No scene root leads to the
  // cycle any more, so a search from the roots alone would miss it, and node 4990 keeps a single
  // parent.
  nodes[kChain - 11]["children"] = json::array();
  EXPECT_FALSE(parse(model, error));
  EXPECT_NE(error.find(" is in a cycle"), std::string::npos) << error;
  // "Below" hangs from the cycle without being part of it, so naming it would point the reader at
  // the wrong node.
  EXPECT_EQ(error.find("Below"), std::string::npos) << error;
}

TEST(ModelFile, TextThatIsNoJsonIsRefused) {
  std::string error;
  // Empty, cut off early, cut off in mid-value, and not UTF-8. The parser must report each through
  // the error, since an escaping exception would fail the test.
  for (const std::string text : {"", "{", "{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [{\"mesh\": ", "\xff\xfe"}) {
    EXPECT_FALSE(ModelFile::parse(text, {}, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

// A temporary folder that goes away with the test. The process id keeps test processes running
// side by side apart. Within one process the path is the same each time and loads are remembered,
// so each test should use file names of its own.
struct Folder {
  fs::path path = fs::path(testing::TempDir()) / ("lanesplit-models-" + std::to_string(getpid()));
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
  fs::path write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed before its path is handed out.
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
  }
};

TEST(ModelFile, ReadsABufferFileBesideIt) {
  Folder folder;
  const auto bytes = triangleBytes();
  folder.write("triangle.bin", std::string(bytes.begin(), bytes.end()));
  json model = validModel();
  // A relative name, looked up beside the model file. The stated length of 80 bytes still fits.
  model["buffers"][0]["uri"] = "triangle.bin";
  const auto path = folder.write("triangle.gltf", model.dump());
  std::string error;
  const auto loaded = ModelFile::load(path, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->triangleCount(), 1u);
  EXPECT_EQ(ModelFile::load(path, error), loaded) << "read once per run";
}

TEST(ModelFile, AFileThatCannotBeReadIsLoggedOnce) {
  Folder folder;
  const auto path = folder.write("broken.gltf", "{\"asset\": ");
  // Must exist before the first load, as only that one is expected to log.
  engine::LogCapture log;
  std::string error;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ModelFile::load(path, error));
  EXPECT_FALSE(ModelFile::load(folder.path / "absent.gltf", error));
  // Belongs to the absent file, the last one loaded.
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  int lines = 0;
  // Adds one for each line that names the broken file; a line about the absent one does not count.
  for (const auto& line : log.lines()) lines += line.text.find("broken.gltf") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
