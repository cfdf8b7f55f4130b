/*
 * Turns a table of vehicle descriptions into traffic vehicles that the world can create by
 * template name. Registration prepares the paints and then adds one template per table row.
 * Building a vehicle creates a root with a body child, lets the model code add the visible parts,
 * and uses the returned lamp, wheel and siren parts to place lights and wire up MovingAICar.
 * Colliders, the scoring trigger, sounds and, where flagged, a siren or a ramp are then hung on
 * the same body.
 */
#include "content/Vehicles.h"

#include <cmath>
#include <string>

#include "content/ModelKit.h"
#include "content/VehiclesModel.h"
#include "content/VehiclesPaint.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "world/MovingAICar.h"
#include "world/Policelights.h"

namespace content {

namespace {

using engine::Vec3;
using K = VehicleKind;

// A row's position is its identity: the vehicle number is the index plus one, so the Taxi in the
// fourth row becomes "Prefabs/Vehicle4". Inserting or reordering rows therefore changes which
// vehicle each template name yields. Keep kVehicleCount equal to the number of rows, as missing
// rows would still compile and leave blank entries that get registered too.
constexpr std::array<VehicleInfo, kVehicleCount> kVehicles = {{
    {"Saloon", K::Sedan, {0x2E5C9A, 0xB8BCC2, 0x8E1B1B}, 0x000000, false, false, false, false},
    {"City hatch", K::Hatch, {0xE2A918, 0x3E8E41, 0xF2F2F0}, 0x000000, false, false, false, false},
    {"Estate", K::Wagon, {0x4A4F57, 0x6B2D5C, 0x1D5B3A}, 0x000000, false, false, false, false},
    {"Taxi", K::Sedan, {0xF2C12E, 0xF5B800, 0xE8B923}, 0x000000, false, false, false, true},
    {"Police car", K::Sedan, {0xF4F4F4, 0x1C2A44, 0xE9ECEF}, 0x000000, false, true, false, false},
    {"Coupe", K::Coupe, {0xD03B1F, 0x151515, 0x1F6FD1}, 0x000000, false, false, false, false},
    {"Off-roader", K::Suv, {0x2B2F36, 0x7C8B93, 0x6A4A35}, 0x000000, false, false, false, false},
    {"Pickup", K::Pickup, {0xB23A2A, 0x2F4F6F, 0xD9D4C7}, 0x000000, false, false, false, false},
    {"Delivery van", K::Van, {0xF0F0EC, 0xE0D8C0, 0x2D6FB8}, 0x000000, true, false, false, false},
    {"Minibus", K::Minibus, {0x7FB3C8, 0xE9C46A, 0xF4F1DE}, 0x000000, true, false, false, false},
    {"Box truck", K::BoxTruck, {0xC0392B, 0x1F3A93, 0x27AE60}, 0xECECE6, true, false, false, false},
    {"City bus", K::Bus, {0xE67E22, 0x2E86C1, 0x1E8449}, 0x000000, true, false, false, false},
    {"Tanker", K::Tanker, {0xF1F1F1, 0x34495E, 0xB03A2E}, 0xC9CED6, true, false, false, false},
    {"Stunt ramp truck", K::RampTruck, {0x1B4F72, 0xF39C12, 0x212F3D}, 0xD9A21B, true, false, true, false},
    {"Ramp hauler", K::RampTruck, {0x6E2C00, 0x145A32, 0x4D5656}, 0xB8432F, true, false, true, false},
}};

constexpr float kColliderBottom = 0.15f;  // the body floats just clear of the road

// Adds a new collider on each call, so one object can carry several boxes, as the ramp truck's
// body does. Size and centre are in the object's own space.
engine::Collider& box(engine::GameObject& o, const Vec3& size, const Vec3& centre, bool trigger = false) {
  auto& c = o.addComponent<engine::Collider>();
  c.setBox(size, centre);
  c.setTrigger(trigger);
  return c;
}

// Returns the light so the caller can set what only some types need, such as the spot angle.
engine::Light& light(engine::GameObject& o, engine::Light::Type type, const Vec3& colour, float intensity, float range) {
  auto& l = o.addComponent<engine::Light>(type);
  l.colour = colour;
  l.intensity = intensity;
  l.range = range;
  return l;
}

// Each call adds a separate source, which lets the police car's engine and siren sit on the same
// body with different clips.
engine::AudioSource& loop(engine::GameObject& o, const char* clip) {
  auto& source = o.addComponent<engine::AudioSource>();
  source.setClip(engine::AudioClip::load(clip));
  return source;
}

// A ramp climbing from just above the road behind the truck to a lip over the cab's back:
// a bike riding up it is thrown clear over the cab.
engine::GameObject& ramp(engine::World& w, engine::Transform& body, const VehicleShape& s, const VehicleInfo& info,
                         int number) {
  // The tail stays clear of the road: a deck dragging on the road slab would catch on the
  // joint between two road pieces and hold the truck there.
  const float lipZ = s.length * 0.5f - s.cabLength - 0.1f, tailY = 0.45f;
  // The ramp is worked out from its riding surface: it rises from tailY at lipZ - run to rampTop
  // at lipZ.
  const float run = VehiclesModel::rampRun(s), rise = s.rampTop - tailY;
  // Tilted to the deck's own rise, from its raised tail to the lip.
  const float slope = glm::degrees(std::atan2(rise, run)), length = std::hypot(run, rise), thick = 0.25f;
  const Vec3 along = glm::normalize(Vec3(0.0f, rise, run));
  // At right angles to the slope and pointing up out of the deck, since its dot product with along
  // is zero.
  const Vec3 normal(0.0f, along.z, -along.y);
  // The midpoint of the riding surface, lowered by half the thickness along the normal, so that
  // the box's top face and not its middle lies on the planned slope.
  const Vec3 centre = Vec3(0.0f, tailY + rise * 0.5f, lipZ - run * 0.5f) - normal * (thick * 0.5f);
  // Negative, because a positive turn about x tips +z downwards and the lip at the front has to go
  // up.
  const Vec3 euler(-slope, 0.0f, 0.0f);
  const float width = s.width - 0.2f;

  engine::GameObject& deck = ModelKit::node(w, body, "Rampobj", centre, engine::quatFromEuler(euler));
  deck.setTag("Ramp");
  deck.setLayer(14);  // traffic behind looks past it to the truck itself
  // Centred on the deck node itself, so the box takes its place and tilt from that node.
  box(deck, {width, thick, length}, Vec3(0.0f));
  ModelKit::block(w, deck.transform(), "Ramp deck", centre, {width, thick, length}, VehiclesPaint::accent(info, number), euler);
  for (const float side : {-1.0f, 1.0f})
    ModelKit::block(w, deck.transform(), "Ramp rail", centre + Vec3(side * width * 0.5f, 0.08f, 0.0f),
                    {0.08f, thick + 0.12f, length}, VehiclesPaint::finish(VehicleFinish::Trim), euler);
  // Posts from the chassis up to the ramp's underside.
  for (const float z : {lipZ - 1.0f, lipZ - 3.0f, lipZ - 5.0f}) {
    // Surface height at z by linear interpolation, less the thickness. With a run of 8 and a rise
    // of 2, the post 3 behind the lip ends at 0.45 + 2 * 5 / 8 - 0.25 = 1.45. A tilted deck is
    // slightly thicker than that when measured vertically, so the post tops end just inside it and
    // leave no gap.
    const float under = tailY + rise * (z - (lipZ - run)) / run - thick;
    for (const float side : {-1.0f, 1.0f})
      ModelKit::rod(w, deck.transform(), "Ramp post", {side * 0.8f, 0.95f, z}, {side * 0.8f, under, z}, 0.06f,
                    VehiclesPaint::finish(VehicleFinish::Chrome));
  }
  return deck;
}

// The collider object: one box round the body, or on a ramp truck the cab and the chassis
// under the ramp's high end, so the ramp itself stays free to ride.
engine::GameObject& bodyCollider(engine::World& w, engine::Transform& body, const VehicleShape& s, bool ramped) {
  engine::GameObject& o = w.createObject("Bodyobj", &body);
  const float nose = s.length * 0.5f;
  if (!ramped) {
    // The centre is raised by half of what the size loses, so the box spans from kColliderBottom
    // to the full height: at height 1.5 it is 1.35 tall, centred at 0.825, and reaches from 0.15
    // to 1.5.
    box(o, {s.width, s.height - kColliderBottom, s.length}, {0.0f, (s.height + kColliderBottom) * 0.5f, 0.0f});
    return o;
  }
  box(o, {s.width, s.height - kColliderBottom, s.cabLength}, {0.0f, (s.height + kColliderBottom) * 0.5f, nose - s.cabLength * 0.5f});
  // The chassis box covers the 2 units behind the cab. With length 10 and cab length 2.5, the cab
  // box runs from z = 2.5 to 5 and this one from 0.5 to 2.5.
  const float from = nose - s.cabLength - 2.0f, to = nose - s.cabLength;
  box(o, {s.width * 0.8f, 1.1f - kColliderBottom, to - from}, {0.0f, (1.1f + kColliderBottom) * 0.5f, (from + to) * 0.5f});
  return o;
}

// Head and tail lights share one parent, so the car can switch them all through Nightmodeobj. Each
// end gets a single light on the centre line, set slightly outside the lamps, and the beam is
// pitched 8 degrees down towards the road.
void nightLights(engine::World& w, engine::Transform& body, MovingAICar& car, const VehicleParts& parts) {
  engine::GameObject& night = ModelKit::node(w, body, "Nightmodeobj", Vec3(0.0f));
  engine::GameObject& beam = ModelKit::node(w, night.transform(), "Headlights", {0.0f, parts.headlamp.y, parts.headlamp.z + 0.2f},
                                            engine::quatFromEuler({8.0f, 0.0f, 0.0f}));
  light(beam, engine::Light::Type::Spot, {1.0f, 0.93f, 0.78f}, 2.2f, 32.0f).spotAngle = 65.0f;
  engine::GameObject& tail = ModelKit::node(w, night.transform(), "Tail glow", {0.0f, parts.taillamp.y, parts.taillamp.z - 0.3f});
  light(tail, engine::Light::Type::Point, {1.0f, 0.12f, 0.08f}, 1.2f, 5.0f);
  car.Nightmodeobj = &night;
}

// Needs a number from 1 to kVehicleCount, as it indexes the table directly. Number 5 reads entry
// 4, the police car, and names the root "Vehicle5". The Rigidbody and MovingAICar sit on the body
// child, while the root is what is returned.
engine::GameObject& buildVehicle(engine::World& w, int number) {
  const VehicleInfo& info = kVehicles[static_cast<std::size_t>(number - 1)];
  const VehicleShape& s = VehiclesModel::shape(info.kind);
  const float nose = s.length * 0.5f;

  engine::GameObject& root = w.createObject("Vehicle" + std::to_string(number));
  engine::GameObject& body = w.createObject(info.name, &root.transform());
  auto& rigidbody = body.addComponent<engine::Rigidbody>();
  rigidbody.setMass(info.heavy ? 6000.0f : 1400.0f);
  auto& car = body.addComponent<MovingAICar>();
  car.vehicleCenterOfMass = s.height * 0.35f;

  // Has to come before the lights and siren below, which are placed from the lamp positions and
  // objects it returns. Its wheels are read in the order front left, front right, rear left, rear
  // right.
  const VehicleParts parts = VehiclesModel::build(w, body.transform(), info, number);
  car.CarBody = parts.carBody;
  car.CarBodyMaterial = VehiclesPaint::bodyPaints(info, number);
  car.FrontwheelL = parts.wheels[0];
  car.FrontwheelR = parts.wheels[1];
  car.RearwheelL = parts.wheels[2];
  car.RearwheelR = parts.wheels[3];

  car.Bodyobj = &bodyCollider(w, body.transform(), s, info.ramp);
  // Just beyond the front face of the body box, so a ray cast forward from here does not begin
  // inside the vehicle's own collider.
  car.Raycastobj = &ModelKit::node(w, body.transform(), "Raycastobj", {0.0f, 0.8f, nose + 0.15f});

  engine::GameObject& score = ModelKit::node(w, body.transform(), info.heavy ? "HeavyScoretrigger" : "Scoretrigger", Vec3(0.0f));
  score.setTag("Scoretrigger");
  score.setLayer(14);  // the obstacle rays of other vehicles look through it
  // Reaches 10 units to either side and from 0.15 to 1.35 in height, but is only 1 unit long, a
  // thin gate across the vehicle's middle. As a trigger it detects passing bikes without blocking
  // them.
  box(score, {20.0f, 1.2f, 1.0f}, {0.0f, 0.75f, 0.0f}, true);
  car.Scoretriggerobj = &score;

  for (const float side : {-1.0f, 1.0f}) {
    // Multiplying x by the side mirrors the one lamp position: a lamp at x = 0.7 gives lights at
    // -0.7 and 0.7, each 0.2 behind it.
    engine::GameObject& lamp = ModelKit::node(w, body.transform(), "Brakelight", parts.taillamp * Vec3(side, 1.0f, 1.0f) - Vec3(0, 0, 0.2f));
    car.Brakelights.emplace_back(&light(lamp, engine::Light::Type::Point, {1.0f, 0.1f, 0.05f}, 2.0f, 4.0f));
  }
  nightLights(w, body.transform(), car, parts);

  car.Thisaudio = &loop(body, "engine_loop");
  car.Vehiclesound = car.Thisaudio->clip();
  // A row with the siren flag relies on the model supplying both siren lamp objects, because they
  // are dereferenced below.
  if (info.siren) {
    car.Siresound = &loop(body, "siren_loop");
    car.Sirensoundclip = car.Siresound->clip();
    auto& flash = body.addComponent<Policelights>();
    flash.Redlight = parts.sirenRed;
    flash.Bluelight = parts.sirenBlue;
    light(*parts.sirenRed, engine::Light::Type::Point, {1.0f, 0.1f, 0.1f}, 3.0f, 9.0f);
    light(*parts.sirenBlue, engine::Light::Type::Point, {0.15f, 0.35f, 1.0f}, 3.0f, 9.0f);
  }
  if (info.ramp) car.Rampobj = &ramp(w, body.transform(), s, info, number);
  return root;
}

}  // namespace

// The index here is one less than the vehicle number used in template names.
const std::array<VehicleInfo, kVehicleCount>& vehicleCatalogue() { return kVehicles; }

// Paints are made first so that they are ready for any vehicle built from a template. The number
// is captured by value because the factory can be called after the loop variable has changed or
// gone.
void registerVehicles(engine::World& world) {
  VehiclesPaint::makeAll();
  for (int number = 1; number <= kVehicleCount; ++number)
    world.registerTemplate("Prefabs/Vehicle" + std::to_string(number),
                           [number](engine::World& w) -> engine::GameObject& { return buildVehicle(w, number); });
}

}  // namespace content
