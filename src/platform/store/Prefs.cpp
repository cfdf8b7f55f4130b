/*
 * Keeps int and text settings in a map and mirrors changes to a SQLite file. Opening takes the
 * folder lock and loads the file's rows into values_; reads then look only at that map. A set goes
 * through store, which updates the map and queues the key in pending_. flush writes the queue in
 * one transaction, at once or when the outermost atomically ends, and tries again on a reopened
 * connection. An empty path_ means there is no file, so flush just drops the queue.
 */
#include "platform/store/Prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefsFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace prefs_file;

static_assert(sizeof(int) == 4, "prefs ints are 32-bit");

constexpr const char* kInUse = "another copy of the game is running";

std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

// The player's words for why a write could not reach the file.
std::string cannotSaveReason(int code) {
  // The low byte is sqlite's primary code, so extended codes land in the same case: 1032
  // (SQLITE_READONLY_DBMOVED) & 0xff is 8, SQLITE_READONLY.
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return "the data folder is read-only";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds the data file";
    default:
      return "the disk is full or failing";
  }
}

// A text that is a whole number in int's range, as an int.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  // from_chars takes no leading space or plus sign and stops at the first character that doesn't
  // fit, so end is checked too: "-7" gives -7, "12a" stops after 12 and is refused, "2147483648"
  // is out of range.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::unique_ptr<Prefs> Prefs::open(const std::filesystem::path& dataDir) {
  std::unique_ptr<Prefs> prefs(new Prefs());
  try {
    prefs->attach(dataDir);
  } catch (const std::exception& e) {
    // attach may have thrown halfway, with a connection, the lock or some values in place.
    // Dropping them leaves path_ empty, which is what keeps later sets in memory.
    prefs->detach();
    prefs->values_.clear();
    prefs->cannotSave_ = "the data folder cannot be used";
    Log::error(std::string("prefs: could not open the store: ") + e.what() + "; running from memory only");
  }
  return prefs;
}

std::unique_ptr<Prefs> Prefs::inMemory() { return std::unique_ptr<Prefs>(new Prefs()); }

Prefs::Prefs() = default;

Prefs::~Prefs() { detach(); }

void Prefs::attach(const std::filesystem::path& dataDir) {
  // Assume the worst first: an early return below leaves this reason in place, or a more exact
  // one, and only a store opened for writing clears it.
  cannotSave_ = "the data folder cannot be used";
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
  // The lock comes before any look at the file, because adopt may change file modes, rename the
  // file or create the table, which is the owner's business.
  lock_ = std::make_unique<FolderLock>(dataDir);
  inUse_ = lock_->state() == FolderLock::State::TakenElsewhere;
  if (inUse_) {
    cannotSave_ = kInUse;
    Log::error("prefs: another copy of the game is using " + dataDir.string() + "; this one will not save");
  }
  if (!adopt(dataDir / kFileName)) return;
  if (!inUse_) cannotSave_.clear();
}

// Opens and reads the file, moving a bad one aside; false when the store runs from memory.
bool Prefs::adopt(const std::filesystem::path& file) {
  if (!inUse_) mendJournalModes(file);
  Opened opened;
  bool readOnly = false;
  std::string unwritable;  // why a file that reads could not be opened for writing
  // At most two rounds: the first may move a bad file aside, the second opens the fresh one sqlite
  // creates in its place. If that is bad too, the run goes on from memory.
  for (int round = 0;; ++round) {
    opened = openAndInspect(file, Access::ReadWrite);
    readOnly = opened.readOnly;  // sqlite opens a file it may not write read-only
    if (readOnly) unwritable = "the data folder is read-only";
    if (opened.inspection.verdict == Verdict::Unreadable) {
      // Still read what can be read: a read-only folder or a full disk keeps the wallet on show.
      const Inspection first = opened.inspection;
      // ReadOnly comes before Immutable because it still honours the journal. If a fallback can
      // read the file but finds it bad, the loop stops with opened still Unreadable, so the file
      // is left where it is.
      for (Access access : {Access::ReadOnly, Access::Immutable}) {
        Opened fallback = openAndInspect(file, access);
        if (fallback.inspection.verdict == Verdict::Unreadable) continue;
        // A read past the journal may see a half-written state: only a sound result is trusted.
        if (fallback.inspection.verdict != Verdict::Sound) break;
        opened = std::move(fallback);
        if (!readOnly) {
          unwritable = cannotSaveReason(first.code);
          Log::error("prefs: could not open " + file.string() + " for writing: " + first.detail);
        }
        readOnly = true;
        break;
      }
    }
    if (opened.inspection.verdict == Verdict::Sound) break;
    if (opened.inspection.verdict == Verdict::Unreadable) {
      Log::error("prefs: could not read " + file.string() + ": " + opened.inspection.detail +
                 "; running from memory only");
      return false;
    }
    opened.db.reset();
    const char* what = opened.inspection.verdict == Verdict::Foreign ? "is not this game's store" : "is damaged";
    const std::string problem = "prefs: " + file.string() + " " + what + " (" + opened.inspection.detail + ")";
    if (inUse_) {
      Log::error(problem + "; left alone while another copy runs; running from memory only");
      return false;
    }
    std::string error;
    const fs::path aside = round == 0 ? moveAside(file, error) : fs::path();
    if (aside.empty()) {
      if (round > 0) error = "still damaged after moving the old file aside";
      Log::error(problem + " and could not be moved aside: " + error + "; running from memory only");
      return false;
    }
    Log::error(problem + "; moved it to " + aside.string() + " and started a fresh store");
    setAside_ = "Saved progress could not be read; it was set aside and a fresh start made.";
  }

  // Entries start as not saved and are marked saved only once the upsert is ready, so an earlier
  // return leaves none claiming to be on file.
  for (auto& [key, value] : opened.inspection.values)
    values_.insert_or_assign(key, Entry{std::move(value), false});
  sqlite3* db = opened.db.get();
  // openAndInspect switched off the checkpoint on close in case the file had to be moved. It is
  // accepted now, so closing may fold the WAL into it again.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  std::string error;
  if (readOnly) {
    if (!inUse_) {
      cannotSave_ = unwritable;
      Log::error("prefs: " + file.string() + " is read-only to this run (" + unwritable +
                 "); changes will not be saved");
    }
  } else if (!inUse_ && !setUpForWriting(db, opened.inspection.hasTable, error)) {
    Log::error("prefs: could not set up " + file.string() + ": " + error + "; running from memory only");
    return false;
  }
  sqlite3_stmt* upsert = nullptr;
  // Preparing needs the table but not write access, so it works on a read-only store. If set-up
  // was skipped and the file has no prefs table, it fails here and the run goes on from memory.
  if (sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) != SQLITE_OK) {
    Log::error("prefs: could not prepare saving to " + file.string() + ": " + sqlite3_errmsg(db) +
               "; running from memory only");
    return false;
  }
  for (auto& item : values_) item.second.saved = true;
  db_ = opened.db.release();
  upsert_ = upsert;
  path_ = file;
  persistent_ = !readOnly && !inUse_;
  // A read-only file also returns false, although its values are loaded: attach then keeps the
  // reason in cannotSave_ and doesn't clear it.
  return !readOnly;
}

void Prefs::detach() {
  // The statement goes before its connection, and the lock goes last, so another copy can't take
  // the folder while this one has the file open. Both sqlite calls accept null.
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
  persistent_ = false;
  lock_.reset();
}

const Prefs::Entry* Prefs::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void Prefs::wrongKind(const std::string& key, const Entry& entry, std::string_view wanted) const {
  // Mutable, so const reads can set it. It keeps a key read every frame from filling the log;
  // store clears it when the value is replaced.
  if (entry.kindReported) return;
  entry.kindReported = true;
  const std::string* text = std::get_if<std::string>(&entry.value);
  const bool counts = text && wholeNumber(*text);
  Log::error("prefs: " + inQuotes(key) + " holds " + (text ? "a text" : "an int") + " but is read as " +
             std::string(wanted) + (counts ? "; its number counts" : "; the default counts"));
}

bool Prefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

int Prefs::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* value = std::get_if<int>(&it->second.value)) return *value;
  wrongKind(it->first, it->second, "an int");
  return wholeNumber(std::get<std::string>(it->second.value)).value_or(defaultValue);
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const std::string* value = std::get_if<std::string>(&it->second.value)) return *value;
  wrongKind(it->first, it->second, "a text");
  return std::string(defaultValue);
}

void Prefs::setInt(std::string_view key, int value) { store(key, Value(value)); }

void Prefs::setString(std::string_view key, std::string_view value) {
  try {
    store(key, Value(std::string(value)));
  } catch (const std::exception&) {
    Log::error("prefs: could not keep " + inQuotes(key) + ": out of memory");
  }
}

void Prefs::atomically(const std::function<void()>& change) {
  // A guard object, so the depth drops even when change throws. With two nested calls it runs 1,
  // 2, 1, 0, and only the last step flushes.
  struct Depth {
    Prefs& prefs;
    explicit Depth(Prefs& p) : prefs(p) { ++prefs.batchDepth_; }
    ~Depth() {
      if (--prefs.batchDepth_ == 0) prefs.flush();
    }
  } depth(*this);
  change();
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
      it->second.saved = false;
      it->second.kindReported = false;
    }
    // The queue holds keys, not values, and each key once. Setting a to 1, b to 2 and a to 3 in a
    // batch queues a and b, and the write picks up 3 and 2 from the map.
    if (std::find(pending_.begin(), pending_.end(), it->first) == pending_.end()) pending_.push_back(it->first);
  } catch (const std::exception&) {
    Log::error("prefs: could not keep " + inQuotes(key) + ": out of memory");
  }
  if (batchDepth_ == 0) flush();
}

void Prefs::flush() {
  try {
    if (pending_.empty()) return;
    if (path_.empty()) {  // running from memory: there is nowhere to write, and the notice says so
      pending_.clear();
      return;
    }
    std::string error;
    int code = SQLITE_BUSY;
    if (inUse_) {
      error = kInUse;
    } else {
      // A handle lost to an earlier failure is reopened at once.
      code = db_ ? writePending(error) : SQLITE_CANTOPEN;
      // A failed attempt is rolled back and leaves pending_ as it was, so the second one writes
      // the whole queue again.
      if (code != SQLITE_OK) {
        if (db_) Log::info("prefs: a save failed (" + error + "); reopening the store to try once more");
        code = reopen(error);
        if (code == SQLITE_OK) code = writePending(error);
      }
    }
    if (code == SQLITE_OK) {
      for (const std::string& key : pending_) values_.find(key)->second.saved = true;
      cannotSave_.clear();
      persistent_ = true;
    } else {
      std::string names;
      for (const std::string& key : pending_) names += (names.empty() ? "" : ", ") + inQuotes(key);
      Log::error("prefs: could not save " + names + ": " + error);
      if (!inUse_) cannotSave_ = cannotSaveReason(code);
    }
    // Emptied after a failure too. Those entries keep saved false, so setting the same value again
    // is not skipped in store but written anew.
    pending_.clear();
  } catch (const std::exception&) {
    pending_.clear();
    Log::error("prefs: could not save: out of memory");
  }
}

bool Prefs::bindEntry(const std::string& key, const Value& value) {
  sqlite3_stmt* stmt = upsert_;
  const bool isInt = std::holds_alternative<int>(value);
  // SQLITE_STATIC makes sqlite keep the pointers without copying. Key and value live in pending_
  // and values_, which must not change before writePending clears the bindings. Passing the size
  // keeps zero bytes inside a text.
  int rc = sqlite3_bind_text64(stmt, 1, key.c_str(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, isInt ? "int" : "text", -1, SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    if (isInt) {
      rc = sqlite3_bind_int(stmt, 3, std::get<int>(value));
    } else {
      const std::string& text = std::get<std::string>(value);
      rc = sqlite3_bind_text64(stmt, 3, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  return rc == SQLITE_OK;
}

// Every pending key in one transaction. SQLITE_OK, or the failure's code with error set.
int Prefs::writePending(std::string& error) {
  if (!db_ || !upsert_) {
    error = "the store is not open";
    return SQLITE_CANTOPEN;
  }
  // IMMEDIATE takes the write lock up front, so a lock held by another program shows here, after
  // the busy timeout, and not halfway through the rows.
  if (!exec(db_, "BEGIN IMMEDIATE", error)) return sqlite3_errcode(db_);
  for (const std::string& key : pending_) {
    const bool bound = bindEntry(key, values_.find(key)->second.value);
    const int rc = bound ? sqlite3_step(upsert_) : SQLITE_TOOBIG;
    // Read before the ROLLBACK below, since one that works sets the connection's code back to
    // SQLITE_OK.
    const int code = bound ? sqlite3_errcode(db_) : SQLITE_TOOBIG;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
      error = bound ? sqlite3_errmsg(db_) : sqlite3_errstr(SQLITE_TOOBIG);
      std::string ignored;
      exec(db_, "ROLLBACK", ignored);
      return code == SQLITE_OK ? SQLITE_ERROR : code;
    }
  }
  if (!exec(db_, "COMMIT", error)) {
    const int code = sqlite3_errcode(db_);
    std::string ignored;
    exec(db_, "ROLLBACK", ignored);
    return code == SQLITE_OK ? SQLITE_ERROR : code;
  }
  return SQLITE_OK;
}

// A fresh connection to the same file: a journal made writable again, a disk with room again
// or a handle spoilt by an earlier failure all get a second chance.
int Prefs::reopen(std::string& error) {
  // Both handles are cleared first, so if a later step fails, db_ stays null and the next flush
  // comes straight back here.
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  mendJournalModes(path_);
  sqlite3* raw = nullptr;
  // Without SQLITE_OPEN_CREATE a file that has vanished is an error and isn't replaced by an empty
  // one.
  const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  DbHandle db(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return rc;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // A connection that comes back read-only skips set-up and still counts as opened; the write that
  // follows fails with sqlite's read-only code, which cannotSaveReason puts into words.
  if (sqlite3_db_readonly(raw, "main") != 1 && !setUpForWriting(raw, true, error)) return sqlite3_errcode(raw);
  if (sqlite3_prepare_v2(raw, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(raw);
    return sqlite3_errcode(raw);
  }
  db_ = db.release();
  return SQLITE_OK;
}

std::string Prefs::notice() const {
  if (cannotSave_.empty()) return setAside_;
  return "Progress cannot be saved: " + cannotSave_ + ".";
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
    // An empty HOME counts as unset. pw_dir points into buffer, so it is copied to homeDir before
    // the buffer goes away.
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
