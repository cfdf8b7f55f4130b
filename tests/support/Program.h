#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs the real lanesplit binary with arguments, capturing its exit status and output.
struct ProgramResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};
ProgramResult runLanesplit(const std::vector<std::string>& args);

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

// Makes `dataDir` a returning player's: the welcome gift was offered at an earlier launch, so
// the program goes straight on to the menu.
void markWelcomeGiftOffered(const std::filesystem::path& dataDir);

}  // namespace testing_support
