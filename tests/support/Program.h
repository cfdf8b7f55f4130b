#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Runs the real lanesplit binary with arguments, capturing its exit status and output.
struct ProgramResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};
// The output holds every log line (the program runs --verbose), as the tests read them there.
ProgramResult runLanesplit(const std::vector<std::string>& args);
// Exactly the given arguments: the terminal a player sees.
ProgramResult runLanesplitAsPlayer(const std::vector<std::string>& args);
// Starts the real lanesplit binary with arguments, its output dropped; its process id, or -1.
// The caller waits for it (waitpid), killing it first if it wants.
int spawnLanesplit(const std::vector<std::string>& args);
// Two lines of the program's log that bound the part of a run a soak aims its kills at.
struct LogMarks {
  std::string from;  // empty: the clock starts at the launch
  std::string to;    // empty: it stops when the program ends
};
// Runs the binary with its output thrown away; with killAfter, sends it SIGKILL once that much
// wall time has passed since the `from` mark, unless it ended first. Without, the wall seconds
// from the `from` mark to the `to` mark; negative if it never started.
double runLanesplitKilledAfter(const std::vector<std::string>& args,
                               std::optional<std::chrono::microseconds> killAfter, const LogMarks& marks = {});
// A kill -9 soak: runs the program whole with args(prepare(0)) (and twice more, on prepare(-1)
// and prepare(-2), to time it), then `trials` times with args(prepare(trial)), each killed at a
// random moment within 1.2 times the fastest whole run's span between the marks. check(trial, data) looks at what each run left (trial 0: the whole run);
// a fatal failure in it ends the soak. Returns the whole run's span in seconds.
double killSoak(int trials, unsigned seed, const LogMarks& marks,
                const std::function<std::filesystem::path(int)>& prepare,
                const std::function<std::vector<std::string>(const std::filesystem::path&)>& args,
                const std::function<void(int, const std::filesystem::path&)>& check);

// A fresh, empty folder under the test temp dir, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes a text file in the folder and returns its path.
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// Play-script steps that close the promoted picture the menu shows a second after its first
// opening in a run, as a player does once its X has grown in: nothing under it takes a click.
inline constexpr const char* kCloseMenuAd =
    "wait-for #Menu ad close within 5\n"
    "wait 3                                 # its X grows in\n"
    "click #Menu ad close\n";

std::string readFile(const std::filesystem::path& path);
std::string readBinary(const std::filesystem::path& path);

// Makes `dataDir` a returning player's: the welcome gift was offered at an earlier launch, so
// the program goes straight on to the menu.
void markWelcomeGiftOffered(const std::filesystem::path& dataDir);

}  // namespace testing_support
