#pragma once

namespace content {

class Scenery;

// A city street: pavements and grass verges, street lamps and trees, blocks of buildings of
// many heights and colours with windows, and a hazy skyline far behind.
class CityDressing {
 public:
  static void dress(Scenery& scenery);
};

}  // namespace content
