// libFuzzer target: every input is read as a model file, the way a damaged or hostile
// data/models/ file would be. Buffers named by file are looked for in an empty folder only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path empty = [] {
    auto p = std::filesystem::temp_directory_path() / "lanesplit-fuzz-models";
    std::filesystem::create_directories(p);
    return p;
  }();
  std::string error;
  const auto model = engine::ModelFile::parse(std::string_view(reinterpret_cast<const char*>(data), size), empty, error);
  if (!model) return 0;
  // Whatever was accepted must build into a world.
  engine::World world;
  model->instantiate(world, world.createObject("Holder").transform(), [](const engine::ModelMaterial& m) {
    return std::make_shared<engine::Material>(m.name, m.colour);
  });
  return 0;
}
