/*
 * Builds each model in memory, turns it into text and saves the texts to a folder. Every model
 * passes through one helper that gives its builder an empty world and a holder object to fill. The
 * whole list is finished before the first file is opened.
 */
#include "models/ModelExport.h"

#include <fstream>

#include "content/BikeModel.h"
#include "content/RiderModel.h"
#include "content/Pickups.h"
#include "content/Vehicles.h"
#include "content/VehiclesModel.h"
#include "models/BikeBuilder.h"
#include "models/PickupBuilder.h"
#include "models/RiderBuilder.h"
#include "models/VehicleBuilder.h"
#include "platform/core/World.h"
#include "platform/render/ModelWriter.h"

namespace models {

namespace {

constexpr const char* kGenerator = "Lanesplit tools/make_models";

// Built at the origin, unrotated: world poses are the model's own.
template <class Build>
std::string written(Build&& build) {
  // The world lives only for this call, so the text must be made before returning; the builder's
  // objects go with it.
  engine::World world;
  engine::GameObject& holder = world.createObject("Model");
  build(world, holder.transform());
  return engine::ModelWriter::write(holder.transform(), kGenerator);
}

}  // namespace

std::vector<ModelText> exportModels() {
  std::vector<ModelText> out;
  for (int i = 0; i < content::kBikeStyleCount; ++i) {
    const auto style = static_cast<content::BikeStyle>(i);
    out.push_back({content::BikeModel::fileName(style), written([style](engine::World& w, engine::Transform& t) {
                     BikeBuilder::build(w, t, style);
                   })});
    out.push_back({content::RiderModel::fileName(style), written([style](engine::World& w, engine::Transform& t) {
                     RiderBuilder::build(w, t, style);
                   })});
  }
  // Vehicle numbers start at 1 but the catalogue is indexed from 0: vehicle 1 takes its file name
  // from entry 0.
  for (int n = 1; n <= content::kVehicleCount; ++n)
    out.push_back({content::VehiclesModel::fileName(content::vehicleCatalogue()[static_cast<std::size_t>(n - 1)]),
                   written([n](engine::World& w, engine::Transform& t) { VehicleBuilder::build(w, t, n); })});
  out.push_back({content::VehiclesModel::kWheelFile, written(VehicleBuilder::buildWheel)});
  out.push_back({content::kCoinModelFile, written(PickupBuilder::buildCoin)});
  out.push_back({content::kPickupBoxModelFile, written(PickupBuilder::buildBox)});
  return out;
}

bool writeModels(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  // The error code is not read: if the folder cannot be made, opening the first file fails and is
  // reported below.
  std::filesystem::create_directories(folder, ec);
  for (const ModelText& m : exportModels()) {
    const auto path = folder / m.file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(m.text.data(), static_cast<std::streamsize>(m.text.size()));
    out.close();
    // Tested after close() because buffered text may only reach the disk there. A failed open also
    // ends here, as the write then does nothing. Files written before the failure stay in the
    // folder.
    if (!out) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace models
