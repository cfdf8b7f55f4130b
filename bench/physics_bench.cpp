// One physics step of a busy ride: 60 dynamic boxes on a ground box, each given its velocity
// every step (and put back when it runs off the far end, as pooled traffic is), each casting
// one forward probe ray per step. Time per iteration is the time per step.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vec3;

constexpr int kBodies = 60;
constexpr float kStep = 0.02f;
constexpr float kRoadLength = 400.0f;

class Traffic : public engine::Component {
 public:
  Traffic(engine::PhysicsWorld& physics, float speed) : physics_(physics), speed_(speed) {}
  int hits = 0;

 protected:
  void onStart() override { body_ = gameObject().getComponent<engine::Rigidbody>(); }
  void onPhysicsStep() override {
    Vec3 p = transform().position();
    if (p.z > kRoadLength * 0.5f - 10.0f) transform().setPosition(Vec3(p.x, p.y, -kRoadLength * 0.5f + 10.0f));
    body_->setVelocity(Vec3(0.0f, body_->velocity().y, speed_));
    if (physics_.raycast(p + Vec3(0, 0, 1.2f), engine::kForward, 30.0f)) ++hits;
  }

 private:
  engine::PhysicsWorld& physics_;
  engine::Rigidbody* body_ = nullptr;
  float speed_;
};

void physicsStep(benchmark::State& state) {
  engine::World world;
  engine::PhysicsWorld& physics = world.addSubsystem<engine::PhysicsWorld>();
  world.clock().setPhysicsStep(kStep);
  engine::GameObject& ground = world.createObject("Base");
  ground.transform().setPosition(Vec3(0, -0.5f, 0));
  ground.addComponent<engine::Collider>().setBox(Vec3(60, 1, kRoadLength));
  for (int i = 0; i < kBodies; ++i) {
    engine::GameObject& car = world.createObject("Vehicle");
    car.transform().setPosition(Vec3(-15.0f + 3.0f * static_cast<float>(i % 10), 0.75f,
                                     -150.0f + 20.0f * static_cast<float>(i / 10)));
    car.addComponent<engine::Collider>().setBox(Vec3(1.8f, 1.5f, 4.0f));
    engine::Rigidbody& body = car.addComponent<engine::Rigidbody>();
    body.setMass(1000);
    body.setConstraints(engine::kFreezeRotation);
    car.addComponent<Traffic>(physics, 10.0f + static_cast<float>(i % 10));
  }
  for (int i = 0; i < 50; ++i) world.tick(kStep);  // settle on the ground
  for (auto _ : state) world.tick(kStep);
  state.counters["bodies"] = kBodies;
  state.counters["rays_per_step"] = kBodies;
  state.counters["touching_pairs"] = static_cast<double>(physics.touchingPairCount());
}
BENCHMARK(physicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
