/*
 * Gives the store's tests their folders and lets them read, damage, query and lock the database
 * file without going through the store. Files are handled as raw bytes or through separate SQLite
 * connections made for one call; HeldFile alone keeps its connection between calls. Code that
 * needs other privileges runs in a forked child, which sends its verdict to the parent as text
 * through a pipe.
 */
#include "support/PrefsFolder.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/store/Prefs.h"

namespace prefs_testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // The process id and the counter keep folders apart between test programs running at once and
  // between two folders of one test. The test info is null outside a running test, so the object
  // must be made inside one.
  std::string name = std::string("lanesplit-prefs-") + info->test_suite_name() + "-" + info->name() + "-" +
                     std::to_string(getpid()) + "-" + std::to_string(counter++);
  // Parameterized tests have slashes in their names, which would otherwise make nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  root_ = fs::path(testing::TempDir()) / name;
  fs::remove_all(root_);
  fs::create_directories(root_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator opens a subfolder only on increment, after the loop body has restored its modes,
  // so the walk gets into locked folders too.
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::end(it); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

fs::path TempFolder::file() const { return root_ / engine::Prefs::kFileName; }

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 engine(seed);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(engine() & 0xff);
  return bytes;
}

// Runs SQL on a file through its own connection, the way another program would.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text is copied before it is freed, and the connection closed before the check, because a
  // failed ASSERT returns at once.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::vector<std::vector<std::string>> querySql(const fs::path& file, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // A failed prepare leaves stmt null, so the loop is skipped and no rows come back.
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      // An SQL null and the text "NULL" look the same to the caller.
      row.emplace_back(text ? std::string(text, sqlite3_column_bytes(stmt, i)) : "NULL");
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// prefs.sqlite3.damaged-YYYYMMDD-HHMMSS, optionally followed by -N.
bool isDamagedName(const std::string& name) {
  const std::string prefix = "prefs.sqlite3.damaged-";
  if (name.rfind(prefix, 0) != 0) return false;
  std::string shape = name.substr(prefix.size());
  for (char& c : shape)
    if (c >= '0' && c <= '9') c = 'd';
  // With digits turned into d, "20240131-235959-12" reads "dddddddd-dddddd-dd". Index 16 is the
  // first character of N, and nothing but d may follow from there.
  return shape == "dddddddd-dddddd" ||
         (shape.rfind("dddddddd-dddddd-d", 0) == 0 && shape.find_first_not_of('d', 16) == std::string::npos);
}

std::vector<fs::path> damagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (isDamagedName(entry.path().filename().string())) found.push_back(entry.path());
  return found;
}

bool logMentions(const engine::LogCapture& log, std::string_view text) {
  for (const auto& line : log.lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

std::optional<std::string> runUnprivileged(const std::function<std::string()>& body) {
  return runInChild(body, true);
}

std::optional<std::string> runInChild(const std::function<std::string()>& body, bool dropRoot) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    close(fds[0]);
    std::string report;
    // The user id goes last, since after setuid the process may no longer change its groups. The
    // single byte reports that this failed, as an empty report already means success.
    if (dropRoot && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0))
      report = "\x01";
    else
      report = body();
    const ssize_t ignored = write(fds[1], report.data(), report.size());
    (void)ignored;
    // Skips the exit handlers and static destructors copied from the parent.
    _exit(0);
  }
  // While the parent holds a write end, read never reaches the end of the pipe.
  close(fds[1]);
  std::string report;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waiting comes after the reading: a child with a report larger than the pipe's buffer would
  // block in write and never exit.
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child crashed";
  if (report == "\x01") return std::nullopt;
  return report;
}

void makeReadOnly(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), fs::perms(0444));
  // Mode 0555 still lets the folder be listed and entered, but no file in it can be created,
  // renamed or deleted.
  fs::permissions(folder, fs::perms(0555));
}


HeldFile::HeldFile(const fs::path& file) {
  // IMMEDIATE takes the write lock now; a plain BEGIN would leave it until the first write.
  held_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
          sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void HeldFile::release() {
  // Makes a second call harmless, such as the destructor's after an explicit release.
  if (!db_) return;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
  db_ = nullptr;
  held_ = false;
}

}  // namespace prefs_testing
