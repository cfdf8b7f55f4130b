/*
 * Reads a play script, a text with one step per line, into a list of Step values, or reports the
 * first bad line. loadPlayScript() reads the file up to a size cap and hands its text to
 * parsePlayScript(), which splits it into lines and passes those that aren't blank or comments to
 * parseStep(). That picks the step's kind from the first word and leaves the rest to a helper for
 * that kind. Helpers return an error text, empty on success, and callers put the line number and
 * then the path in front. Most helpers pass views of the script's text around, and what a Step
 * keeps is copied into strings.
 */
#include "app/PlayScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

namespace app {

namespace {

// Steps store a key in the spelling used here, however the script writes it. The count is written
// out and must match the list: one too high would leave empty names at the end, which
// playScriptKeyNames() would hand out too.
constexpr std::array<std::string_view, 51> kKeyNames{
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "W",     "A",           "S",
    "D",         "Q",          "E",       "F",         "Space", "LeftControl", "RightControl",
    "LeftShift", "RightShift", "Return",  "Escape",    "Tab",   "Backspace",   "PageUp",
    "PageDown",
    // the keys a player may bind besides
    "B", "C", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "R", "T", "U", "V", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};

// Read in both directions: parseStep() goes from word to kind, stepKindName() from kind to word. A
// new kind needs a row here before a script can use it.
struct KindWord {
  StepKind kind;
  std::string_view word;
};

constexpr std::array kKindWords{
    KindWord{StepKind::At, "at"},       KindWord{StepKind::Wait, "wait"},
    KindWord{StepKind::Press, "press"}, KindWord{StepKind::Release, "release"},
    KindWord{StepKind::Click, "click"}, KindWord{StepKind::Key, "key"},
    KindWord{StepKind::Tilt, "tilt"},   KindWord{StepKind::ExpectLog, "expect-log"},
    KindWord{StepKind::WaitFor, "wait-for"}, KindWord{StepKind::Quit, "quit"},
};

// ASCII only: scripts are plain text and the locale must not change how they parse.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Used for key names, so "leftarrow" finds "LeftArrow". Step words and down/up are compared
// exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Returns a view into the same text, so the text must outlive the result.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A '#' at the start or after whitespace begins a comment. Inside double quotes it doesn't
// when quoteAware, so logged text can contain " #".
std::string_view stripComment(std::string_view s, bool quoteAware) {
  // Stays false unless quoteAware. With it, "lap #3" in double quotes keeps its '#', while a '#'
  // after the closing quote and a space still starts a comment. A quote left open hides any later
  // '#', and a backslash doesn't escape a quote.
  bool inQuotes = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (quoteAware && s[i] == '"') inQuotes = !inQuotes;
    if (s[i] == '#' && !inQuotes && (i == 0 || isSpace(s[i - 1]))) return trim(s.substr(0, i));
  }
  return trim(s);
}

// Runs of whitespace count as one separator, so no empty words come out and the size can be
// checked directly as the number of arguments.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isSpace(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !isSpace(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// A bad line is quoted back in a message: only its start, and only printable ASCII, so a
// binary or huge file cannot flood the terminal.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Unsigned, because where char is signed a byte from 0x80 up would be negative, and the shift
    // below would index before the start of kHex.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      // A tab, for example, comes out as \x09.
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  // The limit counts bytes of the input, so the quoted text can be longer than 40 characters once
  // some are escaped.
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

// to_chars writes the shortest text that reads back as the same number, whatever the locale, so
// 2.5 shows as "2.5".
std::string formatNumber(double value) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

// Accepts negative numbers, which tilt needs. The whole text must be used up, so "5s" fails, and
// "+5" fails because from_chars takes no plus sign.
std::optional<double> parseReal(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // from_chars accepts "inf" and "nan", which would make no sense as a time or a tilt.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> parseSeconds(std::string_view text) {
  auto value = parseReal(text);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// Name or Name(INT), nothing else: no spaces, no empty or non-integer argument.
std::optional<Target> parseOperation(std::string_view s) {
  // A digit can't come first, but may follow: "Go2" is a name, "2Go" isn't.
  if (s.empty() || !(isLetter(s[0]) || s[0] == '_')) return std::nullopt;
  std::size_t i = 1;
  while (i < s.size() && (isLetter(s[i]) || isDigit(s[i]) || s[i] == '_')) ++i;
  Target target;
  target.operation = std::string(s.substr(0, i));
  if (i == s.size()) return target;
  // Together these two tests guarantee at least two characters from i on, so the length computed
  // below can't wrap around.
  if (s[i] != '(' || s.back() != ')') return std::nullopt;
  // For "Name(3)" i is 4 and the size 7, so this takes one character from position 5, the "3".
  // "Name()" leaves it empty and is refused below.
  std::string_view inner = s.substr(i + 1, s.size() - i - 2);
  int argument = 0;
  auto [end, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), argument);
  if (inner.empty() || ec != std::errc{} || end != inner.data() + inner.size()) return std::nullopt;
  target.argument = argument;
  return target;
}

std::string countError(std::string_view word, std::size_t expected, std::size_t got) {
  std::string want = expected == 0   ? "no arguments"
                     : expected == 1 ? "1 argument"
                                     : std::to_string(expected) + " arguments";
  return std::string(word) + " expects " + want + ", got " + std::to_string(got);
}

std::string secondsError(std::string_view word, std::string_view got) {
  return std::string(word) + " needs a non-negative number of seconds, got " + quoted(got);
}

// Takes a trailing whole word "if-shown" off `rest`; true when there was one.
bool takeIfShown(std::string_view& rest) {
  constexpr std::string_view kIfShown = "if-shown";
  if (rest.size() < kIfShown.size() || rest.substr(rest.size() - kIfShown.size()) != kIfShown) return false;
  const std::size_t before = rest.size() - kIfShown.size();
  // The word must stand alone: "Playif-shown" is left whole, while "Play if-shown" is cut to
  // "Play".
  if (before > 0 && !isSpace(rest[before - 1])) return false;
  rest = trim(rest.substr(0, before));
  return true;
}

// With mayBeOptional, "#Play button if-shown # first" gives the object "Play button" and sets
// ifShown. Without it, as for wait-for, the words stay part of the target, so "Name if-shown" is
// refused as a bad target.
std::string parseTargetStep(std::string_view word, std::string_view rest, Step& step, bool mayBeOptional = false) {
  // "#Name" names an object and takes the rest of the line, up to a trailing comment;
  // a '#' followed by a space is a comment like anywhere else.
  if (rest.size() >= 2 && rest[0] == '#' && !isSpace(rest[1])) {
    std::string_view name = stripComment(rest.substr(1), false);
    if (mayBeOptional) step.ifShown = takeIfShown(name);
    step.target.object = std::string(name);
    return {};
  }
  rest = stripComment(rest, false);
  // Must come before the empty check, so that a line with nothing but "if-shown" is reported as
  // lacking a target.
  if (mayBeOptional) step.ifShown = takeIfShown(rest);
  if (rest.empty()) return std::string(word) + " expects a target";
  auto target = parseOperation(rest);
  if (!target) return "bad target " + quoted(rest) + " (expected Name, Name(INT) or #Object)";
  step.target = std::move(*target);
  return {};
}

// Splits "WHAT within SECONDS" at the last whole-word "within", so WHAT may contain one.
std::optional<std::pair<std::string_view, std::string_view>> splitWithin(std::string_view rest) {
  constexpr std::string_view kWithin = "within";
  // Overwritten by each later match, so the last one wins: "a within b within 5" splits into "a
  // within b" and "5".
  std::size_t split = std::string_view::npos;
  for (std::size_t p = rest.find(kWithin); p != std::string_view::npos;
       p = rest.find(kWithin, p + 1)) {
    std::size_t after = p + kWithin.size();
    // Something must follow the word as well, so a trailing "within" without a time doesn't count
    // as a split.
    if ((p == 0 || isSpace(rest[p - 1])) && after < rest.size() && isSpace(rest[after])) split = p;
  }
  if (split == std::string_view::npos) return std::nullopt;
  return std::pair{trim(rest.substr(0, split)), trim(rest.substr(split + kWithin.size()))};
}

std::string parseExpectLog(std::string_view word, std::string_view rest, Step& step) {
  // Quote-aware, so that a '#' in the quoted text isn't cut off as a comment before the split.
  auto parts = splitWithin(stripComment(rest, true));
  if (!parts) return std::string(word) + " expects TEXT within SECONDS";
  auto [text, time] = *parts;
  if (!text.empty() && text.front() == '"') {
    // The size test matters for a lone quote, which is both the first and the last character.
    if (text.size() < 2 || text.back() != '"')
      return std::string(word) + " text has an unmatched quote";
    text = text.substr(1, text.size() - 2);
  }
  // Reached by an empty pair of quotes, and by a line that goes straight to "within".
  if (text.empty()) return std::string(word) + " needs a non-empty text";
  auto seconds = parseSeconds(time);
  if (!seconds) return secondsError(word, time);
  step.text = std::string(text);
  step.seconds = *seconds;
  return {};
}

std::string parseWaitFor(std::string_view word, std::string_view rest, Step& step) {
  // "#Name" names an object, which may hold spaces: everything before "within".
  const bool named = rest.size() >= 2 && rest[0] == '#' && !isSpace(rest[1]);
  // For a named object the leading '#' is dropped first, as stripComment() would otherwise take it
  // for a comment and leave nothing.
  auto parts = splitWithin(named ? stripComment(rest.substr(1), false) : stripComment(rest, false));
  if (!parts) return std::string(word) + " expects TARGET within SECONDS";
  auto seconds = parseSeconds(parts->second);
  if (!seconds) return secondsError(word, parts->second);
  step.seconds = *seconds;
  if (named) {
    step.target.object = std::string(parts->first);
    return {};
  }
  return parseTargetStep(word, parts->first, step);
}

// Fills step from one trimmed, non-comment line; returns the error without the line prefix.
std::string parseStep(std::string_view line, Step& step) {
  // The first word ends at the first whitespace, so a step and its argument must be separated:
  // "press#Play" is one unknown word.
  std::size_t wordEnd = 0;
  while (wordEnd < line.size() && !isSpace(line[wordEnd])) ++wordEnd;
  std::string_view word = line.substr(0, wordEnd);
  std::string_view rest = trim(line.substr(wordEnd));

  const KindWord* known = nullptr;
  for (const KindWord& kw : kKindWords) {
    if (kw.word == word) known = &kw;
  }
  if (!known) return "unknown step " + quoted(word);
  step.kind = known->kind;

  // These kinds get the rest of the line with its comment still on, because in them a '#' may
  // begin an object's name or stand inside quoted text. Their helpers strip it by their own rules.
  // The remaining kinds share the plain stripping after this switch.
  switch (step.kind) {
    case StepKind::Press:
    case StepKind::Release:
    case StepKind::Click:
      return parseTargetStep(word, rest, step, true);
    case StepKind::ExpectLog:
      return parseExpectLog(word, rest, step);
    case StepKind::WaitFor:
      return parseWaitFor(word, rest, step);
    default:
      break;
  }

  auto args = words(stripComment(rest, false));
  switch (step.kind) {
    case StepKind::At:
    case StepKind::Wait: {
      if (args.size() != 1) return countError(word, 1, args.size());
      auto seconds = parseSeconds(args[0]);
      if (!seconds) return secondsError(word, args[0]);
      step.seconds = *seconds;
      return {};
    }
    case StepKind::Tilt: {
      if (args.size() != 1) return countError(word, 1, args.size());
      // Not parseSeconds(), since a tilt to the other side is negative.
      auto x = parseReal(args[0]);
      if (!x) return "tilt needs a finite number, got " + quoted(args[0]);
      step.tiltX = *x;
      return {};
    }
    case StepKind::Key: {
      if (args.size() != 2) return countError(word, 2, args.size());
      // Copies the table's name rather than the script's word, so later comparisons needn't care
      // about case.
      for (std::string_view name : kKeyNames) {
        if (equalsIgnoreCase(name, args[0])) step.key = std::string(name);
      }
      // An empty key means no name matched. This relies on step being fresh, as parsePlayScript()
      // makes it for each line.
      if (step.key.empty()) return "unknown key " + quoted(args[0]);
      if (args[1] != "down" && args[1] != "up")
        return "key needs down or up, got " + quoted(args[1]);
      step.down = args[1] == "down";
      return {};
    }
    case StepKind::Quit:
      if (!args.empty()) return countError(word, 0, args.size());
      return {};
    // The kinds handled by the first switch have already returned and don't get here.
    default:
      return {};
  }
}

PlayScriptResult failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

// Writes the target as a script would name it: "#Play button", "Name(3)" or "Name".
std::string Target::describe() const {
  if (isObject()) return "#" + object;
  if (argument) return operation + "(" + std::to_string(*argument) + ")";
  return operation;
}

std::string_view stepKindName(StepKind kind) {
  for (const KindWord& kw : kKindWords) {
    if (kw.kind == kind) return kw.word;
  }
  // Reached only by a value without a row in kKindWords.
  return "?";
}

// The array has static storage, so the span stays valid for the whole run.
std::span<const std::string_view> playScriptKeyNames() { return kKeyNames; }

PlayScriptResult parsePlayScript(std::string_view text) {
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  PlayScript script;
  // Empty until the first "at", which is therefore accepted at any time.
  std::optional<double> lastAt;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t newline = text.find('\n', pos);
    std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    std::string_view raw = text.substr(pos, end - pos);
    // Steps over the newline. For a last line without one this goes past the end, which stops the
    // loop just the same.
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so the numbers in messages agree with an
    // editor's.
    ++lineNumber;
    // For files with CRLF line ends. trim() below would clean line, but step.source is copied from
    // raw.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    Step step;
    step.line = lineNumber;
    step.source = std::string(raw);
    std::string error = parseStep(line, step);
    // Time only runs forward: an "at" before an earlier one could never be reached in order.
    if (error.empty() && step.kind == StepKind::At) {
      // Equal times are allowed. "at 5" followed by "at 3" gives "at 3 is before the previous at
      // 5". Only "at" steps are compared, and waits between them don't count.
      if (lastAt && step.seconds < *lastAt) {
        error = "at " + formatNumber(step.seconds) + " is before the previous at " +
                formatNumber(*lastAt);
      }
      lastAt = step.seconds;
    }
    // The first bad line ends the parse and the steps gathered so far are dropped, so a script is
    // accepted whole or not at all.
    if (!error.empty()) return failure("line " + std::to_string(lineNumber) + ": " + error);
    script.steps.push_back(std::move(step));
  }
  return {std::move(script), {}};
}

PlayScriptResult loadPlayScript(const std::string& path) {
  // Binary, so the bytes arrive unchanged on every platform and the size cap counts what is really
  // in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure(path + ": cannot open the file");
  // Through istream::read, which turns a read error (e.g. on a directory) into badbit
  // instead of letting the stream buffer's exception out.
  std::string text;
  std::array<char, 4096> chunk{};
  // The last, partly filled chunk makes read() fail but still has a gcount, so it is appended. The
  // next read brings nothing and ends the loop.
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // Read no further than the cap: /dev/zero or a stray video would otherwise fill memory.
    if (text.size() > kMaxScriptBytes)
      return failure(path + ": larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                     " MB, too large for a play script");
  }
  // The loop ends the same way at the end of the file and on a read error, and badbit tells them
  // apart. Without this, a partly read script could be run as if complete.
  if (in.bad()) return failure(path + ": cannot read the file");
  PlayScriptResult result = parsePlayScript(text);
  if (!result.ok()) result.error = path + ": " + result.error;
  return result;
}

}  // namespace app
