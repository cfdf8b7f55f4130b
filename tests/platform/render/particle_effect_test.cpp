/*
 * Runs particle effects inside a test world and checks how they emit, stop, replay, fade and are
 * batched for drawing. Apart from direct calls to emit(), the effects advance only as the world's
 * time is stepped.
 */
#include "platform/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include "platform/render/ParticleBatcher.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

class ParticleEffectTest : public testing::Test {
 protected:
  ParticleEffect& make(ParticleEffect::Preset preset) {
    GameObject& o = world.createObject("Effect");
    // Placed before the effect is added, because an effect plays as soon as it is enabled.
    o.transform().setPosition({0, 0, 100});
    return o.addComponent<ParticleEffect>(preset);
  }
  testing_support::TestWorld world;
};

TEST_F(ParticleEffectTest, EmitsAtItsRateInGameTime) {
  ParticleEffect& e = make(ParticleEffect::Preset::Sparkle);
  e.emissionRate = 30;
  e.lifetime = 10;  // nothing dies within the test
  ASSERT_TRUE(e.isEmitting()) << "plays when enabled";
  world.seconds(1.0);
  // 30 a second for one second, give or take one for the fraction left over at a frame's end.
  EXPECT_NEAR(static_cast<int>(e.particles().size()), 30, 1);
  world.clock().setTimeScale(0);
  const auto before = e.particles().front();
  world.seconds(1.0);
  EXPECT_NEAR(static_cast<int>(e.particles().size()), 30, 1) << "frozen at time scale 0";
  EXPECT_EQ(e.particles().front().age, before.age);
}

TEST_F(ParticleEffectTest, StopLetsTheLivingFadeOutAndEmissionRateCanBeSet) {
  ParticleEffect& e = make(ParticleEffect::Preset::Flame);
  world.seconds(0.5);
  EXPECT_FALSE(e.particles().empty());
  e.stop();
  EXPECT_FALSE(e.isEmitting());
  // Waits longer than the nominal lifetime, so that even particles born just before the stop are
  // gone.
  world.seconds(e.lifetime * 1.3f);
  EXPECT_TRUE(e.particles().empty());
  e.play();
  e.emissionRate = 0;  // the bike lerps the rate to 0 rather than stopping
  world.seconds(0.5);
  EXPECT_TRUE(e.particles().empty());
}

TEST_F(ParticleEffectTest, SwitchingTheObjectOffAndOnReplaysIt) {
  ParticleEffect& e = make(ParticleEffect::Preset::Sparkle);
  world.seconds(0.3);
  // Stopped first, so that emitting again can only come from switching the object back on.
  e.stop();
  e.gameObject().setActive(false);
  e.gameObject().setActive(true);
  EXPECT_TRUE(e.isEmitting());
  EXPECT_TRUE(e.particles().empty()) << "a replay starts afresh";
}

// Two worlds share a seed and run equally long, but only one holds an effect. If the effect took
// even one number from its world's generator, the draws compared at the end would come from
// different places in the sequence.
TEST_F(ParticleEffectTest, FadesFromStartColourAndNeverDrawsOnTheWorldsRandom) {
  testing_support::TestWorld plain;
  plain.random().setSeed(7);
  world.random().setSeed(7);
  ParticleEffect& e = make(ParticleEffect::Preset::ShieldGlow);
  e.startColour = {1, 0, 0, 1};
  e.endColour = {0, 0, 1, 0};
  e.emit(1);
  EXPECT_EQ(e.colourOf(e.particles().front()), e.startColour);
  world.seconds(0.2);
  plain.seconds(0.2);
  const auto& p = e.particles().front();
  EXPECT_LT(e.colourOf(p).a, 1.0f);
  EXPECT_GT(e.colourOf(p).b, 0.0f);
  EXPECT_EQ(world.random().randInt(0, 1000000), plain.random().randInt(0, 1000000));
}

TEST_F(ParticleEffectTest, LocalEffectsFollowTheirObjectAndBatchByBendMaterial) {
  ParticleEffect& local = make(ParticleEffect::Preset::ShieldGlow);
  ParticleEffect& bentA = make(ParticleEffect::Preset::Sparkle);
  ParticleEffect& bentB = make(ParticleEffect::Preset::Sparkle);
  const auto road = std::make_shared<Material>("Road");
  bentA.bendMaterial = road;
  bentB.bendMaterial = road;
  for (ParticleEffect* e : {&local, &bentA, &bentB}) e->emit(3);
  local.gameObject().transform().setPosition({50, 0, 0});

  // The local effect sits between the two bent ones, so merging neighbours alone would give three
  // groups.
  std::vector<const ParticleEffect*> effects{&bentA, &local, &bentB};
  ParticleBatcher batcher;
  batcher.build(effects, kRight, kUp);
  // Three effects of three particles, each a quad of two triangles: 9 * 6 = 54 vertices.
  ASSERT_EQ(batcher.vertices().size(), 9u * 6u);
  ASSERT_EQ(batcher.groups().size(), 2u) << "one group per bend material";
  std::size_t total = 0;
  for (const auto& g : batcher.groups()) {
    total += g.count;
    if (g.bendSource == nullptr) {
      // The shield is drawn around where its object is now, not where it was born.
      for (std::size_t i = g.first; i < g.first + g.count; ++i)
        EXPECT_NEAR(batcher.vertices()[i].position.x, 50.0f, 2.5f);
    }
  }
  // Together the groups cover the whole vertex list, 36 bent and 18 local.
  EXPECT_EQ(total, batcher.vertices().size());
}

}  // namespace
}  // namespace engine
