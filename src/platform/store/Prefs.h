#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

namespace prefs_file {
class FolderLock;
}

// The game's persistent key-value store (settings, best runs, unlocks). Each key holds either a
// 32-bit int or a text. Reads are served from an in-memory copy loaded at open, so they are cheap
// enough for every frame; each write updates that copy and is then committed and synced to
// dataDir/prefs.sqlite3 before the call returns, so a crash right after a set keeps it.
// No method throws: file trouble is logged as an error line and the game carries on from memory,
// with notice() telling the player. Values are never written to the log, key names may be.
// One copy of the game at a time owns a data folder; a second one only reads it.
// Not thread-safe: use it from one thread.
class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite3";

  // Opens (creating the folder and file if needed) dataDir/prefs.sqlite3. Never fails: when the
  // folder or file can't be used, an error line is logged and the store runs in memory only.
  // A file that isn't a sound prefs store is never wiped: it is moved aside (with its -wal/-shm)
  // as prefs.sqlite3.damaged-YYYYMMDD-HHMMSS (UTC), an error is logged and a fresh store begins.
  // A file that holds another program's tables is moved aside the same way, never changed.
  // A file that can be read but not written (read-only, disk full) is still read; its later
  // writes fail and are logged.
  static std::unique_ptr<Prefs> open(const std::filesystem::path& dataDir);
  // A store that lives in memory only: for tests and when there is no data folder.
  static std::unique_ptr<Prefs> inMemory();

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // True when the key holds a value of either kind.
  bool hasKey(std::string_view key) const;
  // The key's int; defaultValue when the key is missing. A key holding a text is a fault logged
  // once as an error: the text counts when it is a whole number in range, else defaultValue.
  int getInt(std::string_view key, int defaultValue = 0) const;
  // The key's text; defaultValue when the key is missing. A key holding an int is logged once as
  // an error and reads as defaultValue.
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  // Stores the value under key, replacing any earlier value of either kind. When the file can't
  // take it (read-only, disk full, locked) an error line names the key and the value stays in
  // memory for the rest of the run. A failed write is tried once more on a freshly opened
  // file. Setting a key to the value it already has on file writes nothing.
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  // Runs change; the sets it makes reach the file in one commit, so a crash keeps all or none
  // of them. A call inside change joins the outer one.
  void atomically(const std::function<void()>& change);

  // The file the values were loaded from and are saved to; empty when in memory only.
  const std::filesystem::path& path() const;
  // Whether writes can reach a file: false in memory only, when the file opened read-only or
  // another copy owns the folder. A read-only store that later saves after all (made writable
  // again) becomes persistent; a write that fails later (e.g. disk full) shows in notice().
  bool persistent() const;
  // Why changes made now may not be kept, in a few words for the player; empty while they are.
  // Also says so after a damaged or foreign file was moved aside for a fresh start.
  std::string notice() const;
  // Another running copy of the game owns the data folder: this store reads it but never writes.
  bool inUseElsewhere() const { return inUse_; }

  // $XDG_DATA_HOME/lanesplit when XDG_DATA_HOME is an absolute path, else
  // $HOME/.local/share/lanesplit (HOME from the password database when unset); empty when
  // neither is known.
  static std::filesystem::path defaultDataDir();

 private:
  using Value = std::variant<int, std::string>;
  struct Entry {
    Value value;
    bool saved = false;                 // known to be on file, so setting it again needn't write
    mutable bool kindReported = false;  // a read of the wrong kind has been logged
  };

  Prefs();
  void attach(const std::filesystem::path& dataDir);
  bool adopt(const std::filesystem::path& file);
  void detach();
  void store(std::string_view key, Value&& value);
  void flush();
  int writePending(std::string& error);
  bool bindEntry(const std::string& key, const Value& value);
  int reopen(std::string& error);
  const Entry* find(std::string_view key) const;
  void wrongKind(const std::string& key, const Entry& entry, std::string_view wanted) const;

  std::map<std::string, Entry, std::less<>> values_;
  std::vector<std::string> pending_;  // keys set since the last write, in order
  int batchDepth_ = 0;
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool persistent_ = false;
  bool inUse_ = false;
  std::string cannotSave_;  // why writes don't reach the file now; empty while they do
  std::string setAside_;    // the notice after a bad file was moved aside
  std::unique_ptr<prefs_file::FolderLock> lock_;
};

}  // namespace engine
