/*
 * Simulates a burst or stream of short-lived particles on the CPU. Each frame simulate() moves and
 * ages the living, drops the expired, then turns the emission rate into whole births through
 * emit() and spawnOne(). Random draws come from one private state, seed_, so the sequence depends
 * on the order of calls. Colour and size are worked out on demand from a particle's age, not
 * stored.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// Advanced by a fixed step for each new effect, so effects created one after another do not share
// a random sequence.
std::uint32_t gNextSeed = 0x9e3779b9u;
}

ParticleEffect::ParticleEffect(Preset preset) : seed_(gNextSeed += 0x6d2b79f5u) { applyPreset(preset); }

void ParticleEffect::applyPreset(Preset preset) {
  switch (preset) {
    case Preset::Sparkle:  // coin pick-up: a golden puff that falls a little
      emissionRate = 40.0f;
      startColour = {1.0f, 0.85f, 0.3f, 1.0f};
      endColour = {1.0f, 0.6f, 0.1f, 0.0f};
      startSize = 0.35f;
      endSize = 0.05f;
      lifetime = 0.6f;
      startSpeed = 3.0f;
      direction = kUp;
      spreadDegrees = 180.0f;
      spawnRadius = 0.2f;
      gravity = {0.0f, -3.0f, 0.0f};
      worldSpace = true;
      break;
    case Preset::Flame:  // booster exhaust: a short hot jet out of the back
      emissionRate = 50.0f;
      startColour = {1.0f, 0.75f, 0.25f, 1.0f};
      endColour = {0.9f, 0.15f, 0.05f, 0.0f};
      startSize = 0.45f;
      endSize = 0.1f;
      lifetime = 0.3f;
      startSpeed = 6.0f;
      direction = -kForward;
      spreadDegrees = 12.0f;
      spawnRadius = 0.0f;
      gravity = Vec3(0.0f);
      worldSpace = false;
      break;
    case Preset::ShieldGlow:  // protection after a resume: a soft shell around the bike
      emissionRate = 30.0f;
      startColour = {0.3f, 0.8f, 1.0f, 0.5f};
      endColour = {0.2f, 0.5f, 1.0f, 0.0f};
      startSize = 0.9f;
      endSize = 1.2f;
      lifetime = 0.8f;
      startSpeed = 0.3f;
      direction = kUp;
      spreadDegrees = 180.0f;
      spawnRadius = 1.2f;
      gravity = Vec3(0.0f);
      worldSpace = false;
      break;
  }
}

void ParticleEffect::play() {
  // Also drops the carried fraction in pending_, so every play starts its emission count from
  // zero.
  clear();
  particles_.reserve(maxParticles);
  emitting_ = true;
}

void ParticleEffect::stop() { emitting_ = false; }

void ParticleEffect::clear() {
  particles_.clear();
  pending_ = 0.0f;
}

void ParticleEffect::onEnable() {
  if (playOnEnable) play();
}

void ParticleEffect::onFrame() {
  // Particles are only ever seen: a world nothing draws keeps none, and emits again once drawn.
  if (!world().drawn()) {
    // emitting_ and pending_ are left alone, which is why emission carries on once the world is
    // drawn again.
    particles_.clear();
    return;
  }
  simulate(world().clock().deltaTime());
}

void ParticleEffect::emit(int count) {
  for (int i = 0; i < count && particles_.size() < maxParticles; ++i) spawnOne();
}

void ParticleEffect::simulate(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts in the first step: at -3 and dt
    // 0.1, velocity falls by 0.3 and position by 0.03.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before births, so their room under maxParticles is free in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  pending_ += emissionRate * dt;
  // At 50 per second and dt 0.03, 1.5 are due: one is born and 0.5 carries over. Births refused
  // for lack of room are not carried.
  const int due = static_cast<int>(pending_);
  pending_ -= static_cast<float>(due);
  emit(due);
}

Vec4 ParticleEffect::colourOf(const Particle& p) const {
  return glm::mix(startColour, endColour, std::clamp(p.age / p.life, 0.0f, 1.0f));
}

float ParticleEffect::sizeOf(const Particle& p) const {
  return startSize + (endSize - startSize) * std::clamp(p.age / p.life, 0.0f, 1.0f);
}

float ParticleEffect::nextUnit() {
  // xorshift32: tiny, and independent of the world's generator.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
  // rounds up to 1.
  return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

Vec3 ParticleEffect::randomDirection() {
  // Uniform over the cap of the cone around `direction`.
  const float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
  // A uniform cosine gives equal areas of the sphere equal chances; a uniform angle would crowd
  // the axis.
  const float cosT = 1.0f - nextUnit() * (1.0f - cosMax);
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = nextUnit() * 2.0f * std::numbers::pi_v<float>;
  const Vec3 axis = glm::length(direction) > 0.0f ? glm::normalize(direction) : kUp;
  const Vec3 side = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, kUp)) : kRight;
  const Vec3 other = glm::cross(axis, side);
  return axis * cosT + (side * std::cos(phi) + other * std::sin(phi)) * sinT;
}

void ParticleEffect::spawnOne() {
  Vec3 dir = randomDirection();
  Vec3 position = spawnRadius > 0.0f ? randomDirection() * spawnRadius : Vec3(0.0f);
  if (worldSpace) {
    const Transform& t = transform();
    // Direction is only rotated, so the object's scale does not alter the speed.
    dir = t.rotation() * dir;
    position = t.transformPoint(position);
  }
  const float life = lifetime * (0.75f + 0.5f * nextUnit());
  // A lifetime of 0.6 gives 0.45 to 0.75; the floor keeps age / life from dividing by zero.
  particles_.push_back(Particle{position, dir * startSpeed, 0.0f, std::max(life, 1e-3f)});
}

}  // namespace engine
