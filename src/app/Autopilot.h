#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RayBatch.h"

namespace engine {
class Button;
class PhysicsWorld;
struct RaycastHit;
}  // namespace engine

namespace app {

// A rider for demos, soak runs and benchmarks (--autopilot). It plays fair: it sees the road
// only through ray casts from the bike (traffic, road edges, coins and pickup boxes ahead), it
// knows no more of the bike than where it is and how fast it goes, plus the HUD's booster bar,
// and it rides only through the HUD's buttons (or, when steering by tilt, the device's tilt),
// as a player's fingers would. It picks a line across the road each frame, steers to it, holds
// the throttle, brakes when every line is blocked, boosts on a full charge and a clear road,
// and takes coins and boxes that lie on a safe line.
//
// It keeps its hands off while the game is paused, while the in-ride controls are hidden,
// while the bike is held still after a stop (a crash, the continue offer, the results) and
// while a continue offer or results page shows; when the bike is let go again it presses
// what it means to hold afresh, since a resume clears the flags.
class Autopilot : public engine::Component {
 public:
  static constexpr float kLookAhead = 75.0f;      // farthest point of the ray fan
  static constexpr float kEyeHeight = 0.8f;       // above the bike's origin, inside its body
  static constexpr float kClearance = 0.9f;       // half-width of a line kept free of hits
  static constexpr float kBikeLimit = 4.5f;       // the widest line taken, whatever the rails
  static constexpr float kRailMargin = 1.0f;      // kept off a rail seen at the side
  static constexpr float kSideSight = 8.0f;       // reach of the sideways rays
  static constexpr float kLateralSpeed = 7.5f;    // sideways speed at full steering, per second
  static constexpr float kLateralBrake = 18.75f;  // how fast that speed dies once let go
  static constexpr float kBrakeDecel = 18.0f;     // speed lost per second braking off throttle
  static constexpr float kCrawl = 7.0f;           // the speedometer's reading below which it never brakes

  // Something seen: where, and how far ahead of the bike along the road.
  struct Sighting {
    float x = 0.0f;
    float z = 0.0f;
    float ahead = 0.0f;  // z less the bike's z when last looked
    float worth = 0.0f;  // 0 for an obstacle
  };

  // The line across the road the rider is heading for, and what it saw last.
  float targetX() const { return target_; }
  const std::vector<Sighting>& obstacles() const { return obstacles_; }

  std::string_view typeName() const override { return "Autopilot"; }

 protected:
  void onFrame() override;

 private:
  enum Pedal { Throttle, Brake, Booster, kPedals };
  enum class Steer { None, Left, Right };
  struct Held {
    engine::Ref<engine::Button> button;
    bool down = false;
  };

  void findButtons(double now);
  bool pageShowing(double now);
  // Whether the rider's finger can reach the button: it shows, works and nothing drawn over it
  // takes the touch, as last looked at.
  bool showing(const engine::Ref<engine::Button>& button, double now);
  void letGo();
  void look(engine::PhysicsWorld& physics, const engine::Vec3& bike);
  void cast(const engine::Vec3& origin, const engine::Vec3& direction, float length);
  static std::vector<float> fanTargets(float depth, float nearer);
  // What of the obstacles does not depend on the line: taken once a frame for the bike's x and
  // speed, nearest first.
  void planPaths(float x, float speed);
  // Distance ahead to the first obstacle met riding from the planned x onto line c.
  float pathLength(float c) const;
  float chooseLine(float x);
  void steer(float x, float lateralSpeed, bool arrows);
  void setSteer(Steer steer);
  void setPedals(const std::array<bool, kPedals>& want);
  float boosterCharge() const;

  std::array<Held, kPedals> pedals_;
  Held left_, right_;
  Steer steering_ = Steer::None;
  bool tilted_ = false;
  double nextSearch_ = 0.0;
  double nextPageSearch_ = 0.0;
  std::vector<engine::Ref<engine::Button>> pageButtons_;
  struct Glance {
    engine::Ref<engine::Button> button;
    bool touchable;
    std::uint64_t structure;  // the screen's shown-or-hidden count when looked
    double until;
  };
  std::vector<Glance> glances_;

  std::vector<std::vector<float>> fans_;  // per ring, the x each ray aims at
  std::array<std::vector<Sighting>, 3> rings_;  // what each ring saw when last cast
  std::vector<Sighting>* seen_ = nullptr;       // the ring being cast
  // This frame's rays (ring, direction, length), and what lies around them, gathered once.
  struct Ray {
    std::size_t ring;
    engine::Vec3 direction;
    float length;
  };
  std::vector<Ray> rays_;
  engine::RayBatch nearby_;
  std::size_t looks_ = 0;
  std::vector<Sighting> obstacles_;
  std::vector<Sighting> goodies_;
  // An obstacle as the line choice weighs it: how far ahead it blocks, and how it blocks.
  enum class Block { OnNose, Alongside, Ahead };
  struct Blocker {
    float at;     // its distance ahead, 0 when beside or behind
    float x;
    Block block;
    float reachFace, reachTail;  // the bike's sideways reach at its face and its far end
    float ahead;                 // as seen, for the ramp test
  };
  struct Ramp {
    float x, ahead, reach;
  };
  std::vector<Blocker> blockers_;
  std::vector<Ramp> ramps_;
  float planX_ = 0.0f;
  float railLeft_ = 0.0f;
  float railRight_ = 0.0f;
  float target_ = 0.0f;
  bool boosting_ = false;
  double escapeUntil_ = 0.0;  // game time until which the bike slides off what pins it
  float escapeTo_ = 0.0f;

  // Speeds come from samples a few steps apart: the bike's sideways speed from its x, the
  // closing speed of the first thing on the line from its distance.
  bool tracking_ = false;
  double sampleTime_ = 0.0;
  float sampleX_ = 0.0f;
  float lateralSpeed_ = 0.0f;
  float closeAhead_ = 0.0f;
  float closing_ = 0.0f;
};

}  // namespace app
