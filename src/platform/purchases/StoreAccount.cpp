/*
 * Keeps purchases as rows in a SQLite table. open() checks the database before it changes anything
 * in it, then sets durability and creates the table. charge() adds a pending row and complete()
 * changes its state; rows are not deleted. The listing methods share select(), which relies on one
 * fixed column order.
 */
#include "platform/purchases/StoreAccount.h"

#include <sqlite3.h>

#include <system_error>

namespace engine {

namespace {

// AUTOINCREMENT never hands out a number twice and counts upwards, so ordering by transaction_id
// means oldest first. The partial index covers only rows with consumable = 0: a second row for a
// one-time product is refused, while a consumable may have many.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS purchases("
    " transaction_id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " product TEXT NOT NULL,"
    " consumable INTEGER NOT NULL CHECK(consumable IN (0, 1)),"
    " state TEXT NOT NULL CHECK(state IN ('pending', 'complete')));"
    "CREATE UNIQUE INDEX IF NOT EXISTS one_receipt_each ON purchases(product) WHERE consumable = 0;";
// How long SQLite keeps retrying when another connection holds the lock, before a statement fails
// as busy.
constexpr int kBusyTimeoutMs = 250;

// Runs one or more statements that return nothing of interest. SQLite allocates the message, so it
// is copied into error and then released with sqlite3_free, which accepts null.
bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

struct Finalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// An empty Statement means the SQL could not be compiled; the reason can then be read from the
// connection with sqlite3_errmsg.
Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return Statement();
  return Statement(raw);
}

}  // namespace

// Each early return destroys the half-built account, whose destructor closes the connection.
std::unique_ptr<StoreAccount> StoreAccount::open(const std::filesystem::path& dataDir, std::string& error) {
  std::unique_ptr<StoreAccount> account(new StoreAccount());
  std::string name = ":memory:";
  if (!dataDir.empty()) {
    std::error_code ec;
    // A folder that exists already is no error here.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
      error = "cannot create " + dataDir.string() + ": " + ec.message();
      return nullptr;
    }
    account->path_ = dataDir / kFileName;
    name = account->path_.string();
  }
  if (sqlite3_open_v2(name.c_str(), &account->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually supplies a handle even when opening fails, and it must still be closed; it is
    // null only when memory ran out.
    error = account->db_ ? sqlite3_errmsg(account->db_) : "out of memory";
    return nullptr;
  }
  sqlite3_busy_timeout(account->db_, kBusyTimeoutMs);
  // A damaged account is reported, never replaced: it holds what the player paid for.
  Statement check = prepare(account->db_, "PRAGMA quick_check");
  // quick_check answers with a single row "ok" when it finds nothing wrong, and otherwise with
  // rows describing the problems.
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok") {
    error = "the account file " + name + " is damaged: " + sqlite3_errmsg(account->db_);
    return nullptr;
  }
  // The statement still has a row open, and SQLite can't switch to WAL while that read is
  // unfinished.
  check.reset();
  // WAL needs a file, so it is skipped for an account in memory. With WAL, synchronous=FULL syncs
  // the log at each commit, so a charge reported as made survives a power cut.
  if ((!dataDir.empty() && !exec(account->db_, "PRAGMA journal_mode=WAL", error)) ||
      !exec(account->db_, "PRAGMA synchronous=FULL", error) || !exec(account->db_, kSchema, error))
    return nullptr;
  return account;
}

// Closing a null handle does nothing, so this also suits an account that never opened.
StoreAccount::~StoreAccount() { sqlite3_close_v2(db_); }

std::optional<long long> StoreAccount::charge(std::string_view product, bool consumable) {
  Statement insert =
      prepare(db_, "INSERT INTO purchases(product, consumable, state) VALUES(?1, ?2, 'pending')");
  if (!insert) return std::nullopt;
  // The length is passed because a string_view need not end in a null byte; SQLITE_TRANSIENT makes
  // SQLite copy the text.
  sqlite3_bind_text(insert.get(), 1, product.data(), static_cast<int>(product.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(insert.get(), 2, consumable ? 1 : 0);
  // Breaking the one-receipt index ends up here too, so buying an owned one-time product again
  // returns nothing.
  if (sqlite3_step(insert.get()) != SQLITE_DONE) return std::nullopt;
  // transaction_id is an INTEGER PRIMARY KEY and so is the rowid itself.
  return sqlite3_last_insert_rowid(db_);
}

bool StoreAccount::complete(long long transaction) {
  Statement update = prepare(db_, "UPDATE purchases SET state = 'complete' WHERE transaction_id = ?1");
  if (!update) return false;
  sqlite3_bind_int64(update.get(), 1, transaction);
  // An unknown transaction still runs to SQLITE_DONE but changes 0 rows, so the count is what
  // detects it. Completing a finished row again changes 1 row and returns true.
  return sqlite3_step(update.get()) == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

// The query must select transaction_id, product, consumable and state in that order, since columns
// are read by position. A query that can't be prepared gives an empty list.
std::vector<StoreAccount::Purchase> StoreAccount::select(const char* sql) const {
  std::vector<Purchase> out;
  Statement query = prepare(db_, sql);
  if (!query) return out;
  while (sqlite3_step(query.get()) == SQLITE_ROW) {
    Purchase p;
    p.transaction = sqlite3_column_int64(query.get(), 0);
    const unsigned char* product = sqlite3_column_text(query.get(), 1);
    p.product = product ? reinterpret_cast<const char*>(product) : "";
    p.consumable = sqlite3_column_int(query.get(), 2) != 0;
    const unsigned char* state = sqlite3_column_text(query.get(), 3);
    p.complete = state && std::string_view(reinterpret_cast<const char*>(state)) == "complete";
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<StoreAccount::Purchase> StoreAccount::pending() const {
  return select(
      "SELECT transaction_id, product, consumable, state FROM purchases WHERE state = 'pending' "
      "ORDER BY transaction_id");
}

std::vector<StoreAccount::Purchase> StoreAccount::all() const {
  return select("SELECT transaction_id, product, consumable, state FROM purchases ORDER BY transaction_id");
}

// Pending rows are included: a one-time product is owned from the moment it is charged.
std::vector<std::string> StoreAccount::owned() const {
  std::vector<std::string> out;
  for (Purchase& p :
       select("SELECT transaction_id, product, consumable, state FROM purchases WHERE consumable = 0 "
              "ORDER BY transaction_id"))
    out.push_back(std::move(p.product));
  return out;
}

}  // namespace engine
