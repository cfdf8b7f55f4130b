#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

struct sqlite3;

// Folders and files for the store's tests, which look at prefs.sqlite3 from outside.
namespace prefs_testing {

// A fresh folder per test, removed (permissions restored first) when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path file() const;

 private:
  std::filesystem::path root_;
};

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string randomBytes(std::size_t count, unsigned seed);
// Runs SQL on a file through its own connection, the way another program would.
void runSql(const std::filesystem::path& file, const std::string& sql);
std::vector<std::vector<std::string>> querySql(const std::filesystem::path& file, const std::string& sql);
// prefs.sqlite3.damaged-YYYYMMDD-HHMMSS, optionally followed by -N.
bool isDamagedName(const std::string& name);
std::vector<std::filesystem::path> damagedCopies(const std::filesystem::path& folder);
bool logMentions(const engine::LogCapture& log, std::string_view text);

// Runs body in a forked child that, when we are root, drops to an unprivileged user so file
// modes apply. body returns what went wrong, empty when all is well. nullopt: couldn't drop root.
std::optional<std::string> runUnprivileged(const std::function<std::string()>& body);
// The same without dropping root, for limits that bind root too.
std::optional<std::string> runInChild(const std::function<std::string()>& body, bool dropRoot = false);
// The user runUnprivileged runs as when the tests run as root.
inline constexpr unsigned kUnprivilegedId = 65534;
void makeReadOnly(const std::filesystem::path& folder);

// Another program holding a write transaction open on the file, until release() or the end.
class HeldFile {
 public:
  explicit HeldFile(const std::filesystem::path& file);
  ~HeldFile() { release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool held() const { return held_; }
  void release();

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

}  // namespace prefs_testing
