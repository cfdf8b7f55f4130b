/*
 * Lets a test advance a world by explicit ticks and see which callbacks its components receive.
 * frames and seconds drive the ticks, and Probe writes its events to a journal that several probes
 * can share, so their relative order shows.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace testing_support {

// A headless world with a fixed frame time, stepped by hand.
class TestWorld : public engine::World {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) tick(dt);
  }
  // Runs frames until `seconds` of unscaled time have passed.
  void seconds(double s, double dt = kFrame) {
    // The tiny allowance absorbs rounding: sixty steps of 1/60 may sum to just under 1 and would
    // otherwise cost an extra frame.
    const double end = clock().unscaledTime() + s - 1e-9;
    while (clock().unscaledTime() < end) tick(dt);
  }
};

// Records lifecycle callbacks as "name:event" into a shared journal.
class Probe : public engine::Component {
 public:
  // The journal is held by reference and must outlive the probe, whose destroy event is written
  // too.
  Probe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  int frames = 0;
  int physicsSteps = 0;
  int pings = 0;

  void Ping() {
    ++pings;
    note("Ping");
  }
  void Pong() { note("Pong"); }

  const engine::Operations& operations() const override {
    static const engine::Operations ops{engine::op("Ping", &Probe::Ping), engine::op("Pong", &Probe::Pong)};
    return ops;
  }
  std::string_view typeName() const override { return "Probe"; }

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onPhysicsStep() override { ++physicsSteps; }
  void onFrame() override {
    ++frames;
    // Only the first frame is noted, which keeps the journal short; frames counts the rest.
    if (frames == 1) note("frame");
  }
  void onAfterFrame() override {
    if (frames == 1) note("afterframe");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* event) { journal_.push_back(name_ + ":" + event); }
  std::vector<std::string>& journal_;
  std::string name_;
};

}  // namespace testing_support
