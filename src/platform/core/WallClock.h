#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Calendar time, as the phone's clock would tell it: reminders and the dates of unlocks use it,
// never the game clock. A shift (the --shift-clock flag, or tests) moves "now" ahead so that
// launches days apart can be played in seconds; it holds for the whole process.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint now();
  static std::chrono::seconds shift();
  static void setShift(std::chrono::seconds shift);

  // Whole seconds since 1970-01-01 UTC, and back.
  static long long toUnix(TimePoint t);
  static TimePoint fromUnix(long long seconds);
};

// The text forms of dates the game writes and reads. All are in UTC unless said otherwise
// and never depend on the machine's locale.
namespace DateText {

// "Friday, 25 December 2026 05:44:43": the full universal form with English names.
std::string universalFull(WallClock::TimePoint t);
// Strict reverse of universalFull: names, ranges and the weekday must all agree.
std::optional<WallClock::TimePoint> parseUniversalFull(std::string_view text);

// "2026-12-25T05:44:43Z": the one form stored values are written in and read back from.
std::string roundTrip(WallClock::TimePoint t);
std::optional<WallClock::TimePoint> parseRoundTrip(std::string_view text);

// Local time for log lines: "2026-12-25 06:44:43".
std::string localForLog(WallClock::TimePoint t);
// A span for log lines: "[-][d.]hh:mm:ss".
std::string span(std::chrono::seconds s);
// "25 Dec 2026", local date, for screens.
std::string shortDate(WallClock::TimePoint t);

}  // namespace DateText

}  // namespace engine
