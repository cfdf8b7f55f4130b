/*
 * Supplies a shiftable calendar clock and turns instants into text and back. Writing splits an
 * instant into calendar parts and prints them with fixed English names. Reading goes the other way
 * in two stages: scan() matches the text against a small pattern and collects the fields, then
 * fromFields() checks that they name a real moment. Failed parsing gives an empty optional.
 */
#include "platform/core/WallClock.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Shared by the whole process and added in now() alone; converting or printing a given instant
// ignores it.
std::chrono::seconds shift_{0};

// Ordered as tm_wday counts, from Sunday = 0. The entries are string literals, so data() is
// null-terminated and can go to %s.
constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
// Indexed by tm_mon, which starts at 0 for January.
constexpr std::array<std::string_view, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};

std::tm utcParts(WallClock::TimePoint t) {
  const std::time_t secs = static_cast<std::time_t>(WallClock::toUnix(t));
  std::tm parts{};
  gmtime_r(&secs, &parts);
  return parts;
}

std::tm localParts(WallClock::TimePoint t) {
  const std::time_t secs = static_cast<std::time_t>(WallClock::toUnix(t));
  std::tm parts{};
  localtime_r(&secs, &parts);
  return parts;
}

// "2026-12-25<between>05:44:43<after>".
std::string numeric(const std::tm& p, char between, const char* after) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d%c%02d:%02d:%02d%s", p.tm_year + 1900, p.tm_mon + 1, p.tm_mday, between,
                p.tm_hour, p.tm_min, p.tm_sec, after);
  return buf;
}

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> number(std::string_view text, std::size_t& pos, std::size_t digits) {
  // Checked first, because from_chars works on bare pointers and knows nothing of the end of the
  // text.
  if (pos + digits > text.size()) return std::nullopt;
  int value = 0;
  const char* first = text.data() + pos;
  auto [end, ec] = std::from_chars(first, first + digits, value);
  // from_chars stops early at a character that is not a digit: "5:" read as two digits yields 5
  // but ends one short, and is refused.
  if (ec != std::errc{} || end != first + digits) return std::nullopt;
  pos += digits;
  return value;
}

// Moves `pos` on a match only, so a caller can try one alternative after another from the same
// place.
bool literal(std::string_view text, std::size_t& pos, std::string_view expected) {
  if (text.substr(pos, expected.size()) != expected) return false;
  pos += expected.size();
  return true;
}

template <std::size_t N>
std::optional<int> name(std::string_view text, std::size_t& pos, const std::array<std::string_view, N>& names) {
  // No name in either table begins another, so the order of trying does not affect the result.
  for (std::size_t i = 0; i < N; ++i)
    if (literal(text, pos, names[i])) return static_cast<int>(i);
  return std::nullopt;
}

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // month 1-12
  int weekday = -1;                                                    // 0 Sunday, when read
};

// Reads `text` against `pattern`, all of it: %W a weekday name, %M a month name, %Y four digits,
// %m %d %H %N %S two digits (month, day, hour, minute, second); any other character stands for itself.
std::optional<Fields> scan(std::string_view text, std::string_view pattern) {
  Fields f;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A lone % at the end of the pattern has no code after it and is matched as itself.
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      if (!literal(text, pos, pattern.substr(i, 1))) return std::nullopt;
      continue;
    }
    const char code = pattern[++i];
    std::optional<int> value;
    switch (code) {
      case 'W': value = name(text, pos, kWeekdays); break;
      case 'M':
        value = name(text, pos, kMonths);
        // The table index starts at 0 but Fields counts months from 1, so January goes from 0 to
        // 1.
        if (value) ++*value;
        break;
      case 'Y': value = number(text, pos, 4); break;
      default: value = number(text, pos, 2);
    }
    if (!value) return std::nullopt;
    switch (code) {
      case 'W': f.weekday = *value; break;
      case 'M':
      case 'm': f.month = *value; break;
      case 'Y': f.year = *value; break;
      case 'd': f.day = *value; break;
      case 'H': f.hour = *value; break;
      case 'N': f.minute = *value; break;
      default: f.second = *value;
    }
  }
  // Text left over after the pattern is a mismatch too.
  if (pos != text.size()) return std::nullopt;
  return f;
}

// The instant of UTC calendar fields, refusing anything that does not name a real moment.
std::optional<WallClock::TimePoint> fromFields(const Fields& f, int* weekday = nullptr) {
  // These limits are needed because timegm would carry an excess into the next field instead of
  // failing. Second 60 is refused.
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 23 || f.minute > 59 || f.second > 59)
    return std::nullopt;
  std::tm parts{};
  parts.tm_year = f.year - 1900;
  parts.tm_mon = f.month - 1;
  parts.tm_mday = f.day;
  parts.tm_hour = f.hour;
  parts.tm_min = f.minute;
  parts.tm_sec = f.second;
  const std::time_t secs = timegm(&parts);
  const WallClock::TimePoint t = WallClock::fromUnix(secs);
  // Day 31 of month 4 passes the limits above, but timegm carries it to 1 May, so the day comes
  // back as 1 and the fields are refused.
  const std::tm back = utcParts(t);
  if (back.tm_mday != f.day || back.tm_mon != f.month - 1) return std::nullopt;  // 31 April and the like
  if (weekday) *weekday = back.tm_wday;
  return t;
}

}  // namespace

WallClock::TimePoint WallClock::now() {
  // Cut to whole seconds, as the text forms hold no fractions and would otherwise not read back
  // equal.
  return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()) + shift_;
}
std::chrono::seconds WallClock::shift() { return shift_; }
void WallClock::setShift(std::chrono::seconds shift) { shift_ = shift; }

long long WallClock::toUnix(TimePoint t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
WallClock::TimePoint WallClock::fromUnix(long long seconds) { return TimePoint(std::chrono::seconds(seconds)); }

namespace DateText {

std::string universalFull(WallClock::TimePoint t) {
  const std::tm p = utcParts(t);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d", kWeekdays[p.tm_wday].data(), p.tm_mday,
                kMonths[p.tm_mon].data(), p.tm_year + 1900, p.tm_hour, p.tm_min, p.tm_sec);
  return buf;
}

std::optional<WallClock::TimePoint> parseUniversalFull(std::string_view text) {
  // Must mirror the format string in universalFull().
  const auto f = scan(text, "%W, %d %M %Y %H:%N:%S");
  if (!f) return std::nullopt;
  int weekday = -1;
  auto t = fromFields(*f, &weekday);
  // The weekday read is compared with the one computed from the date: 25 December 2026 is a
  // Friday, so "Monday" before it is refused.
  if (!t || weekday != f->weekday) return std::nullopt;
  return t;
}

std::string roundTrip(WallClock::TimePoint t) { return numeric(utcParts(t), 'T', "Z"); }

std::optional<WallClock::TimePoint> parseRoundTrip(std::string_view text) {
  // T and Z are plain characters here and must be present.
  const auto f = scan(text, "%Y-%m-%dT%H:%N:%SZ");
  return f ? fromFields(*f) : std::nullopt;
}

std::string localForLog(WallClock::TimePoint t) { return numeric(localParts(t), ' ', ""); }

std::string span(std::chrono::seconds s) {
  long long total = s.count();
  std::string sign;
  // The sign is taken off first so that the divisions work on a positive number: -90061 seconds is
  // 1 day, 1 hour, 1 minute and 1 second, written "-1.01:01:01".
  if (total < 0) {
    sign = "-";
    total = -total;
  }
  const long long days = total / 86400;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60, total % 60);
  return sign + (days ? std::to_string(days) + "." : std::string()) + buf;
}

std::string shortDate(WallClock::TimePoint t) {
  const std::tm p = localParts(t);
  char buf[32];
  // The precision keeps the first three letters, so September prints as "Sep".
  std::snprintf(buf, sizeof buf, "%d %.3s %04d", p.tm_mday, kMonths[p.tm_mon].data(), p.tm_year + 1900);
  return buf;
}

}  // namespace DateText

}  // namespace engine
