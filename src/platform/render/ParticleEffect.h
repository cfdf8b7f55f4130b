#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace engine {

// A small CPU particle system drawn as additive, camera-facing squares. It simulates in game
// time in onFrame, so a time scale of 0 freezes it. Particles are born at `emissionRate` per
// second while emitting; stopping lets the living ones fade out. Enabling the object again
// plays it from scratch when `playOnEnable` is set (a coin's sparkle is replayed by switching
// its object off and on). It draws from its own generator, never the world's, so effects
// cannot change the game's seeded draws. In a world nothing draws it holds no particles.
class ParticleEffect : public Component {
 public:
  enum class Preset { Sparkle, Flame, ShieldGlow };

  struct Particle {
    Vec3 position;  // world space, or the object's space when !worldSpace
    Vec3 velocity;
    float age;
    float life;
  };

  // --- settings (a preset fills them; change freely afterwards) ---
  float emissionRate = 20.0f;  // particles per second
  Vec4 startColour{1.0f};      // colour at birth, alpha included
  Vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
  float startSize = 0.3f;      // world units
  float endSize = 0.1f;
  float lifetime = 1.0f;       // seconds
  float startSpeed = 2.0f;
  Vec3 direction{0.0f, 1.0f, 0.0f};  // local axis of the emission cone
  float spreadDegrees = 180.0f;      // half angle of the cone; 180 is every way
  float spawnRadius = 0.0f;          // born on a sphere of this radius around the object
  Vec3 gravity{0.0f};                // acceleration, world units per second squared
  bool worldSpace = true;            // false: particles ride with the object
  bool playOnEnable = true;
  std::size_t maxParticles = 256;
  // The particles follow this material's world bend ("_QOffset"); share a road material so a
  // far effect sits on the curved road. None: drawn unbent.
  std::shared_ptr<Material> bendMaterial;

  explicit ParticleEffect(Preset preset = Preset::Sparkle);
  void applyPreset(Preset preset);

  void play();   // starts emitting, clearing what is left of a previous play
  void stop();   // stops emitting; living particles finish their lives
  void clear();  // removes every particle at once
  bool isEmitting() const { return emitting_; }
  // Bursts `count` particles at once (if room), emitting or not.
  void emit(int count);

  // Advances by `dt` game seconds; onFrame calls it with the frame's game time.
  void simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  Vec4 colourOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  std::string_view typeName() const override { return "ParticleEffect"; }

 protected:
  void onEnable() override;
  void onFrame() override;

 private:
  float nextUnit();  // uniform in [0, 1)
  Vec3 randomDirection();
  void spawnOne();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float pending_ = 0.0f;  // fraction of a particle carried over between frames
  std::uint32_t seed_;
};

}  // namespace engine
