#pragma once

namespace content {

class Scenery;

// A desert highway: sand and gravel verges, saguaro cacti and scattered rocks, low dunes,
// layered mesas on the horizon and a line of telegraph poles with their wires.
class DesertDressing {
 public:
  static void dress(Scenery& scenery);
};

}  // namespace content
