/*
 * Opens an existing SQLite file and reads single answers from it. The constructor makes the one
 * connection the other methods share; if that fails, db_ stays null, which integrity and lookup
 * check before querying.
 */
#include "support/StoreFile.h"

#include <sqlite3.h>

namespace testing_support {

StoreFile::StoreFile(const std::filesystem::path& dataDir, const std::string& fileName) {
  const std::string file = (dataDir / fileName).string();
  // Without the create flag a missing file is an error, not a new empty database.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, and it must still be closed.
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

StoreFile::~StoreFile() { sqlite3_close(db_); }

std::string StoreFile::integrity() const {
  if (!db_) return "not open";
  sqlite3_stmt* q = nullptr;
  std::string result = "no answer";
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
  else
    result = sqlite3_errmsg(db_);
  sqlite3_finalize(q);
  return result;
}

namespace {

// The stored value of `key` as `read` takes it from the row, if there is one.
template <typename Read>
auto lookup(::sqlite3* db, const std::string& key, Read read) -> std::optional<decltype(read(nullptr))> {
  std::optional<decltype(read(nullptr))> value;
  if (!db) return value;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The value is read before finalize, which invalidates the row's text pointer.
    if (sqlite3_step(q) == SQLITE_ROW) value = read(q);
  }
  sqlite3_finalize(q);
  return value;
}

}  // namespace

std::optional<long long> StoreFile::intValue(const std::string& key) const {
  return lookup(db_, key, [](sqlite3_stmt* q) { return static_cast<long long>(sqlite3_column_int64(q, 0)); });
}

std::optional<std::string> StoreFile::textValue(const std::string& key) const {
  return lookup(db_, key, [](sqlite3_stmt* q) {
    // A NULL value reads as an empty string, while a missing key gives no value.
    const unsigned char* text = sqlite3_column_text(q, 0);
    return std::string(text ? reinterpret_cast<const char*>(text) : "");
  });
}

}  // namespace testing_support
