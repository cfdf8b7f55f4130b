#pragma once

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/core/WallClock.h"
#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/TestWorld.h"

namespace testing_support {

// One phone over several launches: the data folder (the store and the services' files) stays,
// each launch is a fresh headless world, and the wall clock is moved to the hour of the launch,
// counted from the first one.
class Phone {
 public:
  ~Phone() {
    close();
    engine::WallClock::setShift(std::chrono::seconds(0));
  }

  // Closes the running world, if any, and opens a new one at `hour`.
  TestWorld& launch(double hour) {
    close();
    setHour(hour);
    world_ = std::make_unique<TestWorld>();
    world_->setPrefs(engine::Prefs::open(dir_.path()));
    return *world_;
  }
  // Moves the clock while the game runs.
  void setHour(double hour) {
    engine::WallClock::setShift(std::chrono::seconds(static_cast<long long>(std::llround(hour * 3600.0))) + base_);
  }
  void close() { world_.reset(); }

  TestWorld& world() { return *world_; }
  const TempDir& dir() const { return dir_; }
  // The wall clock's "now" at `hour` of this phone's life.
  engine::WallClock::TimePoint at(double hour) const {
    return start_ + std::chrono::seconds(static_cast<long long>(std::llround(hour * 3600.0)));
  }

 private:
  TempDir dir_;
  std::unique_ptr<TestWorld> world_;
  std::chrono::seconds base_ = engine::WallClock::shift();
  engine::WallClock::TimePoint start_ = engine::WallClock::now();
};

}  // namespace testing_support
