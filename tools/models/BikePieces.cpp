/*
 * Describes five bike styles as plain lists of slabs, rods and boxes, and hands out the list for a
 * requested style. Three small helpers fill in the fields each kind of part needs, one function
 * per style strings their results together, and a table built on first use keeps all five for
 * later callers. Nothing is meshed or placed here. Coordinates have x sideways, y up and z
 * forward: the sport fairing's nose is at z 1.02 and its tail ends at -0.97. Profile points give z
 * first, then y, then a width value.
 */
#include "models/BikePieces.h"

#include <array>

namespace models {

namespace {

using content::ModelKit;
using engine::Vec3;
using F = BikeFinish;
// The two combine as bits, so S | M is 3: a part that turns with the bar and has a twin. M belongs
// on parts lying wholly at x above zero. A part centred on x = 0, such as a one-piece handlebar,
// already covers both sides and would get a second copy on top of itself.
constexpr unsigned S = BikePiece::kSteered;
constexpr unsigned M = BikePiece::kMirrored;

// Only the pointer of `name` is kept, so it must outlive the piece, which the string literals
// below do. Names must differ within one style because they identify the mesh there, but "Tank" or
// "Seat" may recur in another style with another outline. An outline does not repeat its first
// point at the end.
BikePiece slab(const char* name, F finish, std::vector<content::ProfilePoint> profile, unsigned flags = 0) {
  BikePiece p;
  p.kind = BikePiece::Kind::Slab;
  p.finish = finish;
  p.flags = flags;
  p.name = name;
  p.profile = std::move(profile);
  return p;
}

// Rods carry no name or turn. Neighbouring rods know nothing of each other: a bent pipe is a chain
// whose end and start points are typed twice, so moving a joint means editing both.
BikePiece rod(F finish, const Vec3& a, const Vec3& b, float radius, unsigned flags = 0) {
  BikePiece p;
  p.kind = BikePiece::Kind::Rod;
  p.finish = finish;
  p.flags = flags;
  p.a = a;
  p.b = b;
  p.radius = radius;
  return p;
}

// Reuses `a` and `b` as centre and full size, not as two corners. A width of 0.28 centred on x = 0
// therefore reaches from -0.14 to 0.14.
BikePiece block(F finish, const Vec3& centre, const Vec3& size, unsigned flags = 0, const Vec3& euler = Vec3(0.0f)) {
  BikePiece p;
  p.kind = BikePiece::Kind::Block;
  p.finish = finish;
  p.flags = flags;
  p.a = centre;
  p.b = size;
  p.euler = euler;
  return p;
}

// A race replica: full fairing with a screen, clip-ons, a high pointed tail, the rider tucked.
BikeStyleParts sport() {
  BikeStyleParts m{F::Trim, {}};
  // Fairing, lamps and front indicators lack S, so they stay still while the bar halves and the
  // fender turn. The lamp box is 0.07 wide at x 0.06, covering 0.025 to 0.095, so its twin leaves
  // a gap of 0.05 in the middle. The exhaust is three rods joined at z -0.10 and -0.28, the last
  // one thicker, and has no M, so it stays on one side. The stripe's width values, 0.115 and 0.07,
  // exceed the tail's nearby so that it shows outside the paint.
  m.pieces = {
      slab("Fairing", F::Paint, {{1.02f, 0.80f, 0.05f}, {0.95f, 0.95f, 0.12f}, {0.72f, 1.06f, 0.19f}, {0.50f, 1.00f, 0.22f},
                                 {0.36f, 0.80f, 0.22f}, {0.26f, 0.42f, 0.19f}, {0.36f, 0.30f, 0.17f}, {0.42f, 0.46f, 0.17f},
                                 {0.58f, 0.66f, 0.16f}, {0.86f, 0.70f, 0.10f}}),
      slab("Screen", F::Glass, {{0.74f, 1.05f, 0.15f}, {0.56f, 1.18f, 0.12f}, {0.50f, 1.16f, 0.12f}, {0.56f, 1.02f, 0.18f}}),
      slab("Belly", F::Trim, {{0.34f, 0.48f, 0.18f}, {0.30f, 0.26f, 0.16f}, {0.05f, 0.20f, 0.14f}, {-0.12f, 0.26f, 0.13f},
                              {0.05f, 0.40f, 0.17f}}),
      slab("Tank", F::Paint, {{0.46f, 1.00f, 0.15f}, {0.20f, 1.05f, 0.18f}, {-0.06f, 0.98f, 0.16f}, {-0.12f, 0.86f, 0.14f},
                              {0.10f, 0.80f, 0.15f}, {0.44f, 0.84f, 0.14f}}),
      slab("Seat", F::Seat, {{-0.05f, 0.86f, 0.14f}, {-0.12f, 0.93f, 0.14f}, {-0.44f, 0.95f, 0.12f}, {-0.46f, 0.88f, 0.12f},
                             {-0.10f, 0.82f, 0.14f}}),
      slab("Tail", F::Paint, {{-0.40f, 0.96f, 0.11f}, {-0.92f, 1.08f, 0.05f}, {-0.97f, 1.05f, 0.04f}, {-0.90f, 0.96f, 0.05f},
                              {-0.50f, 0.80f, 0.10f}, {-0.16f, 0.74f, 0.13f}, {-0.20f, 0.86f, 0.13f}}),
      slab("Stripe", F::Trim, {{-0.50f, 0.93f, 0.115f}, {-0.85f, 1.02f, 0.07f}, {-0.86f, 0.99f, 0.07f}, {-0.52f, 0.89f, 0.115f}}),
      slab("Fender", F::Paint, ModelKit::arc(0.70f, 0.31f, 0.35f, 0.38f, 40.0f, 140.0f, 0.065f, 5), S),
      rod(F::Metal, {0.08f, 0.96f, 0.40f}, {0.12f, 0.55f, -0.12f}, 0.035f, M),
      rod(F::Chrome, {0.05f, 0.34f, 0.30f}, {0.10f, 0.24f, -0.10f}, 0.03f),
      rod(F::Chrome, {0.10f, 0.24f, -0.10f}, {0.15f, 0.36f, -0.28f}, 0.03f),
      rod(F::Alloy, {0.15f, 0.36f, -0.28f}, {0.17f, 0.53f, -0.74f}, 0.06f),
      rod(F::Metal, {0.09f, 0.95f, 0.39f}, {0.26f, 0.94f, 0.345f}, 0.02f, S | M),
      rod(F::Metal, {0.0f, 0.90f, -0.80f}, {0.0f, 0.74f, -0.90f}, 0.015f),
      block(F::Metal, {0.0f, 0.44f, 0.06f}, {0.28f, 0.34f, 0.44f}),
      block(F::Lamp, {0.06f, 0.86f, 0.985f}, {0.07f, 0.04f, 0.05f}, M),
      block(F::Taillight, {0.0f, 1.04f, -0.955f}, {0.08f, 0.035f, 0.03f}),
      block(F::Plate, {0.0f, 0.72f, -0.92f}, {0.17f, 0.11f, 0.01f}, 0, {-15.0f, 0.0f, 0.0f}),
      block(F::Indicator, {0.13f, 0.80f, -0.90f}, {0.045f, 0.03f, 0.035f}, M),
      block(F::Indicator, {0.135f, 0.90f, 0.93f}, {0.03f, 0.03f, 0.045f}, M),
      block(F::Metal, {0.20f, 1.08f, 0.62f}, {0.09f, 0.05f, 0.03f}, M),
      block(F::Metal, {0.0f, 0.98f, 0.40f}, {0.22f, 0.035f, 0.09f}, S),
  };
  return m;
}

// A streetfighter: exposed engine and trellis frame, round headlamp, wide upright bar.
BikeStyleParts naked() {
  BikeStyleParts m{F::Trim, {}};
  // With no fairing, the headlamp, flyscreen and front indicators hang from the bar and need S.
  // The headlamp is two rods end to end: a metal shell of radius 0.11 up to z 0.61, then a lamp
  // disc 0.015 thick of radius 0.09, leaving a rim of 0.02. The first rods form the frame and
  // share corner points, for example {0.13, 0.52, 0.16}. The chrome discs start at x 0.14, inside
  // the engine box that ends at 0.15, and stand out to 0.17.
  m.pieces = {
      slab("Tank", F::Paint, {{0.42f, 1.02f, 0.15f}, {0.18f, 1.12f, 0.20f}, {-0.08f, 1.04f, 0.18f}, {-0.14f, 0.88f, 0.15f},
                              {0.08f, 0.82f, 0.17f}, {0.36f, 0.86f, 0.15f}}),
      slab("Scoop", F::Trim, {{0.46f, 0.96f, 0.215f}, {0.32f, 1.00f, 0.215f}, {0.16f, 0.80f, 0.20f}, {0.30f, 0.74f, 0.19f}}),
      slab("Seat", F::Seat, {{-0.08f, 0.92f, 0.15f}, {-0.14f, 0.98f, 0.15f}, {-0.48f, 1.00f, 0.12f}, {-0.50f, 0.92f, 0.12f},
                             {-0.12f, 0.86f, 0.15f}}),
      slab("Tail", F::Paint, {{-0.40f, 1.00f, 0.10f}, {-0.78f, 1.07f, 0.05f}, {-0.80f, 1.02f, 0.04f}, {-0.48f, 0.86f, 0.09f},
                              {-0.20f, 0.82f, 0.12f}, {-0.18f, 0.92f, 0.12f}}),
      slab("Flyscreen", F::Paint, {{0.60f, 1.00f, 0.09f}, {0.52f, 1.16f, 0.08f}, {0.47f, 1.14f, 0.08f}, {0.53f, 0.98f, 0.10f}}, S),
      slab("Fender", F::Paint, ModelKit::arc(0.70f, 0.31f, 0.35f, 0.38f, 40.0f, 140.0f, 0.065f, 5), S),
      rod(F::Trim, {0.06f, 0.98f, 0.37f}, {0.14f, 0.78f, -0.10f}, 0.025f, M),
      rod(F::Trim, {0.06f, 0.94f, 0.36f}, {0.13f, 0.52f, 0.16f}, 0.025f, M),
      rod(F::Trim, {0.13f, 0.52f, 0.16f}, {0.13f, 0.46f, -0.10f}, 0.025f, M),
      rod(F::Trim, {0.14f, 0.78f, -0.10f}, {0.13f, 0.46f, -0.12f}, 0.025f, M),
      rod(F::Trim, {0.13f, 0.80f, -0.12f}, {0.08f, 0.98f, -0.70f}, 0.02f, M),
      rod(F::Chrome, {0.06f, 0.56f, 0.30f}, {0.07f, 0.24f, 0.14f}, 0.028f, M),
      rod(F::Chrome, {0.0f, 0.22f, 0.12f}, {0.16f, 0.32f, -0.24f}, 0.035f),
      rod(F::Alloy, {0.16f, 0.34f, -0.22f}, {0.19f, 0.50f, -0.64f}, 0.055f),
      rod(F::Metal, {0.05f, 1.00f, 0.38f}, {0.05f, 1.08f, 0.30f}, 0.02f, S | M),
      rod(F::Metal, {-0.31f, 1.08f, 0.285f}, {0.31f, 1.08f, 0.285f}, 0.018f, S),
      rod(F::Metal, {0.0f, 0.92f, 0.50f}, {0.0f, 0.92f, 0.61f}, 0.11f, S),
      rod(F::Lamp, {0.0f, 0.92f, 0.61f}, {0.0f, 0.92f, 0.625f}, 0.09f, S),
      rod(F::Chrome, {0.14f, 0.42f, 0.02f}, {0.17f, 0.42f, 0.02f}, 0.09f, M),
      rod(F::Metal, {0.28f, 1.08f, 0.29f}, {0.32f, 1.22f, 0.30f}, 0.01f, S | M),
      rod(F::Metal, {0.0f, 0.92f, -0.74f}, {0.0f, 0.78f, -0.84f}, 0.015f),
      block(F::Metal, {0.0f, 0.42f, 0.06f}, {0.30f, 0.28f, 0.40f}),
      block(F::Alloy, {0.0f, 0.66f, 0.18f}, {0.30f, 0.24f, 0.20f}, 0, {20.0f, 0.0f, 0.0f}),
      block(F::Metal, {0.0f, 0.72f, 0.33f}, {0.34f, 0.24f, 0.05f}),
      block(F::Taillight, {0.0f, 1.04f, -0.79f}, {0.08f, 0.035f, 0.03f}),
      block(F::Plate, {0.0f, 0.76f, -0.86f}, {0.17f, 0.11f, 0.01f}, 0, {-15.0f, 0.0f, 0.0f}),
      block(F::Indicator, {0.13f, 0.84f, -0.84f}, {0.045f, 0.03f, 0.035f}, M),
      block(F::Indicator, {0.13f, 0.93f, 0.58f}, {0.045f, 0.03f, 0.035f}, S | M),
      block(F::Metal, {0.33f, 1.23f, 0.30f}, {0.09f, 0.05f, 0.02f}, S | M),
  };
  return m;
}

// A low cruiser: long and raked, teardrop tank, V-twin, chrome pipes, feet forward, bars back.
BikeStyleParts cruiser() {
  // Chrome here is the finish of the wheel rims, which are built elsewhere; the pipes below name
  // their own.
  BikeStyleParts m{F::Chrome, {}};
  // The two thick chrome rods at x = 0 are the cylinders. Their feet are 0.12 apart, less than two
  // radii of 0.085, so they merge at the bottom and spread to 0.50 apart at the top. Each has a
  // pipe of two rods on the same side, joined at z 0.16 and -0.22. The bar is a centre rod to x
  // 0.20 plus a mirrored end that continues from that point and sweeps back from z 0.37 to 0.11;
  // both must move together.
  m.pieces = {
      slab("Tank", F::Paint, {{0.44f, 1.00f, 0.12f}, {0.22f, 1.08f, 0.18f}, {-0.10f, 1.02f, 0.17f}, {-0.20f, 0.88f, 0.13f},
                              {0.10f, 0.86f, 0.16f}, {0.40f, 0.90f, 0.12f}}),
      slab("Panel", F::Trim, {{0.30f, 1.00f, 0.185f}, {0.02f, 1.04f, 0.185f}, {-0.08f, 0.96f, 0.175f}, {0.22f, 0.93f, 0.18f}}),
      slab("Seat", F::Seat, {{-0.14f, 0.86f, 0.14f}, {-0.28f, 0.76f, 0.19f}, {-0.50f, 0.78f, 0.18f}, {-0.62f, 0.88f, 0.12f},
                             {-0.66f, 0.82f, 0.11f}, {-0.48f, 0.70f, 0.17f}, {-0.20f, 0.72f, 0.15f}}),
      slab("RearFender", F::Paint, ModelKit::arc(-0.80f, 0.32f, 0.36f, 0.40f, 40.0f, 200.0f, 0.14f, 8)),
      slab("Fender", F::Paint, ModelKit::arc(0.84f, 0.32f, 0.35f, 0.39f, 10.0f, 170.0f, 0.08f, 7), S),
      rod(F::Metal, {0.05f, 0.96f, 0.42f}, {0.10f, 0.22f, 0.24f}, 0.03f, M),
      rod(F::Metal, {0.10f, 0.22f, 0.24f}, {0.10f, 0.24f, -0.30f}, 0.03f, M),
      rod(F::Metal, {0.10f, 0.24f, -0.30f}, {0.10f, 0.74f, -0.34f}, 0.03f, M),
      rod(F::Metal, {0.0f, 0.96f, 0.42f}, {0.0f, 0.86f, -0.26f}, 0.035f),
      rod(F::Chrome, {0.0f, 0.50f, 0.12f}, {0.0f, 0.82f, 0.32f}, 0.085f),
      rod(F::Chrome, {0.0f, 0.50f, 0.0f}, {0.0f, 0.82f, -0.18f}, 0.085f),
      rod(F::Chrome, {0.14f, 0.64f, 0.07f}, {0.19f, 0.64f, 0.07f}, 0.09f),
      rod(F::Chrome, {0.10f, 0.66f, 0.30f}, {0.18f, 0.30f, 0.16f}, 0.04f),
      rod(F::Chrome, {0.18f, 0.30f, 0.16f}, {0.20f, 0.28f, -1.00f}, 0.04f),
      rod(F::Chrome, {0.10f, 0.66f, -0.14f}, {0.19f, 0.42f, -0.22f}, 0.04f),
      rod(F::Chrome, {0.19f, 0.42f, -0.22f}, {0.21f, 0.40f, -0.98f}, 0.04f),
      rod(F::Chrome, {0.05f, 0.98f, 0.43f}, {0.05f, 1.12f, 0.38f}, 0.022f, S | M),
      rod(F::Chrome, {-0.20f, 1.12f, 0.37f}, {0.20f, 1.12f, 0.37f}, 0.02f, S),
      rod(F::Chrome, {0.20f, 1.12f, 0.37f}, {0.40f, 1.10f, 0.11f}, 0.02f, S | M),
      rod(F::Chrome, {0.0f, 0.88f, 0.62f}, {0.0f, 0.88f, 0.74f}, 0.13f, S),
      rod(F::Lamp, {0.0f, 0.88f, 0.74f}, {0.0f, 0.88f, 0.755f}, 0.11f, S),
      block(F::Metal, {0.0f, 0.40f, 0.06f}, {0.26f, 0.24f, 0.42f}),
      block(F::Paint, {0.0f, 0.56f, -0.30f}, {0.26f, 0.22f, 0.24f}),
      block(F::Taillight, {0.0f, 0.54f, -1.16f}, {0.10f, 0.04f, 0.04f}),
      block(F::Plate, {0.0f, 0.44f, -1.19f}, {0.17f, 0.11f, 0.01f}),
      block(F::Indicator, {0.15f, 0.54f, -1.15f}, {0.045f, 0.035f, 0.04f}, M),
      block(F::Indicator, {0.19f, 0.90f, 0.68f}, {0.045f, 0.035f, 0.04f}, S | M),
  };
  return m;
}

// An enduro: tall wheels, beak fender, number board, long flat seat, high pipe.
BikeStyleParts dirt() {
  BikeStyleParts m{F::Chrome, {}};
  // The front fender is a written outline rather than an arc, as it stands well above the tyre,
  // and it still needs S to follow the wheel. The exhaust rises from y 0.46 to 0.70 and then 0.91.
  // Its silencer starts about 0.02 past the pipe's end, and its radius of 0.055 hides the step.
  // The seat reaches forward to z 0.12, over the tank's rear end at -0.06, which leaves no gap
  // between them.
  m.pieces = {
      slab("Tank", F::Paint, {{0.40f, 1.10f, 0.12f}, {0.10f, 1.10f, 0.14f}, {-0.06f, 1.02f, 0.12f}, {0.10f, 0.88f, 0.15f},
                              {0.36f, 0.90f, 0.16f}}),
      slab("Shroud", F::Trim, {{0.44f, 1.04f, 0.19f}, {0.22f, 1.02f, 0.19f}, {0.12f, 0.78f, 0.17f}, {0.34f, 0.70f, 0.16f}}),
      slab("Seat", F::Seat, {{0.12f, 1.07f, 0.10f}, {-0.70f, 1.09f, 0.10f}, {-0.72f, 1.03f, 0.09f}, {0.10f, 0.99f, 0.11f}}),
      slab("RearFender", F::Paint, {{-0.20f, 1.01f, 0.11f}, {-0.70f, 1.04f, 0.09f}, {-1.05f, 1.10f, 0.06f},
                                    {-1.06f, 1.06f, 0.06f}, {-0.72f, 0.98f, 0.09f}, {-0.30f, 0.90f, 0.11f}}),
      slab("SidePlate", F::Trim, {{-0.16f, 0.99f, 0.13f}, {-0.50f, 1.00f, 0.12f}, {-0.46f, 0.78f, 0.11f}, {-0.20f, 0.80f, 0.12f}}),
      slab("Fender", F::Paint, {{0.46f, 0.82f, 0.07f}, {0.78f, 0.86f, 0.07f}, {1.08f, 0.82f, 0.05f}, {1.10f, 0.78f, 0.05f},
                                {0.80f, 0.81f, 0.07f}, {0.48f, 0.77f, 0.07f}}, S),
      rod(F::Metal, {0.05f, 1.04f, 0.40f}, {0.10f, 0.48f, -0.06f}, 0.03f, M),
      rod(F::Metal, {0.05f, 1.02f, 0.36f}, {0.08f, 0.36f, 0.14f}, 0.025f, M),
      rod(F::Metal, {0.08f, 0.36f, 0.14f}, {0.10f, 0.40f, -0.10f}, 0.025f, M),
      rod(F::Metal, {0.10f, 0.96f, -0.08f}, {0.08f, 1.02f, -0.70f}, 0.02f, M),
      rod(F::Chrome, {0.04f, 0.62f, 0.22f}, {0.12f, 0.46f, 0.12f}, 0.028f),
      rod(F::Chrome, {0.12f, 0.46f, 0.12f}, {0.16f, 0.70f, -0.22f}, 0.028f),
      rod(F::Alloy, {0.16f, 0.71f, -0.24f}, {0.16f, 0.91f, -0.78f}, 0.055f),
      rod(F::Metal, {0.05f, 1.08f, 0.41f}, {0.05f, 1.20f, 0.34f}, 0.02f, S | M),
      rod(F::Metal, {-0.35f, 1.20f, 0.325f}, {0.35f, 1.20f, 0.325f}, 0.018f, S),
      block(F::Metal, {0.0f, 0.52f, 0.04f}, {0.22f, 0.30f, 0.32f}),
      block(F::Alloy, {0.0f, 0.72f, 0.12f}, {0.18f, 0.18f, 0.16f}, 0, {15.0f, 0.0f, 0.0f}),
      block(F::Trim, {0.0f, 1.05f, 0.53f}, {0.26f, 0.22f, 0.02f}, S, {-26.0f, 0.0f, 0.0f}),
      block(F::Lamp, {0.0f, 1.02f, 0.545f}, {0.08f, 0.05f, 0.01f}, S, {-26.0f, 0.0f, 0.0f}),
      block(F::Trim, {0.0f, 1.225f, 0.33f}, {0.14f, 0.05f, 0.05f}, S),
      block(F::Taillight, {0.0f, 1.07f, -1.0f}, {0.06f, 0.03f, 0.03f}),
      block(F::Plate, {0.0f, 0.97f, -1.04f}, {0.15f, 0.10f, 0.01f}, 0, {-20.0f, 0.0f, 0.0f}),
      block(F::Indicator, {0.10f, 1.03f, -1.02f}, {0.04f, 0.03f, 0.03f}, M),
      block(F::Indicator, {0.15f, 0.98f, 0.52f}, {0.04f, 0.03f, 0.03f}, S | M),
  };
  return m;
}

// A tourer: wide fairing and tall screen, boxer twin, panniers and a top box.
BikeStyleParts tourer() {
  BikeStyleParts m{F::Metal, {}};
  // Lids overlap their boxes instead of meeting them face to face. A pannier centred on y 0.62 and
  // 0.36 high ends at 0.80, while its lid covers 0.79 to 0.83; the lid's centre is shifted to x
  // 0.305 so that both inner faces stay at 0.22 and only the outside overhangs. The top box ends
  // at z -1.01, exactly where its light begins, so resizing the box means moving the light. The
  // cylinders start at x 0.14, inside the engine box, and the chrome caps continue them from 0.32
  // to 0.35.
  m.pieces = {
      slab("Fairing", F::Paint, {{1.06f, 0.78f, 0.06f}, {0.98f, 1.02f, 0.18f}, {0.74f, 1.14f, 0.26f}, {0.52f, 1.10f, 0.28f},
                                 {0.42f, 0.86f, 0.28f}, {0.30f, 0.46f, 0.22f}, {0.40f, 0.34f, 0.20f}, {0.44f, 0.50f, 0.20f},
                                 {0.62f, 0.68f, 0.18f}, {0.90f, 0.72f, 0.10f}}),
      slab("Screen", F::Glass, {{0.76f, 1.12f, 0.22f}, {0.58f, 1.42f, 0.18f}, {0.52f, 1.40f, 0.18f}, {0.60f, 1.10f, 0.25f}}),
      slab("Lower", F::Trim, {{0.32f, 0.52f, 0.225f}, {0.28f, 0.34f, 0.2f}, {0.02f, 0.26f, 0.17f}, {0.10f, 0.48f, 0.2f}}),
      slab("Tank", F::Paint, {{0.46f, 1.06f, 0.17f}, {0.16f, 1.10f, 0.19f}, {-0.08f, 1.02f, 0.17f}, {-0.12f, 0.86f, 0.15f},
                              {0.30f, 0.84f, 0.17f}}),
      slab("Seat", F::Seat, {{-0.06f, 0.94f, 0.17f}, {-0.10f, 0.99f, 0.17f}, {-0.40f, 0.99f, 0.16f}, {-0.46f, 1.05f, 0.15f},
                             {-0.70f, 1.07f, 0.14f}, {-0.72f, 0.99f, 0.13f}, {-0.40f, 0.89f, 0.16f}, {-0.10f, 0.87f, 0.17f}}),
      slab("Tail", F::Paint, {{-0.40f, 0.92f, 0.15f}, {-0.78f, 1.00f, 0.12f}, {-0.92f, 0.96f, 0.10f}, {-0.88f, 0.84f, 0.10f},
                              {-0.50f, 0.78f, 0.14f}}),
      slab("Fender", F::Paint, ModelKit::arc(0.76f, 0.31f, 0.35f, 0.38f, 40.0f, 140.0f, 0.065f, 5), S),
      rod(F::Metal, {0.14f, 0.40f, 0.20f}, {0.32f, 0.42f, 0.22f}, 0.08f, M),
      rod(F::Chrome, {0.32f, 0.42f, 0.22f}, {0.35f, 0.42f, 0.22f}, 0.06f, M),
      rod(F::Chrome, {0.28f, 0.36f, 0.26f}, {0.14f, 0.22f, 0.04f}, 0.03f, M),
      rod(F::Chrome, {0.14f, 0.22f, 0.04f}, {0.16f, 0.26f, -0.06f}, 0.035f),
      rod(F::Alloy, {0.16f, 0.26f, -0.06f}, {0.20f, 0.42f, -0.56f}, 0.06f),
      rod(F::Metal, {0.06f, 1.00f, 0.40f}, {0.12f, 0.60f, -0.10f}, 0.035f, M),
      rod(F::Metal, {0.05f, 1.02f, 0.41f}, {0.05f, 1.10f, 0.30f}, 0.02f, S | M),
      rod(F::Metal, {-0.29f, 1.10f, 0.265f}, {0.29f, 1.10f, 0.265f}, 0.018f, S),
      block(F::Metal, {0.0f, 0.42f, 0.06f}, {0.30f, 0.30f, 0.44f}),
      block(F::Lamp, {0.0f, 0.92f, 1.00f}, {0.26f, 0.05f, 0.06f}),
      block(F::Paint, {0.30f, 0.62f, -0.62f}, {0.16f, 0.36f, 0.46f}, M),
      block(F::Trim, {0.305f, 0.81f, -0.62f}, {0.17f, 0.04f, 0.47f}, M),
      block(F::Paint, {0.0f, 1.24f, -0.84f}, {0.40f, 0.28f, 0.34f}),
      block(F::Trim, {0.0f, 1.385f, -0.84f}, {0.41f, 0.03f, 0.35f}),
      block(F::Taillight, {0.0f, 1.24f, -1.015f}, {0.30f, 0.04f, 0.01f}),
      block(F::Taillight, {0.0f, 0.92f, -0.905f}, {0.10f, 0.04f, 0.03f}),
      block(F::Plate, {0.0f, 0.74f, -0.92f}, {0.17f, 0.11f, 0.01f}, 0, {-15.0f, 0.0f, 0.0f}),
      block(F::Indicator, {0.15f, 0.82f, -0.90f}, {0.045f, 0.03f, 0.035f}, M),
      block(F::Indicator, {0.29f, 1.02f, 0.70f}, {0.03f, 0.03f, 0.045f}, M),
      block(F::Paint, {0.30f, 1.08f, 0.66f}, {0.10f, 0.06f, 0.04f}, M),
  };
  return m;
}

}  // namespace

// The reference stays valid until the program ends, so callers may keep it, and repeated calls for
// a style return the same object.
const BikeStyleParts& bikeStyleParts(content::BikeStyle style) {
  // Built on the first call and kept, so the copying of pieces and outlines into the vectors
  // happens once. The entries are found by position and must follow the order of BikeStyle. A
  // count below five would not compile, but a larger one would: the extra entries would have no
  // pieces and Paint rims, the first value of BikeFinish.
  static const std::array<BikeStyleParts, content::kBikeStyleCount> kParts = {sport(), naked(), cruiser(), dirt(),
                                                                              tourer()};
  // The index is not checked, so `style` must be a real style, below kBikeStyleCount.
  return kParts[static_cast<std::size_t>(style)];
}

}  // namespace models
