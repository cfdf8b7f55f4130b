#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The diagnostic log: plain lines, no timestamps or prefixes, at one of three levels.
// Every line goes to the optional log file and to every listener, in that order, before the
// call returns. The terminal (stderr) sees errors and notices (the few lines a player needs:
// where the data is, the version) unless it is verbose, when it sees every line, or muted.
// Not thread-safe: the game logs on the main thread.
class Log {
 public:
  enum class Level { Info, Notice, Error };
  enum class Terminal { Muted, Quiet, Verbose };
  using Listener = std::function<void(Level, std::string_view)>;

  static Log& instance();

  static void info(std::string_view line) { instance().write(Level::Info, line); }
  static void error(std::string_view line) { instance().write(Level::Error, line); }
  static void notice(std::string_view line) { instance().write(Level::Notice, line); }
  // An error-level line that reports no failure (a diagnostic the game logs at that level on
  // purpose): the log and listeners see an error, the quiet terminal leaves it out.
  static void diagnosticError(std::string_view line) { instance().write(Level::Error, line, false); }

  void write(Level level, std::string_view line, bool forTerminal = true);

  // Opens (truncating) a file that receives every later line. Returns false when it can't.
  bool openFile(const std::string& path);
  void closeFile();
  void setEchoToStderr(bool echo) { terminal_ = echo ? Terminal::Quiet : Terminal::Muted; }
  void setTerminal(Terminal terminal) { terminal_ = terminal; }
  Terminal terminal() const { return terminal_; }
  // Whether a line of this level reaches the terminal now.
  bool showsOnTerminal(Level level) const;

  // Listeners are called in the order added; the id removes one again.
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  Terminal terminal_ = Terminal::Quiet;
  std::FILE* file_ = nullptr;
  int nextId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
};

// Collects the lines logged while it lives; tests read them back.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    Log::Level level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  bool containsError(std::string_view text) const;

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
