#pragma once

#include "content/Bikes.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace models {

// Models the bike of a style under `body`, in the bike's own space: wheels, fork, swingarm,
// footpegs and the style's parts. Returns the handlebar: an object on the steering head,
// turned to the rake, whose own y axis is the steering axis. The front wheel, the fork and the
// bar's parts hang from it and turn with it. The wheels' turning parts are direct children of
// the body (rear) and the bar (front), named "RearWheel", "RearWheelRim", "RearWheelHub" and
// "RearWheelDisc" (front alike), each centred on its axle.
class BikeBuilder {
 public:
  static engine::GameObject& build(engine::World& world, engine::Transform& body, content::BikeStyle style);
};

}  // namespace models
