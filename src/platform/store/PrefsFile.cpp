/*
 * Opens a SQLite file, judges whether its contents can be used and handles the files around it.
 * openAndInspect connects and calls inspect, which checks integrity, then the schema, then loads
 * the rows through readRows; sqlite errors come back as a Verdict with a detail. The caller takes
 * a FolderLock before changing anything, then either closes the connection and calls moveAside or
 * goes on to setUpForWriting with it. The functions share no changing state beyond their
 * arguments.
 */
#include "platform/store/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine::prefs_file {
namespace {

namespace fs = std::filesystem;

// The table as sqlite keeps it in sqlite_master; a file whose prefs table reads otherwise is foreign.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','text')), "
    "value NOT NULL)";
// The lock is on a file of its own, which moveAside doesn't touch, so it holds while the database
// file is renamed and created anew.
constexpr const char* kLockName = "prefs.lock";

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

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
  result.code = primary;
  result.detail = std::string(step) + ": " + sqlite3_errmsg(db);
  return result;
}

Inspection judged(Verdict verdict, std::string detail) {
  Inspection result;
  result.verdict = verdict;
  result.detail = std::move(detail);
  return result;
}

// Fills the result it is given, or returns a new one without values at the first bad row, so part
// of a store can't pass for a sound one.
Inspection readRows(sqlite3* db, Inspection result) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
  Statement rows(raw);
  if (rc != SQLITE_OK) return failure(db, rc, "reading prefs");
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    // sqlite lets a TEXT PRIMARY KEY hold NULL or a blob, so the key's type is checked here.
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return judged(Verdict::Damaged, "a key is not text");
    std::string key = columnText(row, 0);
    const std::string kind = columnText(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    // The table's CHECK limits kind to two words but doesn't tie it to the value's type, so both
    // are compared here.
    if (kind == "int" && valueType == SQLITE_INTEGER) {
      // Read as 64 bits, since sqlite ints can be that wide: 2147483648 is caught as out of range,
      // where a 32-bit read would turn it negative.
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value < INT_MIN || value > INT_MAX)
        return judged(Verdict::Damaged, "key " + inQuotes(key) + " holds an int out of range");
      result.values.insert_or_assign(std::move(key), static_cast<int>(value));
    } else if (kind == "text" && valueType == SQLITE_TEXT) {
      result.values.insert_or_assign(std::move(key), columnText(row, 2));
    } else {
      return judged(Verdict::Damaged, "key " + inQuotes(key) + " has a bad kind or value");
    }
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading prefs");
  return result;
}

Inspection inspect(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
  Statement check(raw);
  if (rc != SQLITE_OK) return failure(db, rc, "integrity check");
  rc = sqlite3_step(check.get());
  if (rc == SQLITE_ROW) {
    // quick_check gives a single row "ok" or a row for each problem; the first is enough for the
    // verdict.
    std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") return judged(Verdict::Damaged, "integrity check: " + verdict);
  } else if (rc != SQLITE_DONE) {
    return failure(db, rc, "integrity check");
  }
  check.reset();

  // Our table, or nothing at all (a file made empty); anything else belongs to another program.
  Inspection result;
  rc = sqlite3_prepare_v2(db, "SELECT type, sql, lower(name) = 'prefs' FROM sqlite_master", -1, &raw, nullptr);
  Statement schema(raw);
  if (rc != SQLITE_OK) return failure(db, rc, "reading the schema");
  bool others = false;
  while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
    // Our own file sets others too, because the key's automatic index has a name of its own. It
    // matters only when no prefs table turns up.
    if (sqlite3_column_int(schema.get(), 2) == 0) {
      others = true;
      continue;
    }
    if (columnText(schema.get(), 0) != "table" ||
        squeezed(columnText(schema.get(), 1)) != squeezed(kCreateTable))
      return judged(Verdict::Damaged, "its prefs table has another shape");
    result.hasTable = true;
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading the schema");
  schema.reset();
  // With no prefs table and nothing else either, the file is Sound with hasTable false, and
  // setUpForWriting creates the table.
  if (!result.hasTable)
    return others ? judged(Verdict::Foreign, "it holds another program's tables") : result;
  return readRows(db, std::move(result));
}

// A file: URI, so a read-only copy can be opened with immutable=1.
std::string fileUri(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    // Other bytes become % and two hex digits, so a '?' or '#' in the path can't end it early: a
    // space (0x20) becomes %20.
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

}  // namespace

void DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void StatementFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  // Asked after sqlite3_column_text, which may convert the value; the byte count keeps zero bytes
  // inside a text.
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

Opened openAndInspect(const fs::path& file, Access access) {
  Opened opened;
  sqlite3* raw = nullptr;
  const bool immutable = access == Access::Immutable;
  const std::string name = immutable ? fileUri(file) : file.string();
  const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : immutable                 ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                                : SQLITE_OPEN_READONLY;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  // sqlite usually hands back a handle even when opening fails, and it has to be closed, so it is
  // owned before rc is looked at.
  opened.db.reset(raw);
  if (rc != SQLITE_OK) {
    opened.inspection.verdict = Verdict::Unreadable;
    opened.inspection.code = rc & 0xff;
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

void mendJournalModes(const fs::path& file) {
  struct stat main {};
  if (::stat(file.c_str(), &main) != 0 || ::access(file.c_str(), W_OK) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string journal = file.string() + suffix;
    if (::access(journal.c_str(), F_OK) != 0 || ::access(journal.c_str(), W_OK) == 0) continue;
    // The mask keeps only the read and write bits: a store with mode 0755 gives its journal 0644.
    if (::chmod(journal.c_str(), main.st_mode & 0666) == 0) {
      Log::info("prefs: " + journal + " was read-only; gave it the store's permissions again");
    } else {
      Log::error("prefs: " + journal + " is read-only and its permissions could not be changed: " +
                 std::error_code(errno, std::generic_category()).message());
    }
  }
}

// A leftover journal next to a fresh store would be replayed into it, so journals move too.
fs::path moveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".damaged-" + utcStamp();
  auto taken = [](const std::string& name) {
    if (present(name)) return true;
    for (const char* suffix : kCompanions)
      if (present(name + suffix)) return true;
    return false;
  };
  std::string target = base;
  // The stamp counts whole seconds, so a second move within one adds -1, then -2. Companion names
  // are checked too, or a rename could overwrite an older journal.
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
    // This counts as failure though the main file has moved: the empty path stops the caller from
    // starting a fresh store beside the old journal.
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

bool setUpForWriting(sqlite3* db, bool hasTable, std::string& error) {
  // FULL makes every WAL commit fsync before it returns, so a set survives a crash right after.
  sqlite3_stmt* raw = nullptr;
  std::string mode;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) == SQLITE_OK &&
      sqlite3_step(raw) == SQLITE_ROW)
    mode = columnText(raw, 0);
  sqlite3_finalize(raw);
  if (mode != "wal") Log::info("prefs: could not switch to WAL journaling");
  // synchronous belongs to the connection, not the file, so it has to be set on each new one.
  return exec(db, "PRAGMA synchronous=FULL", error) && (hasTable || exec(db, kCreateTable, error));
}

FolderLock::FolderLock(const fs::path& dataDir) {
  const std::string path = (dataDir / kLockName).string();
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which could hold
  // the lock after the game has ended.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder may still hold the lock file of an earlier launch.
  if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  // LOCK_NB answers at once. An error other than EWOULDBLOCK leaves Unavailable, which Prefs
  // doesn't take for another copy.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::TakenElsewhere;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine::prefs_file
