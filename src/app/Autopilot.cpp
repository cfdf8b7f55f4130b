#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/Fingers.h"
#include "menus/Menupage.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"

namespace app {

namespace {

constexpr int kTrafficLayer = 12;
constexpr int kEdgeLayer = 13;
// The fan: rings of rays, each aimed at points across the road at one depth ahead, densely
// over the road and ever more sparsely beyond it, where they end on the rails nearer by and
// so see the sides of the road short of the ring's depth. The far rings are cast on
// alternate frames; what they saw stays in mind meanwhile.
struct Ring {
  float depth;
  float nearer;  // the ring inside it: out to there the outer rays must still reach the road
};
constexpr Ring kRings[] = {{12.0f, 6.0f}, {35.0f, 12.0f}, {Autopilot::kLookAhead, 35.0f}};
constexpr float kRoadHalf = 6.5f;    // aimed at densely
constexpr float kFanStep = 0.6f;     // spacing of the dense rays
constexpr float kFanSpread = 1.15f;  // each ray beyond the road aims this much farther out
constexpr int kHops = 12;              // things a ray may look past (triggers, coins)
constexpr float kHopStep = 0.05f;
constexpr float kLineStep = 0.5f;       // spacing of the lines weighed across the road
constexpr float kShiftCost = 1.5f;      // per unit of sideways travel, against a line's length
constexpr float kStickiness = 4.0f;     // a new line must beat the current one by this much
constexpr float kDeadband = 0.2f;       // close enough to the line: let the steering go
constexpr float kTiltGain = 1.0f;       // full steering this far off the line
constexpr float kTiltPerSteer = 1.0f / 6.0f;  // the bike steers six times the sideways g
constexpr float kSample = 0.05f;        // game seconds between speed samples
constexpr float kMargin = 6.0f;         // kept in hand when braking to a stop
constexpr float kTrafficSpeed = 20.0f;  // how fast oncoming traffic may come on
constexpr float kSteerLag = 0.15f;      // seconds before a steering press moves the bike much
constexpr float kCarLength = 5.0f;      // how far a thing seen may reach on beyond its face
constexpr float kBeside = 2.0f;         // seen this little ahead: alongside the bike
constexpr float kNear = 9.0f;           // seen this little ahead to the side: alongside soon
constexpr float kEscape = 3.0f;         // sideways slide off something pinning the bike
constexpr double kEscapeTime = 1.0;     // seconds the slide is kept up
constexpr float kPinnedSpeed = 15.0f;   // the speedometer's reading from which a stall means pinned
constexpr float kUnseen = 1.0e6f;
constexpr double kSearchPeriod = 0.5;   // real seconds between looks for missing buttons
constexpr double kNever = 1e300;
constexpr float kBoostFrom = 0.5f;      // booster charge from which a clear road is worth a boost
// A ramp is worth going a long way for in a stunts mission: its jump is the objective.
constexpr float kRampWorth = 40.0f;
constexpr float kRampHalf = 0.8f;   // a line this near where a ramp was seen runs up its deck
constexpr float kRampReach = 14.0f;  // beyond the ramp's foot the bike flies over its truck
constexpr float kAirborne = 1.5f;    // the bike's height above which it is in a jump

bool stuntsMission() {
  const UIcontrol* hud = UIcontrol::Obj.get();
  return Menupage::Missionmode && hud && hud->Missiontype == 4;
}

bool isRamp(const Autopilot::Sighting& s) { return s.worth >= kRampWorth; }

float worthOf(const engine::GameObject& o) {
  if (o.compareTag("Ramp")) return stuntsMission() ? kRampWorth : 0.0f;
  if (o.compareTag("Booster")) return 12.0f;
  if (o.compareTag("Magnet")) return 10.0f;
  if (o.compareTag("Coin")) return 8.0f;
  return 0.0f;
}

// Solid things a rider rides over or on, never into.
bool passable(const engine::GameObject& o) {
  return o.compareTag("Base") || o.compareTag("Ramp") || o.compareTag("Player");
}

// How long the rider trusts a look at what covers a button, unless something was shown or
// hidden meanwhile: about a finger's reaction time. Working out what is drawn over a button
// lays the screen out, and the rider asks about several buttons each frame.
constexpr double kGlancePeriod = 0.1;

}  // namespace

bool Autopilot::showing(const engine::Ref<engine::Button>& button, double now) {
  if (!button || !button->usable()) return false;
  engine::World& w = world();
  const std::uint64_t structure = w.layoutVersion();
  std::erase_if(glances_, [](const Glance& g) { return !g.button; });
  auto it = std::find_if(glances_.begin(), glances_.end(), [&](const Glance& g) { return g.button.get() == button.get(); });
  if (it == glances_.end()) it = glances_.insert(glances_.end(), Glance{button, false, 0, -1.0});
  if (it->structure != structure || now >= it->until || now < it->until - kGlancePeriod)
    *it = Glance{button, app::touchable(w, *button), structure, now + kGlancePeriod};
  return it->touchable;
}

void Autopilot::onFrame() {
  engine::World& w = world();
  const double now = w.clock().unscaledTime();
  Gamecontrol* bike = Gamecontrol::Obj.get();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::of(w);
  engine::Rigidbody* body = bike ? bike->gameObject().getComponent<engine::Rigidbody>() : nullptr;
  if (!body || !physics || w.clock().timeScale() <= 0.0f) return letGo();
  findButtons(now);
  // A standing bike (stopped after a crash, at the results) or hidden controls: hands off.
  if (body->isKinematic() || !showing(pedals_[Throttle].button, now) || pageShowing(now)) return letGo();

  const engine::Vec3 at = bike->transform().position();
  const float speed = std::max(body->velocity().z, 0.0f);
  const double t = w.clock().time();
  if (!tracking_) {
    tracking_ = true;
    sampleTime_ = t;
    sampleX_ = at.x;
    lateralSpeed_ = 0.0f;
    closeAhead_ = kUnseen;
    closing_ = speed;
    target_ = at.x;
  }

  look(*physics, at);
  planPaths(at.x, speed);
  // Pinned nose to nose against something a ray from inside the bike cannot see: the bike
  // stands or goes backwards while the speedometer says it rides. That line is blocked.
  // That line is blocked whatever the rays say: slide off towards the middle of the road.
  // The slide is held for a while: half out, the bike may no longer look pinned.
  const float rolling = body->velocity().z;
  const bool pinned = rolling < -0.5f || (bike->speed >= kPinnedSpeed && rolling < 0.5f * bike->speed);
  if (pinned && t >= escapeUntil_) {
    escapeUntil_ = t + kEscapeTime;
    escapeTo_ = std::clamp(at.x + (at.x <= 0.0f ? kEscape : -kEscape), -kBikeLimit, kBikeLimit);
  }
  target_ = t < escapeUntil_ ? escapeTo_ : chooseLine(at.x);
  const float path = pathLength(target_);
  if (const float dt = static_cast<float>(t - sampleTime_); dt >= kSample) {
    lateralSpeed_ = (at.x - sampleX_) / dt;
    // How fast the first thing on the line comes nearer; a standing thing unless seen moving.
    const float drop = (closeAhead_ - path) / dt;
    const bool seen = path < kLookAhead && closeAhead_ < kLookAhead;
    closing_ = seen && drop >= 0.0f && drop <= speed + 40.0f ? drop : speed;
    sampleTime_ = t;
    sampleX_ = at.x;
    closeAhead_ = path;
  }
  const bool arrows = showing(left_.button, now) && showing(right_.button, now);
  steer(at.x, lateralSpeed_, arrows);

  const float stopping = closing_ * closing_ / (2.0f * kBrakeDecel) + kMargin;
  // At a crawl the bike can neither stop harder nor slide sideways (it only moves above its
  // slowest pace), so a boxed-in rider keeps rolling, as the speedometer shows, to get round.
  const bool crawling = bike->speed < kCrawl;
  const bool brake = path < std::min(stopping, kLookAhead) && !crawling;
  const float charge = boosterCharge();
  const bool settled = std::fabs(target_ - at.x) < kDeadband * 2.0f;
  if (charge <= 0.005f) boosting_ = false;
  if (!brake && settled && path >= kLookAhead && charge >= kBoostFrom) boosting_ = true;
  // No boost in a jump or towards a ramp: a faster take-off only flies longer over traffic
  // the rider cannot see.
  const bool rampAhead = std::any_of(goodies_.begin(), goodies_.end(), [](const Sighting& g) { return isRamp(g); });
  const bool boost = boosting_ && !brake && path >= 0.8f * kLookAhead && at.y < kAirborne && !rampAhead;
  setPedals({!brake, brake, boost});
}

namespace {

// The scene's button bound to `operation`, shown or not: the HUD builds every page up front,
// so one walk finds them and later looks only ask whether they show.
engine::Button* boundButton(const engine::World& world, const char* operation) {
  engine::Button* found = nullptr;
  world.forEachComponent<engine::Button>(
      [&](engine::Button& b) {
        if (!found && b.isBoundTo(operation, std::nullopt)) found = &b;
      },
      true);
  return found;
}

}  // namespace

void Autopilot::findButtons(double now) {
  Held* all[] = {&pedals_[Throttle], &pedals_[Brake], &pedals_[Booster], &left_, &right_};
  static constexpr const char* kOperations[] = {"Accelnow", "Deaccel", "BoosterClicked", "Leftmove", "Rightmove"};
  if (now < nextSearch_) return;
  bool missing = false;
  for (std::size_t i = 0; i < std::size(all); ++i) {
    if (!all[i]->button) all[i]->button = boundButton(world(), kOperations[i]);
    missing |= !all[i]->button;
  }
  nextSearch_ = missing ? now + kSearchPeriod : kNever;
}

bool Autopilot::pageShowing(double now) {
  // The continue offer's and the results page's own buttons.
  static constexpr const char* kPageOperations[] = {"watchvideobuttonclicked", "Nextbuttonclicked",
                                                    "watchvideoRewardclicked"};
  if (now >= nextPageSearch_) {
    pageButtons_.clear();
    for (const char* op : kPageOperations)
      if (engine::Button* b = boundButton(world(), op)) pageButtons_.emplace_back(b);
    nextPageSearch_ = pageButtons_.size() == std::size(kPageOperations) ? kNever : now + kSearchPeriod;
  }
  return std::any_of(pageButtons_.begin(), pageButtons_.end(),
                     [this, now](const auto& b) { return showing(b, now); });
}

void Autopilot::letGo() {
  // The fingers come off the screen without lifting: nothing is pressed or released, so the
  // next ride frame presses afresh what the rider means to hold.
  for (Held& p : pedals_) p.down = false;
  steering_ = Steer::None;
  boosting_ = false;
  tracking_ = false;
  if (tilted_) {
    tiltDevice(world(), 0.0);
    tilted_ = false;
  }
}

std::vector<float> Autopilot::fanTargets(float depth, float nearer) {
  std::vector<float> targets;
  for (float x = -kRoadHalf; x <= kRoadHalf + 1e-3f; x += kFanStep) targets.push_back(x);
  // Far enough out that, from the bike at the far lane, the ray crosses the road at `nearer`.
  const float widest = (kRoadHalf + kBikeLimit) * depth / nearer - kBikeLimit;
  for (float x = kRoadHalf * kFanSpread; x < widest * kFanSpread; x *= kFanSpread) {
    targets.push_back(x);
    targets.push_back(-x);
  }
  return targets;
}

void Autopilot::look(engine::PhysicsWorld& physics, const engine::Vec3& bike) {
  if (fans_.empty())
    for (const Ring& ring : kRings) fans_.push_back(fanTargets(ring.depth, ring.nearer));
  railLeft_ = -kUnseen;
  railRight_ = kUnseen;
  const engine::Vec3 eye = bike + engine::Vec3(0.0f, kEyeHeight, 0.0f);
  ++looks_;
  rays_.clear();
  for (std::size_t r = 0; r < fans_.size(); ++r) {
    if (r > 0 && looks_ % 2 != r % 2) continue;  // the far rings take turns
    rings_[r].clear();
    for (const float x : fans_[r]) {
      // Aimed at the road's own height ahead, so that in a jump the rider looks down at it.
      const engine::Vec3 towards(x - bike.x, -bike.y, kRings[r].depth);
      const float length = glm::length(towards);
      rays_.push_back({r, towards / length, length});
    }
    if (r == 0) {
      rays_.push_back({r, {-1.0f, 0.0f, 0.0f}, kSideSight});
      rays_.push_back({r, {1.0f, 0.0f, 0.0f}, kSideSight});
    }
  }
  // One look at what lies around the whole fan; each ray then tests only that.
  engine::Vec3 lo = eye;
  engine::Vec3 hi = eye;
  for (const Ray& ray : rays_) {
    lo = glm::min(lo, eye + ray.direction * ray.length);
    hi = glm::max(hi, eye + ray.direction * ray.length);
  }
  const engine::Vec3 slack(0.1f);  // hops end a rounding past the fan
  nearby_.gather(physics, lo - slack, hi + slack, eye);
  for (const Ray& ray : rays_) {
    seen_ = &rings_[ray.ring];
    cast(eye, ray.direction, ray.length);
  }
  obstacles_.clear();
  goodies_.clear();
  for (const auto& ring : rings_)
    for (Sighting o : ring) {
      o.ahead = o.z - bike.z;
      (o.worth > 0.0f ? goodies_ : obstacles_).push_back(o);
    }
}

void Autopilot::cast(const engine::Vec3& origin, const engine::Vec3& direction, float length) {
  engine::Vec3 from = origin;
  float left = length;
  const engine::Collider* passed = nullptr;
  for (int hop = 0; hop < kHops && left > 0.0f; ++hop) {
    const auto hit = passed ? nearby_.raycastPast(*passed, from, direction, left) : nearby_.raycast(from, direction, left);
    if (!hit || !hit->gameObject) return;
    const engine::GameObject& o = *hit->gameObject;
    if (o.layer() == kEdgeLayer) {
      if (hit->point.x < origin.x) railLeft_ = std::max(railLeft_, hit->point.x);
      else railRight_ = std::min(railRight_, hit->point.x);
      return;
    }
    const Sighting seen{hit->point.x, hit->point.z, 0.0f, worthOf(o)};
    const bool trigger = hit->collider && hit->collider->isTrigger();
    if (o.layer() == kTrafficLayer || o.compareTag("AI") || (!trigger && seen.worth == 0.0f && !passable(o))) {
      seen_->push_back(seen);
      return;
    }
    if (seen.worth > 0.0f) seen_->push_back(seen);
    // Look past it: a ray never reports the collider it starts in.
    passed = hit->collider;
    from = hit->point + direction * kHopStep;
    left -= hit->distance + kHopStep;
  }
}

void Autopilot::planPaths(float x, float speed) {
  planX_ = x;
  // Traffic may come on at its own speed, so the road is taken to close faster than the bike
  // rides: how far across the bike gets by the time it has ridden s further.
  const float closing = speed + kTrafficSpeed;
  auto reach = [&](float s) { return std::max(0.0f, s / closing - kSteerLag) * kLateralSpeed; };
  ramps_.clear();
  for (const Sighting& g : goodies_)
    if (isRamp(g)) ramps_.push_back({g.x, g.ahead, reach(g.ahead)});
  blockers_.clear();
  for (const Sighting& o : obstacles_) {
    if (o.ahead < -kCarLength) continue;
    const float at = std::max(o.ahead, 0.0f);
    if (!(at < kLookAhead)) continue;  // never nearer than the open road
    Block block = Block::Ahead;
    if (o.ahead < kBeside && std::fabs(o.x - x) < kClearance) block = Block::OnNose;
    else if (o.ahead < kBeside || (o.ahead < kNear && std::fabs(o.x - x) >= kClearance)) block = Block::Alongside;
    blockers_.push_back({at, o.x, block, reach(o.ahead), reach(o.ahead + kCarLength), o.ahead});
  }
  // Nearest first: the first that blocks a line is where its path ends.
  std::sort(blockers_.begin(), blockers_.end(), [](const Blocker& a, const Blocker& b) { return a.at < b.at; });
}

float Autopilot::pathLength(float c) const {
  const float x = planX_;
  auto across = [&](float reach) { return x + std::clamp(c - x, -reach, reach); };
  // The truck under a ramp the line runs up is flown over, not ridden into.
  auto flownOver = [&](const Blocker& o) {
    return std::any_of(ramps_.begin(), ramps_.end(), [&](const Ramp& g) {
      return o.ahead > g.ahead && o.ahead < g.ahead + kRampReach && std::fabs(o.x - g.x) < kRampHalf + kClearance &&
             std::fabs(across(g.reach) - g.x) < kRampHalf;
    });
  };
  for (const Blocker& o : blockers_) {
    float lo = c, hi = c;  // right on the bike's nose: only a line that stays in front of it is blocked
    if (o.block == Block::Alongside) {
      // Alongside, or about to be: no way across it. The bike starts sliding sooner than the
      // steering lag lets the sweep below allow, and a slowing bike stays beside it longer.
      lo = std::min(x, c);
      hi = std::max(x, c);
    } else if (o.block == Block::Ahead) {
      // Ahead: the bike sweeps across while it rides past the length of the thing.
      const float face = across(o.reachFace);
      const float tail = across(o.reachTail);
      lo = std::min(face, tail);
      hi = std::max(face, tail);
    }
    if (o.x > lo - kClearance && o.x < hi + kClearance && !flownOver(o)) return o.at;
  }
  return kLookAhead;
}

float Autopilot::chooseLine(float x) {
  float lo = std::max(-kBikeLimit, railLeft_ + kRailMargin);
  float hi = std::min(kBikeLimit, railRight_ - kRailMargin);
  if (lo > hi) lo = hi = 0.5f * (lo + hi);
  auto score = [&](float c) {
    const float path = pathLength(c);
    float bonus = 0.0f;
    for (const Sighting& g : goodies_)
      if (std::fabs(g.x - c) < kLineStep && g.ahead > 2.0f && g.ahead + kMargin < path) bonus = std::max(bonus, g.worth);
    return path + bonus - kShiftCost * std::fabs(c - x);
  };
  const float current = std::clamp(target_, lo, hi);
  float best = current;
  float bestScore = score(current) + kStickiness;
  for (float c = lo; c <= hi + 1e-3f; c += kLineStep) {
    const float s = score(c);
    if (s > bestScore) {
      best = c;
      bestScore = s;
    }
  }
  return best;
}

void Autopilot::steer(float x, float lateralSpeed, bool arrows) {
  const float error = target_ - x;
  if (!arrows) {
    setSteer(Steer::None);
    const float steering = std::fabs(error) < kDeadband * 0.5f ? 0.0f : std::clamp(error * kTiltGain, -1.0f, 1.0f);
    if (steering != 0.0f || tilted_) tiltDevice(world(), steering * kTiltPerSteer);
    tilted_ = steering != 0.0f;
    return;
  }
  if (tilted_) {
    tiltDevice(world(), 0.0);
    tilted_ = false;
  }
  // Let go once the drift that is left carries the bike onto the line.
  const float drift = lateralSpeed * lateralSpeed / (2.0f * kLateralBrake);
  Steer want = Steer::None;
  if (error > kDeadband && !(lateralSpeed > 0.0f && drift >= error)) want = Steer::Right;
  if (error < -kDeadband && !(lateralSpeed < 0.0f && drift >= -error)) want = Steer::Left;
  setSteer(want);
}

void Autopilot::setSteer(Steer want) {
  if (want == steering_) return;
  // Either arrow's release lets go of both leans; the other arrow is pressed afresh.
  Held& was = steering_ == Steer::Left ? left_ : right_;
  if (steering_ != Steer::None && was.button) was.button->release();
  Held& now = want == Steer::Left ? left_ : right_;
  if (want != Steer::None && now.button) now.button->press();
  steering_ = want;
}

void Autopilot::setPedals(const std::array<bool, kPedals>& want) {
  // Letting go of any pedal clears all three flags, so the ones kept are pressed again.
  bool released = false;
  for (std::size_t i = 0; i < pedals_.size(); ++i) {
    Held& p = pedals_[i];
    if (p.down && !want[i]) {
      if (p.button) p.button->release();
      p.down = false;
      released = true;
    }
  }
  for (std::size_t i = 0; i < pedals_.size(); ++i) {
    Held& p = pedals_[i];
    if (want[i] && (!p.down || released) && showing(p.button, world().clock().unscaledTime())) {
      p.button->press();
      p.down = true;
    }
  }
}

float Autopilot::boosterCharge() const {
  const UIcontrol* hud = UIcontrol::Obj.get();
  const engine::Image* bar = hud ? hud->Boosterfillimg.get() : nullptr;
  return bar && bar->gameObject().activeInHierarchy() ? bar->fillAmount() : 0.0f;
}

}  // namespace app
