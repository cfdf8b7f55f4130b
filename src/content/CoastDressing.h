#pragma once

namespace content {

class Scenery;

// A coast road: a beach falling to the sea on the right with palms, boats and a lighthouse
// on its rock; on the left dunes, green hills, palms and white houses with tiled roofs.
class CoastDressing {
 public:
  static void dress(Scenery& scenery);
};

}  // namespace content
