/*
 * Plays a parsed script against the running World, with one advance() call before each frame. A
 * call carries out steps in order until one blocks, so several instant steps may share a frame,
 * while a blocked step is tried again on the next call; a failure, a quit or the end of the script
 * fixes the status for good. A log listener gathers lines for expect-log, and press, release,
 * click, key and tilt empty that list just before they act, so an expectation sees nothing older
 * than the latest action.
 */
#include "app/ScriptPlayer.h"

#include <optional>
#include <sstream>

#include "app/Fingers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// Keys without a part in menu navigation give nullopt and reach the game's input alone.
std::optional<engine::UiInput::NavKey> navKeyOf(engine::Key key) {
  using engine::Key;
  using Nav = engine::UiInput::NavKey;
  switch (key) {
    case Key::Tab: return Nav::Tab;
    case Key::LeftArrow: return Nav::Left;
    case Key::RightArrow: return Nav::Right;
    case Key::UpArrow: return Nav::Up;
    case Key::DownArrow: return Nav::Down;
    case Key::Return: return Nav::Return;
    case Key::Escape: return Nav::Escape;
    case Key::Backspace: return Nav::Backspace;
    default: return std::nullopt;
  }
}

// Stream formatting drops trailing zeros, so messages say 5 or 2.5 rather than 5.000000.
std::string secondsText(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

}  // namespace

ScriptPlayer::ScriptPlayer(PlayScript script, engine::World& world)
    : script_(std::move(script)), world_(world) {
  // The listener holds this pointer, so the player must stay at one address until its destructor
  // removes it.
  listener_ = engine::Log::instance().addListener(
      [this](engine::Log::Level, std::string_view line) { lines_.emplace_back(line); });
}

ScriptPlayer::~ScriptPlayer() { engine::Log::instance().removeListener(listener_); }

ScriptPlayer::Status ScriptPlayer::advance() {
  if (status_ != Status::Running) return status_;
  // Read once, so all steps played in this call share one time, and a wait that follows another
  // starts from the moment the first was found to be over.
  const double now = world_.clock().unscaledTime();
  while (next_ < script_.steps.size()) {
    const Step& step = script_.steps[next_];
    const Outcome outcome = run(step, now);
    if (outcome == Outcome::Blocked) return status_;
    if (outcome == Outcome::Failed) return status_ = Status::Failed;
    if (outcome == Outcome::Quit) return status_ = Status::Quit;
    ++next_;
    stepStarted_ = false;
  }
  return status_ = Status::Finished;
}

// Only records the message; the caller must still return Outcome::Failed.
bool ScriptPlayer::fail(const Step& step, const std::string& why) {
  failure_ = "line " + std::to_string(step.line) + ": " + why;
  return false;
}

std::string ScriptPlayer::coveredBy(const Target& target) const {
  const std::string popUp = coveringPopUp(world_, target);
  return popUp.empty() ? "" : " (covered by " + popUp + ")";
}

ScriptPlayer::Outcome ScriptPlayer::run(const Step& step, double now) {
  // True only on a step's first try. Timed steps fix their deadline then, so retries do not push
  // it back: a wait of 2 s begun at 3.0 ends at 5.0.
  const bool first = !stepStarted_;
  stepStarted_ = true;
  switch (step.kind) {
    case StepKind::At:
      // Measured on the run's clock, not from the previous step, so a time already past is done at
      // once.
      return now + 1e-9 >= step.seconds ? Outcome::Done : Outcome::Blocked;
    case StepKind::Wait:
      if (first) deadline_ = now + step.seconds;
      return now + 1e-9 >= deadline_ ? Outcome::Done : Outcome::Blocked;
    case StepKind::Press:
    case StepKind::Release:
    case StepKind::Click: {
      engine::Button* button = findVisibleButton(world_, step.target);
      // A skipped step leaves the gathered log lines as they were.
      if (!button && step.ifShown) return Outcome::Done;  // e.g. a pause when the ride has already ended
      if (!button) {
        std::string shown;
        for (const std::string& line : visibleTargets(world_)) shown += "\n  " + line;
        fail(step, "no visible button " + step.target.describe() + coveredBy(step.target) + "; showing now:" +
                       (shown.empty() ? " none" : shown));
        return Outcome::Failed;
      }
      lines_.clear();  // before acting: what the button logs counts for what follows
      if (step.kind == StepKind::Press) button->press();
      if (step.kind == StepKind::Release) button->release();
      if (step.kind == StepKind::Click) button->click();
      return Outcome::Done;
    }
    case StepKind::Key:
      lines_.clear();
      if (auto key = engine::keyFromName(step.key)) {
        world_.input().setKey(*key, step.down);
        // As the window does with a real key: the menus' navigation hears it too.
        if (auto nav = navKeyOf(*key); nav && step.down) engine::UiSystem::of(world_).input().navKey(*nav);
      }
      return Outcome::Done;
    case StepKind::Tilt:
      lines_.clear();
      tiltDevice(world_, step.tiltX);
      return Outcome::Done;
    case StepKind::ExpectLog: {
      if (first) deadline_ = now + step.seconds;
      for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].find(step.text) != std::string::npos) {
          // Uses up the match and all lines before it: a match at index 2 removes three. Two equal
          // expectations therefore need two matching lines, in script order.
          lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
          return Outcome::Done;
        }
      }
      // Checked after the search, so a line that arrives just as time runs out still counts, and a
      // limit of 0 s gets one look.
      if (now + 1e-9 < deadline_) return Outcome::Blocked;
      fail(step, "no log line containing \"" + step.text + "\" within " + secondsText(step.seconds) + " s");
      return Outcome::Failed;
    }
    case StepKind::WaitFor:
      if (first) deadline_ = now + step.seconds;
      // Only looks for the button and does not touch it or the gathered lines.
      if (findVisibleButton(world_, step.target)) return Outcome::Done;
      if (now + 1e-9 < deadline_) return Outcome::Blocked;
      fail(step, "no visible button " + step.target.describe() + coveredBy(step.target) + " within " +
                     secondsText(step.seconds) + " s");
      return Outcome::Failed;
    case StepKind::Quit:
      return Outcome::Quit;
  }
  return Outcome::Done;
}

}  // namespace app
