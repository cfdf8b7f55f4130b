#include "content/Showroom.h"

#include <string>

#include "content/BikeModel.h"
#include "content/Bikes.h"
#include "content/Look.h"
#include "content/ModelKit.h"
#include "menus/Upgradepage.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kShownBikes = Upgradepage::kMaskLength;
// The camera looks at the middle of the bikes from as close as lets the tallest of them, all
// through its sway, stand clear of the page: below its name, above its buttons. It looks at the
// stand from the front and a little to the side, so the neighbours on the carousel (10 apart
// along x) stay out of the picture.
const Vec3 kLookAt{-0.12f, 0.735f, 0.05f};
constexpr float kCameraDistance = 5.5f;
const Vec3 kCameraFrom{2.2f, 0.9f, 4.7f};  // the way from the stand to the camera

engine::Light& lamp(engine::World& w, const std::string& name, engine::Light::Type type, const Vec3& at,
                    const Vec3& euler, const Vec3& colour, float intensity, float range) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  o.transform().setEulerAngles(euler);
  auto& light = o.addComponent<engine::Light>(type);
  light.colour = colour;
  light.intensity = intensity;
  light.range = range;
  light.spotAngle = 60.0f;
  return light;
}

void room(engine::World& w) {
  GameObject& hall = w.createObject("Showroom hall");
  engine::Transform& t = hall.transform();
  const auto floor = Look::material("Showroom/Floor", Look::rgb(34, 36, 44));
  const auto wall = Look::material("Showroom/Wall", Look::rgb(24, 26, 34));
  const auto strip = Look::material("Showroom/Strip", Look::rgb(255, 170, 70), nullptr, true);
  const auto cool = Look::material("Showroom/Cool strip", Look::rgb(90, 150, 255), nullptr, true);
  ModelKit::block(w, t, "Floor", {0.0f, -0.1f, 0.0f}, {260.0f, 0.2f, 60.0f}, floor);
  ModelKit::block(w, t, "Back wall", {0.0f, 4.0f, -7.0f}, {260.0f, 8.4f, 0.4f}, wall);
  ModelKit::block(w, t, "Ceiling", {0.0f, 8.2f, 0.0f}, {260.0f, 0.2f, 60.0f}, wall);
  // Light strips along the wall and on the floor's edge: the warm line frames the bike.
  ModelKit::block(w, t, "Wall strip high", {0.0f, 5.6f, -6.75f}, {260.0f, 0.12f, 0.05f}, strip);
  ModelKit::block(w, t, "Wall strip low", {0.0f, 0.9f, -6.75f}, {260.0f, 0.06f, 0.05f}, cool);
  for (int i = -6; i <= 6; ++i)
    ModelKit::block(w, t, "Wall panel " + std::to_string(i), {4.0f * static_cast<float>(i), 3.2f, -6.78f},
                    {0.05f, 4.4f, 0.05f}, cool);
  lamp(w, "Key light", engine::Light::Type::Directional, {0, 10, 0}, {55.0f, -30.0f, 0.0f}, {1.0f, 0.95f, 0.88f},
       0.55f, 0.0f);
  lamp(w, "Display spot", engine::Light::Type::Spot, {0.0f, 7.5f, 1.0f}, {80.0f, 0.0f, 0.0f},
       {1.0f, 0.93f, 0.80f}, 3.0f, 16.0f);
  lamp(w, "Warm fill", engine::Light::Type::Point, {-4.5f, 2.5f, 2.5f}, {0, 0, 0}, {1.0f, 0.62f, 0.30f}, 1.4f,
       10.0f);
  lamp(w, "Cool rim", engine::Light::Type::Point, {4.0f, 3.0f, -3.0f}, {0, 0, 0}, {0.45f, 0.62f, 1.0f}, 1.6f,
       10.0f);
}

// One bike on its turntable, built at the origin (models are built in their own space) and
// then moved to its place on the carousel, where it sways about its three-quarter view.
void showBike(engine::World& w, GameObject& carousel, int index) {
  const BikeInfo& info = bikeCatalogue()[static_cast<std::size_t>(index)];
  GameObject& stand = w.createObject("Showroom bike " + std::to_string(index + 1), &carousel.transform());
  static const auto table = engine::Primitives::cylinder(2.1f, 0.16f, 40);
  GameObject& top = w.createObject("Turntable", &stand.transform());
  top.addComponent<engine::MeshRenderer>(table, Look::material("Showroom/Turntable", Look::rgb(58, 60, 70)));
  top.transform().setLocalPosition({0.0f, 0.08f, 0.0f});
  GameObject& spin = w.createObject("Spin", &stand.transform());
  GameObject& body = w.createObject("Body", &spin.transform());
  BikeModel::build(w, body.transform(), info, index + 1);
  spin.transform().setLocalPosition({0.0f, 0.16f, 0.0f});
  spin.transform().setLocalEulerAngles({0.0f, kShowroomFacing - kShowroomSwing, 0.0f});
  stand.transform().setLocalPosition({Upgradepage::kCarouselSpacing * static_cast<float>(index + 1), 0.0f, 0.0f});
  engine::Tween::rotateBy(spin, {0.0f, 2.0f * kShowroomSwing, 0.0f}, kShowroomSwayTime)
      .ease(engine::Ease::SineInOut)
      .loop(engine::LoopType::PingPong);
}

}  // namespace

Showroom buildShowroom(engine::World& w) {
  if (auto* renderer = w.subsystem<engine::Renderer>()) {
    renderer->settings().ambient = {0.30f, 0.31f, 0.36f};
    renderer->settings().fog.mode = engine::Fog::Mode::Off;
    renderer->settings().sun = nullptr;
  }
  room(w);
  Showroom s;
  GameObject& carousel = w.createObject("Allbikesobj");
  for (int i = 0; i < kShownBikes; ++i) showBike(w, carousel, i);
  const float shown = -Upgradepage::kCarouselSpacing * static_cast<float>(Upgradepage::Bikeindexvalue + 1);
  carousel.transform().setPosition({shown, 0.0f, 0.0f});
  carousel.setActive(false);
  s.carousel = &carousel;

  GameObject& look = w.createObject("Garage look");
  look.transform().setPosition(kLookAt);
  s.look = &look;
  GameObject& cam = w.createObject("Upgradecam");
  cam.transform().setPosition(look.transform().position() + kCameraDistance * glm::normalize(kCameraFrom));
  auto& camera = cam.addComponent<engine::Camera>();
  camera.fieldOfView = 34.0f;
  camera.farClip = 120.0f;
  camera.clear = engine::Camera::Clear::SolidColour;
  camera.clearColour = {0.06f, 0.07f, 0.10f, 1.0f};
  camera.main = true;
  cam.transform().lookAt(look.transform().position());
  s.camera = &cam;
  // Bikes keep whatever world curve the last ride left on their shared materials: straighten
  // them here, where nothing bends.
  for (const auto& material : Look::materials()) material->setVector(engine::Material::kBendParameter, {});
  return s;
}

}  // namespace content
