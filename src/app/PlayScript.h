#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What press/release/click act on: a menu operation, e.g. "Onewayclicked(1)", or a named
// on-screen object, e.g. "#Play button".
struct Target {
  std::string operation;        // empty when naming an object
  std::optional<int> argument;  // operations only
  std::string object;           // without the '#'; empty when naming an operation

  bool isObject() const { return !object.empty(); }
  // Renders it back the way a script writes it.
  std::string describe() const;

  bool operator==(const Target&) const = default;
};

enum class StepKind { At, Wait, Press, Release, Click, Key, Tilt, ExpectLog, WaitFor, Quit };

// The word a script uses for the step ("expect-log" for ExpectLog).
std::string_view stepKindName(StepKind kind);

// One line of a script. Only the fields of its kind are set; the rest keep their defaults.
struct Step {
  StepKind kind = StepKind::Quit;
  int line = 0;        // 1-based, counting blank and comment lines
  std::string source;  // the line as written, for failure reports

  double seconds = 0;  // at, wait, expect-log, wait-for (unscaled run seconds)
  Target target;       // press, release, click, wait-for
  bool ifShown = false;  // press, release, click: skipped, not failed, when no button can be touched
  std::string key;     // key: canonical spelling, e.g. "LeftArrow"
  bool down = false;   // key
  double tiltX = 0;    // tilt: device acceleration x in g
  std::string text;    // expect-log: quotes already stripped

  bool operator==(const Step&) const = default;
};

struct PlayScript {
  std::vector<Step> steps;
};

// Either the script or the first error, as "line N: ..." (prefixed by the file for loads).
struct PlayScriptResult {
  std::optional<PlayScript> script;
  std::string error;

  bool ok() const { return script.has_value(); }
};

// A leading UTF-8 byte-order mark is skipped.
PlayScriptResult parsePlayScript(std::string_view text);
// Files larger than kMaxScriptBytes are refused without reading them whole.
inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
PlayScriptResult loadPlayScript(const std::string& path);

// The key names a script may use, in their canonical spelling.
std::span<const std::string_view> playScriptKeyNames();

}  // namespace app
