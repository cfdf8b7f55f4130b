#include "support/StoreFile.h"

#include <sqlite3.h>

namespace testing_support {

StoreFile::StoreFile(const std::filesystem::path& dataDir) {
  const std::string file = (dataDir / "prefs.sqlite3").string();
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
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

std::optional<long long> StoreFile::intValue(const std::string& key) const {
  if (!db_) return std::nullopt;
  sqlite3_stmt* q = nullptr;
  std::optional<long long> value;
  if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int64(q, 0);
  }
  sqlite3_finalize(q);
  return value;
}

}  // namespace testing_support
