#pragma once

#include <string>
#include <vector>

#include "app/PlayScript.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// Plays a script against a running world, between frames, the way a player would act:
// through visible buttons, keys and the device's tilt. Times are the world's unscaled
// seconds, so a script keeps going while the game is paused.
//
// expect-log looks at the lines logged since the previous action step began (or since the
// previous expectation was met), so an expectation may follow the press that causes it, even
// when the press logs at once.
class ScriptPlayer {
 public:
  enum class Status { Running, Finished, Quit, Failed };

  ScriptPlayer(PlayScript script, engine::World& world);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Runs every step that is due at the current unscaled time.
  Status advance();
  // "line N: ..." once the script has failed.
  const std::string& failure() const { return failure_; }

 private:
  enum class Outcome { Done, Blocked, Quit, Failed };
  Outcome run(const Step& step, double now);
  bool fail(const Step& step, const std::string& why);
  // " (covered by ...)" when a pop-up covers the button the target names, else empty.
  std::string coveredBy(const Target& target) const;

  PlayScript script_;
  engine::World& world_;
  std::size_t next_ = 0;
  bool stepStarted_ = false;
  double deadline_ = 0.0;
  std::vector<std::string> lines_;  // logged since the current expectation window opened
  int listener_ = 0;
  Status status_ = Status::Running;
  std::string failure_;
};

}  // namespace app
