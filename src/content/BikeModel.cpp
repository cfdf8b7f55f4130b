/*
 * Gives a bike its visible parts from the style's model file, swapping in the bike's own
 * materials, or from a few plain shapes when no usable model loads. Both routes leave a
 * "Handlebar" under the body and return it, so the caller can steer either kind alike.
 */
#include "content/BikeModel.h"


#include "content/Look.h"
#include "content/ModelKit.h"
#include "content/ModelLook.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ModelFile.h"

namespace content {

namespace {

using engine::Vec3;

// What stands in for an unreadable file: the wheels and the bar the ride moves, a frame
// between them.
engine::GameObject& standIn(engine::World& world, engine::Transform& body, const BikeInfo& info, int number) {
  const BikeLayout& l = bikeStyleModel(info.style).layout;
  engine::GameObject& bar = ModelKit::node(world, body, "Handlebar", steeringHead(l), steeringRake(l));
  const auto tyre = Look::material("Bike/Tyre", Look::rgb(22, 22, 24));
  // Lays the wheel mesh's y axis along the bike's x, so the scales below read radius, tyre width,
  // radius.
  const engine::Quat acrossX = engine::quatFromEuler({0.0f, 0.0f, 90.0f});
  ModelKit::part(world, body, "RearWheel", ModelKit::wheelMesh(), tyre, {0.0f, l.rearRadius, l.rearAxleZ}, acrossX,
                 {l.rearRadius, l.rearTyre, l.rearRadius});
  // Hangs from the bar so that it steers, yet its position is given in the bike's space, like the
  // rear wheel's.
  ModelKit::part(world, bar.transform(), "FrontWheel", ModelKit::wheelMesh(), tyre,
                 {0.0f, l.frontRadius, l.frontAxleZ}, acrossX, {l.frontRadius, l.frontTyre, l.frontRadius});
  // Fills the space between the axles less 0.4: axles at -0.70 and 0.70 give a block 1.0 long
  // centred on z = 0.
  ModelKit::block(world, body, "Frame", {0.0f, l.hip.y - 0.25f, 0.5f * (l.rearAxleZ + l.frontAxleZ)},
                  {0.3f, 0.4f, l.frontAxleZ - l.rearAxleZ - 0.4f}, BikeModel::paint(info, number));
  return bar;
}

}  // namespace

std::string BikeModel::fileName(BikeStyle style) {
  return styleModelFile("bike", style);
}

std::shared_ptr<engine::Material> BikeModel::paint(const BikeInfo& info, int number) {
  // The number in the name keeps bikes of one style apart: bike 4 uses "SportCar4/Paint".
  return Look::material("SportCar" + std::to_string(number) + "/Paint", ModelKit::colour(info.paint));
}

std::shared_ptr<engine::Material> BikeModel::trim(const BikeInfo& info, int number) {
  return Look::material("SportCar" + std::to_string(number) + "/Trim", ModelKit::colour(info.trim));
}

engine::GameObject& BikeModel::build(engine::World& world, engine::Transform& body, const BikeInfo& info, int number) {
  const std::string file = fileName(info.style);
  // The predicate turns down a model without a root Handlebar, which the unguarded find at the end
  // relies on.
  const auto model = ModelLook::load(
      file, [](const engine::ModelFile& m) { return m.findRoot("Handlebar") != nullptr; }, "no Handlebar at its top level");
  if (!model) return standIn(world, body, info, number);
  ModelLook::instantiate(*model, world, body, {{"Paint", paint(info, number)}, {"Trim", trim(info, number)}});
  return body.find("Handlebar")->gameObject();
}

}  // namespace content
