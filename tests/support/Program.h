#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Runs the real lanesplit binary with arguments, capturing its exit status and output.
struct ProgramResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};
ProgramResult runLanesplit(const std::vector<std::string>& args);
// Starts the real lanesplit binary with arguments, its output dropped; its process id, or -1.
// The caller waits for it (waitpid), killing it first if it wants.
int spawnLanesplit(const std::vector<std::string>& args);
// Runs the binary with its output thrown away; with killAfter, sends it SIGKILL once that much
// wall time has passed, unless it ended first. The wall seconds it ran; negative if it never started.
double runLanesplitKilledAfter(const std::vector<std::string>& args,
                               std::optional<std::chrono::microseconds> killAfter);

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

std::string readFile(const std::filesystem::path& path);
std::string readBinary(const std::filesystem::path& path);

// Makes `dataDir` a returning player's: the welcome gift was offered at an earlier launch, so
// the program goes straight on to the menu.
void markWelcomeGiftOffered(const std::filesystem::path& dataDir);

}  // namespace testing_support
