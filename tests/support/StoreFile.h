#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace testing_support {

// Reads the game's store file (prefs.sqlite3) the way the next launch would open it, for
// tests that look at it from outside the program, e.g. after killing it.
class StoreFile {
 public:
  // Another SQLite file of the data folder (the store account, say) by its name.
  explicit StoreFile(const std::filesystem::path& dataDir, const std::string& fileName = "prefs.sqlite3");
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  bool open() const { return db_ != nullptr; }
  // "ok" when SQLite finds the file sound, else its first complaint.
  std::string integrity() const;
  // The integer stored under `key`, if there is one.
  std::optional<long long> intValue(const std::string& key) const;
  // The text stored under `key`, if there is one.
  std::optional<std::string> textValue(const std::string& key) const;

 private:
  ::sqlite3* db_ = nullptr;
};

}  // namespace testing_support
