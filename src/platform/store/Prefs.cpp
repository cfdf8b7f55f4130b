#include "platform/store/Prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

static_assert(sizeof(int) == 4, "prefs ints are 32-bit");

using ValueMap = std::map<std::string, std::variant<int, std::string>, std::less<>>;

// The table as sqlite keeps it in sqlite_master; a file whose prefs table reads otherwise is foreign.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','text')), "
    "value NOT NULL)";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
// Long enough to ride out another process's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 250;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

enum class Verdict { Sound, Damaged, Unreadable };

struct Inspection {
  Verdict verdict = Verdict::Sound;
  std::string detail;
  bool hasTable = false;
  ValueMap values;
};

struct Opened {
  DbHandle db;
  Inspection inspection;
  bool readOnly = false;
};

std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Compares table definitions without caring about spacing or letter case.
std::string squeezed(std::string_view sql) {
  std::string out;
  for (char c : sql) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Corruption and "not a database" mean the bytes are bad; anything else (locks, permissions, I/O)
// may pass, so such a file is left where it is.
Inspection failure(sqlite3* db, int rc, std::string_view step) {
  Inspection result;
  const int primary = rc & 0xff;
  result.verdict =
      primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Verdict::Damaged : Verdict::Unreadable;
  result.detail = std::string(step) + ": " + sqlite3_errmsg(db);
  return result;
}

Inspection damaged(std::string detail) {
  Inspection result;
  result.verdict = Verdict::Damaged;
  result.detail = std::move(detail);
  return result;
}

Inspection inspect(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
  Statement check(raw);
  if (rc != SQLITE_OK) return failure(db, rc, "integrity check");
  rc = sqlite3_step(check.get());
  if (rc == SQLITE_ROW) {
    std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") return damaged("integrity check: " + verdict);
  } else if (rc != SQLITE_DONE) {
    return failure(db, rc, "integrity check");
  }
  check.reset();

  Inspection result;
  rc = sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE lower(name) = 'prefs'", -1, &raw,
                          nullptr);
  Statement schema(raw);
  if (rc != SQLITE_OK) return failure(db, rc, "reading the schema");
  while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
    if (columnText(schema.get(), 0) != "table" ||
        squeezed(columnText(schema.get(), 1)) != squeezed(kCreateTable))
      return damaged("its prefs table has another shape");
    result.hasTable = true;
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading the schema");
  schema.reset();
  if (!result.hasTable) return result;

  rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
  Statement rows(raw);
  if (rc != SQLITE_OK) return failure(db, rc, "reading prefs");
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return damaged("a key is not text");
    std::string key = columnText(row, 0);
    const std::string kind = columnText(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    if (kind == "int" && valueType == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value < INT_MIN || value > INT_MAX)
        return damaged("key " + inQuotes(key) + " holds an int out of range");
      result.values.insert_or_assign(std::move(key), static_cast<int>(value));
    } else if (kind == "text" && valueType == SQLITE_TEXT) {
      result.values.insert_or_assign(std::move(key), columnText(row, 2));
    } else {
      return damaged("key " + inQuotes(key) + " has a bad kind or value");
    }
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading prefs");
  return result;
}

// A file: URI, so a read-only copy can be opened with immutable=1.
std::string fileUri(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?immutable=1";
}

Opened openAndInspect(const fs::path& file, bool immutable) {
  Opened opened;
  sqlite3* raw = nullptr;
  const std::string name = immutable ? fileUri(file) : file.string();
  const int flags =
      immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  opened.db.reset(raw);
  if (rc != SQLITE_OK) {
    opened.inspection.verdict = Verdict::Unreadable;
    opened.inspection.detail = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return opened;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // The file may yet be moved aside as damaged; closing must not checkpoint into it first.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  opened.inspection = inspect(raw);
  opened.readOnly = sqlite3_db_readonly(raw, "main") == 1;
  return opened;
}

bool present(const fs::path& path) {
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(path, ec).type();
  return type != fs::file_type::not_found && type != fs::file_type::none;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

// Moves the file and its journals to <file>.damaged-<time>[-n]; a leftover journal next to a
// fresh store would be replayed into it. Returns the new name, or empty with error set.
fs::path moveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".damaged-" + utcStamp();
  auto taken = [](const std::string& name) {
    if (present(name)) return true;
    for (const char* suffix : kCompanions)
      if (present(name + suffix)) return true;
    return false;
  };
  std::string target = base;
  for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kCompanions) {
    const std::string companion = file.string() + suffix;
    if (!present(companion)) continue;
    fs::rename(companion, target + suffix, ec);
    if (ec) {
      error = "moved the file to " + target + " but not " + companion + ": " + ec.message();
      return {};
    }
  }
  return target;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

}  // namespace

std::unique_ptr<Prefs> Prefs::open(const std::filesystem::path& dataDir) {
  std::unique_ptr<Prefs> prefs(new Prefs());
  try {
    prefs->attach(dataDir);
  } catch (const std::exception& e) {
    prefs->detach();
    prefs->values_.clear();
    Log::error(std::string("prefs: could not open the store: ") + e.what() + "; running from memory only");
  }
  return prefs;
}

std::unique_ptr<Prefs> Prefs::inMemory() { return std::unique_ptr<Prefs>(new Prefs()); }

Prefs::~Prefs() { detach(); }

void Prefs::attach(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) {
    Log::error("prefs: no data folder; running from memory only");
    return;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::error("prefs: could not create the data folder " + dataDir.string() + ": " + ec.message() +
               "; running from memory only");
    return;
  }
  const fs::path file = dataDir / kFileName;
  Opened opened;
  for (int round = 0;; ++round) {
    opened = openAndInspect(file, false);
    // WAL needs a -shm beside the file; in a read-only folder only an immutable open can read it.
    if (opened.inspection.verdict == Verdict::Unreadable && opened.readOnly) {
      Opened frozen = openAndInspect(file, true);
      if (frozen.inspection.verdict != Verdict::Unreadable) opened = std::move(frozen);
    }
    if (opened.inspection.verdict == Verdict::Sound) break;
    if (opened.inspection.verdict == Verdict::Unreadable) {
      Log::error("prefs: could not read " + file.string() + ": " + opened.inspection.detail +
                 "; running from memory only");
      return;
    }
    opened.db.reset();
    std::string error;
    const fs::path aside = round == 0 ? moveAside(file, error) : fs::path();
    if (aside.empty()) {
      if (round > 0) error = "still damaged after moving the old file aside";
      Log::error("prefs: " + file.string() + " is damaged (" + opened.inspection.detail +
                 ") and could not be moved aside: " + error + "; running from memory only");
      return;
    }
    Log::error("prefs: " + file.string() + " is damaged (" + opened.inspection.detail + "); moved it to " +
               aside.string() + " and started a fresh store");
  }

  for (auto& [key, value] : opened.inspection.values)
    values_.insert_or_assign(key, Entry{std::move(value), false});
  sqlite3* db = opened.db.get();
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  std::string error;
  if (opened.readOnly) {
    Log::error("prefs: " + file.string() + " is read-only; changes will not be saved");
  } else {
    // FULL makes every WAL commit fsync before it returns, so a set survives a crash right after.
    sqlite3_stmt* raw = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) == SQLITE_OK &&
        sqlite3_step(raw) == SQLITE_ROW)
      mode = columnText(raw, 0);
    sqlite3_finalize(raw);
    if (mode != "wal") Log::info("prefs: " + file.string() + " could not switch to WAL journaling");
    if (!exec(db, "PRAGMA synchronous=FULL", error) ||
        (!opened.inspection.hasTable && !exec(db, kCreateTable, error))) {
      Log::error("prefs: could not set up " + file.string() + ": " + error + "; running from memory only");
      return;
    }
  }
  sqlite3_stmt* upsert = nullptr;
  if (sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) != SQLITE_OK) {
    Log::error("prefs: could not prepare saving to " + file.string() + ": " + sqlite3_errmsg(db) +
               "; running from memory only");
    return;
  }
  for (auto& item : values_) item.second.saved = true;
  db_ = opened.db.release();
  upsert_ = upsert;
  path_ = file;
  persistent_ = !opened.readOnly;
}

void Prefs::detach() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
  persistent_ = false;
}

const Prefs::Entry* Prefs::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Prefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

int Prefs::getInt(std::string_view key, int defaultValue) const {
  const Entry* entry = find(key);
  const int* value = entry ? std::get_if<int>(&entry->value) : nullptr;
  return value ? *value : defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) const {
  const Entry* entry = find(key);
  const std::string* value = entry ? std::get_if<std::string>(&entry->value) : nullptr;
  return value ? *value : std::string(defaultValue);
}

void Prefs::setInt(std::string_view key, int value) { store(key, Value(value)); }

void Prefs::setString(std::string_view key, std::string_view value) {
  try {
    store(key, Value(std::string(value)));
  } catch (const std::exception&) {
    Log::error("prefs: could not keep " + inQuotes(key) + ": out of memory");
  }
}

void Prefs::store(std::string_view key, Value&& value) {
  try {
    auto it = values_.find(key);
    if (it == values_.end()) {
      it = values_.emplace(std::string(key), Entry{std::move(value), false}).first;
    } else if (it->second.value == value && it->second.saved) {
      return;  // already on file; a synced write costs far more than this compare
    } else {
      it->second.value = std::move(value);
    }
    it->second.saved = save(key, it->second.value);
  } catch (const std::exception&) {
    Log::error("prefs: could not keep " + inQuotes(key) + ": out of memory");
  }
}

bool Prefs::save(std::string_view key, const Value& value) {
  if (!upsert_) return false;
  sqlite3_stmt* stmt = upsert_;
  // An empty view may carry a null pointer, which would bind SQL NULL instead of ''.
  static constexpr char kEmpty[] = "";
  const bool isInt = std::holds_alternative<int>(value);
  int rc = sqlite3_bind_text(stmt, 1, key.empty() ? kEmpty : key.data(), static_cast<int>(key.size()),
                             SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, isInt ? "int" : "text", -1, SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    if (isInt) {
      rc = sqlite3_bind_int(stmt, 3, std::get<int>(value));
    } else {
      const std::string& text = std::get<std::string>(value);
      rc = sqlite3_bind_text64(stmt, 3, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  const bool saved = rc == SQLITE_DONE;
  if (!saved) {
    const char* reason = rc == SQLITE_TOOBIG ? sqlite3_errstr(rc) : sqlite3_errmsg(db_);
    Log::error("prefs: could not save " + inQuotes(key) + ": " + reason);
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return saved;
}

const std::filesystem::path& Prefs::path() const { return path_; }

bool Prefs::persistent() const { return persistent_; }

std::filesystem::path Prefs::defaultDataDir() {
  try {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Per the XDG rules a relative value is invalid and ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "lanesplit";
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    if (homeDir.empty()) {
      std::vector<char> buffer(16384);
      passwd entry{};
      passwd* found = nullptr;
      if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        homeDir = found->pw_dir;
    }
    if (homeDir.empty()) return {};
    return fs::path(homeDir) / ".local" / "share" / "lanesplit";
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace engine
