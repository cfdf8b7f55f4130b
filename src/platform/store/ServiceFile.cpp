/*
 * Wraps one SQLite connection behind typed parameters and rows. The static openers build the
 * object, and attach() connects it and runs the setup SQL, first on disk and, if that fails, in
 * memory. run() then prepares, binds, steps and finalizes one statement per call, copying each row
 * out before the handler sees it. A null db_ means neither attempt worked: run() then returns
 * false and lastInsertId() returns 0, but callers of open() still get an object.
 */
#include "platform/store/ServiceFile.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace engine {

namespace {
constexpr int kBusyTimeoutMs = 250;
}

// Converts nothing: a text or NULL cell, or an index past the last column, reads as 0, the same as
// a stored 0.
long long ServiceFile::Row::integer(std::size_t i) const {
  if (i < columns.size())
    if (const auto* v = std::get_if<long long>(&columns[i])) return *v;
  return 0;
}

std::string ServiceFile::Row::text(std::size_t i) const {
  if (i < columns.size())
    if (const auto* v = std::get_if<std::string>(&columns[i])) return *v;
  return {};
}

std::unique_ptr<ServiceFile> ServiceFile::open(const std::filesystem::path& dir, std::string_view name,
                                               std::string_view schema) {
  std::unique_ptr<ServiceFile> file(new ServiceFile());
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path where = dir / std::string(name);
    if (file->attach(where.string(), schema)) {
      // Set only once the file is in use, so an empty path() tells callers that the state lives in
      // memory.
      file->path_ = where;
      return file;
    }
    Log::error("service file " + where.string() + " can't be used; keeping it in memory for this run");
  }
  if (!file->attach(":memory:", schema)) Log::error("service store in memory failed");
  return file;
}

std::unique_ptr<ServiceFile> ServiceFile::besideStore(const Prefs& store, std::string_view name,
                                                      std::string_view schema) {
  const std::filesystem::path& prefs = store.path();
  return open(prefs.empty() ? std::filesystem::path() : prefs.parent_path(), name, schema);
}

bool ServiceFile::attach(const std::string& where, std::string_view schema) {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and that handle must be closed
    // too; closing null does nothing.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Opening doesn't read the file yet, so one that isn't a database fails at these first
  // statements and sends open() on to memory. An in-memory database keeps its own journal mode
  // without reporting an error.
  const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; " + std::string(schema);
  char* message = nullptr;
  if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    Log::error(std::string("service file: ") + (message ? message : "unknown error"));
    sqlite3_free(message);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

ServiceFile::~ServiceFile() {
  if (db_) sqlite3_close_v2(db_);
}

bool ServiceFile::run(std::string_view sql, std::initializer_list<Value> args, const RowHandler& row) {
  if (!db_) return false;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    Log::error(std::string("service file: ") + sqlite3_errmsg(db_));
    return false;
  }
  // SQLite numbers its parameters from 1, unlike the columns read below, which start at 0.
  int index = 1;
  for (const Value& v : args) {
    if (const auto* i = std::get_if<long long>(&v)) {
      sqlite3_bind_int64(stmt, index, *i);
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(stmt, index);
    }
    ++index;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Without a handler the loop still steps to the end, so the statement runs to completion.
    if (!row) continue;
    Row r;
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: r.columns.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt, c))); break;
        case SQLITE_NULL: r.columns.emplace_back(nullptr); break;
        // Floating-point and blob cells land here too: a REAL 1.5 becomes the text "1.5", for
        // which integer() gives 0.
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          r.columns.emplace_back(std::string(text ? text : ""));
        }
      }
    }
    row(r);
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) Log::error(std::string("service file: ") + sqlite3_errmsg(db_));
  sqlite3_finalize(stmt);
  return ok;
}

long long ServiceFile::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

}  // namespace engine
