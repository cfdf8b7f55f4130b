#pragma once

#include <vector>

#include "content/BikeStyles.h"
#include "content/ModelKit.h"
#include "platform/core/Math.h"

namespace models {

// What a part of a bike is made of: the bike's own paint and trim or a shared finish.
enum class BikeFinish { Paint, Trim, Seat, Metal, Alloy, Chrome, Glass, Lamp, Taillight, Plate, Tyre, Indicator };

// One part of a style: a side-profile slab, a rod between two points or a turned box.
// Steered parts hang from the handlebar and turn with it; mirrored ones get a left twin.
struct BikePiece {
  enum class Kind { Slab, Rod, Block };
  static constexpr unsigned kSteered = 1;
  static constexpr unsigned kMirrored = 2;

  Kind kind = Kind::Block;
  BikeFinish finish = BikeFinish::Metal;
  unsigned flags = 0;
  const char* name = "Part";       // slabs: the shared mesh's name within the style
  std::vector<content::ProfilePoint> profile;
  engine::Vec3 a{0.0f};  // rod start, block centre
  engine::Vec3 b{0.0f};  // rod end, block size
  float radius = 0.0f;
  engine::Vec3 euler{0.0f};  // block turn, degrees

  bool steered() const { return (flags & kSteered) != 0; }
  bool mirrored() const { return (flags & kMirrored) != 0; }
};

// The parts of a style beyond the wheels, fork, swingarm and bar every bike has, and what
// its rims are made of.
struct BikeStyleParts {
  BikeFinish rims;
  std::vector<BikePiece> pieces;
};

const BikeStyleParts& bikeStyleParts(content::BikeStyle style);

}  // namespace models
