#include "content/BikeStyles.h"

#include <array>
#include <cctype>

namespace content {

namespace {

using engine::Vec3;

constexpr std::array<BikeStyleModel, kBikeStyleCount> kStyles = {{
    // A race replica: full fairing with a screen, clip-ons, a high pointed tail, the rider tucked.
    {"Sport",
     {0.31f, 0.31f, 0.19f, 0.13f, -0.70f, 0.70f, 24.0f, 0.98f, 0.085f, {0.11f, 0.45f, -0.12f},
      {0.0f, 1.00f, -0.26f}, {0.19f, 1.36f, 0.04f}, {0.0f, 1.50f, 0.16f}, {0.21f, 0.84f, 0.14f},
      {0.17f, 0.46f, -0.24f},
      {0.17f, 0.53f, -0.74f}, {0.0f, 0.86f, 1.0f}}},
    // A streetfighter: exposed engine and trellis frame, round headlamp, wide upright bar.
    {"Naked",
     {0.31f, 0.31f, 0.19f, 0.13f, -0.70f, 0.70f, 25.0f, 1.00f, 0.085f, {0.11f, 0.46f, -0.12f},
      {0.0f, 1.02f, -0.28f}, {0.19f, 1.48f, 0.0f}, {0.0f, 1.66f, 0.06f}, {0.22f, 0.88f, 0.12f},
      {0.17f, 0.46f, -0.22f},
      {0.19f, 0.50f, -0.64f}, {0.0f, 0.92f, 0.63f}}},
    // A low cruiser: long and raked, teardrop tank, V-twin, chrome pipes, feet forward, bars back.
    {"Cruiser",
     {0.32f, 0.32f, 0.21f, 0.14f, -0.80f, 0.84f, 32.0f, 0.98f, 0.09f, {0.11f, 0.38f, -0.22f},
      {0.0f, 0.86f, -0.36f}, {0.20f, 1.36f, -0.22f}, {0.0f, 1.54f, -0.18f}, {0.24f, 0.92f, 0.08f},
      {0.24f, 0.44f, 0.36f},
      {0.20f, 0.28f, -1.02f}, {0.0f, 0.88f, 0.76f}}},
    // An enduro: tall wheels, beak fender, number board, long flat seat, high pipe.
    {"Dirt",
     {0.34f, 0.36f, 0.14f, 0.10f, -0.70f, 0.76f, 26.0f, 1.08f, 0.085f, {0.10f, 0.52f, -0.10f},
      {0.0f, 1.16f, -0.22f}, {0.20f, 1.60f, -0.02f}, {0.0f, 1.76f, 0.05f}, {0.22f, 1.02f, 0.18f},
      {0.18f, 0.56f, -0.10f},
      {0.16f, 0.92f, -0.80f}, {0.0f, 1.04f, 0.56f}}},
    // A tourer: wide fairing and tall screen, boxer twin, panniers and a top box.
    {"Tourer",
     {0.31f, 0.31f, 0.18f, 0.13f, -0.74f, 0.76f, 26.0f, 1.02f, 0.09f, {0.12f, 0.44f, -0.12f},
      {0.0f, 1.04f, -0.26f}, {0.20f, 1.50f, -0.06f}, {0.0f, 1.68f, -0.02f}, {0.24f, 0.88f, 0.12f},
      {0.18f, 0.46f, -0.20f},
      {0.20f, 0.43f, -0.58f}, {0.0f, 0.92f, 1.02f}}},
}};

}  // namespace

const BikeStyleModel& bikeStyleModel(BikeStyle style) { return kStyles[static_cast<std::size_t>(style)]; }

std::string styleModelFile(const char* kind, BikeStyle style) {
  std::string name = bikeStyleModel(style).name;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::string(kind) + "_" + name + ".gltf";
}

engine::Vec3 steeringHead(const BikeLayout& layout) {
  const Vec3 axle(0.0f, layout.frontRadius, layout.frontAxleZ);
  const Vec3 axis = steeringRake(layout) * engine::kUp;
  return axle + axis * ((layout.headY - layout.frontRadius) / axis.y);
}

// Where the rider holds the bar: far enough ahead of and below the eye that the rider's own
// view (a 40 degree lens looking a little down) shows both hands on it, within the arms' reach.
engine::Vec3 riderGrip(const BikeLayout& layout) { return layout.head + Vec3(0.16f, -0.25f, 0.60f); }
// The rider's own view: just clear of the visor, so the lens never sits inside the helmet.
engine::Vec3 riderEye(const BikeLayout& layout) { return layout.head + Vec3(0.0f, 0.0f, 0.19f); }

engine::Quat steeringRake(const BikeLayout& layout) { return engine::quatFromEuler({-layout.rake, 0.0f, 0.0f}); }

}  // namespace content
