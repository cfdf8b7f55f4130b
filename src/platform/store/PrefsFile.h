#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// The file side of the prefs store: opening and checking prefs.sqlite3, moving a bad one aside,
// and the data folder's lock. Only Prefs uses it.
namespace engine::prefs_file {

using ValueMap = std::map<std::string, std::variant<int, std::string>, std::less<>>;

struct DbCloser {
  void operator()(sqlite3* db) const;
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Sound: ours (or empty). Damaged: bad bytes or rows. Foreign: another program's database.
// Unreadable: it could not be read now (permissions, I/O, locks) and may be fine.
enum class Verdict { Sound, Damaged, Foreign, Unreadable };

struct Inspection {
  Verdict verdict = Verdict::Sound;
  std::string detail;
  int code = 0;  // sqlite's primary result code when Unreadable
  bool hasTable = false;
  ValueMap values;
};

// ReadWrite may still come back read-only (file modes); Immutable reads the main file only,
// for folders where not even a read-only journal can be set up.
enum class Access { ReadWrite, ReadOnly, Immutable };

struct Opened {
  DbHandle db;
  Inspection inspection;
  bool readOnly = false;
};

Opened openAndInspect(const std::filesystem::path& file, Access access);

// Makes the file's -wal and -shm writable again when the file is: sqlite gives them the file's
// modes, so a launch on a read-only file leaves them read-only for every later launch.
void mendJournalModes(const std::filesystem::path& file);

// Moves the file and its journals to <file>.damaged-<time>[-n]. The new name, or empty with error set.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);

bool exec(sqlite3* db, const char* sql, std::string& error);
std::string columnText(sqlite3_stmt* stmt, int column);

// Journaling and syncing for a writable store; creates the table when the file has none.
bool setUpForWriting(sqlite3* db, bool hasTable, std::string& error);

// Long enough to ride out another process's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 250;
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";

// An exclusive lock on the data folder, held while one copy of the game runs on it. The kernel
// drops it when the process ends, however it ends.
class FolderLock {
 public:
  enum class State { Held, TakenElsewhere, Unavailable };
  explicit FolderLock(const std::filesystem::path& dataDir);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace engine::prefs_file
