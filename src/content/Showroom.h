#pragma once

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The garage's lit showroom: a floor, a back wall with light strips, lamps over the display
// point at the origin, and the carousel of the fifteen garage bikes on turntables, bike i
// resting at carousel x = 10 (i + 1) so the carousel at x = -10 (i + 1) puts it on show.
struct Showroom {
  engine::Ref<engine::GameObject> carousel;
  engine::Ref<engine::GameObject> camera;  // the garage camera, hidden until the garage opens
  engine::Ref<engine::GameObject> look;    // what the camera keeps looking at
};

Showroom buildShowroom(engine::World& w);

// The bike on show never turns its back or its nose to the camera: it sways slowly to and fro
// about a three-quarter view from the front, its nose kShowroomFacing degrees round from the
// carousel's +z (towards -x: the front wheel on the left of the screen), kShowroomSwing either way.
inline constexpr float kShowroomFacing = -25.0f;
inline constexpr float kShowroomSwing = 15.0f;
inline constexpr float kShowroomSwayTime = 7.0f;  // seconds from one end of the sway to the other

}  // namespace content
