/*
 * Runs the game binary as its own process: through a shell when a test wants the output and exit
 * status, by direct spawn when it needs the process id. The kill soak builds on the second way. It
 * times whole runs by polling the log for the marks, then kills later runs at random moments
 * around that span. Each run is reaped before the next starts, so runs of one soak never overlap
 * on the shared log path.
 */
#include "support/Program.h"

#include <gtest/gtest.h>

#include "platform/store/Prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {
std::string shellQuote(const std::string& s) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

ProgramResult runLanesplit(const std::vector<std::string>& args) {
  std::vector<std::string> verbose = args;
  verbose.emplace_back("--verbose");
  return runLanesplitAsPlayer(verbose);
}

ProgramResult runLanesplitAsPlayer(const std::vector<std::string>& args) {
  std::string command = shellQuote(LANESPLIT_BINARY);
  for (const std::string& a : args) command += " " + shellQuote(a);
  command += " 2>&1";
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int raw = pclose(pipe);
  // The status is -1 both when the shell did not exit normally and when popen failed.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

int spawnLanesplit(const std::vector<std::string>& args) {
  std::vector<std::string> all{LANESPLIT_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, which must not change before the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so 0 means success.
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  return spawned == 0 ? pid : -1;
}

namespace {

// Waits until the log holds a line with `marker` or the program ends; true when it ended.
bool awaitMarker(pid_t pid, int& status, const std::filesystem::path& log, const std::string& marker) {
  // A log that does not exist yet reads as empty, so polling may begin before the program creates
  // it. When this returns true the child is already reaped, and the caller must not wait for or
  // signal that pid again.
  while (readFile(log).find(marker) == std::string::npos) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

}  // namespace

double runLanesplitKilledAfter(const std::vector<std::string>& args,
                               std::optional<std::chrono::microseconds> killAfter, const LogMarks& marks) {
  std::vector<std::string> all = args;
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("lanesplit-soak-" + std::to_string(getpid()) + ".log");
  if (!marks.from.empty()) {
    // A log left by the previous run would already hold the mark and start the clock too early.
    std::filesystem::remove(log);
    all.insert(all.end(), {"--log", log.string()});
  }
  const int pid = spawnLanesplit(all);
  if (pid < 0) return -1.0;
  int status = 0;
  // The clock starts at the first mark, so the start-up's spread does not count.
  bool ended = !marks.from.empty() && awaitMarker(pid, status, log, marks.from);
  const auto start = std::chrono::steady_clock::now();
  // Stays equal to start when a `to` mark is set and the run is killed or ends before `from`
  // appears; the result is then 0.
  auto stop = start;
  if (killAfter && !ended) {
    std::this_thread::sleep_until(start + *killAfter);
    // A program that ended during the sleep has not been reaped yet, so its pid cannot belong to
    // another process.
    kill(pid, SIGKILL);
  } else if (!marks.to.empty() && !ended) {
    ended = awaitMarker(pid, status, log, marks.to);
    stop = std::chrono::steady_clock::now();
  }
  if (!ended) waitpid(pid, &status, 0);
  if (marks.to.empty()) stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(stop - start).count();
}

double killSoak(int trials, unsigned seed, const LogMarks& marks,
                const std::function<std::filesystem::path(int)>& prepare,
                const std::function<std::vector<std::string>(const std::filesystem::path&)>& args,
                const std::function<void(int, const std::filesystem::path&)>& check) {
  const auto whole = prepare(0);
  double wall = runLanesplitKilledAfter(args(whole), std::nullopt, marks);
  EXPECT_GT(wall, 0.0) << "the program did not start";
  if (wall <= 0.0) return wall;
  check(0, whole);
  // The fastest of three whole runs: a busy machine slows some runs, and kills aimed past the
  // span of a slow one would mostly land after it.
  for (int again = 0; again < 2; ++again)
    wall = std::min(wall, runLanesplitKilledAfter(args(prepare(-1 - again)), std::nullopt, marks));
  std::mt19937 random(seed);
  // With a span of 0.5 s the kills fall between 0 and 0.6 s. About a sixth of them come after the
  // span, so a finished piece of work is checked too. The same seed draws the same fractions, but
  // the moments scale with the measured span.
  std::uniform_real_distribution<double> moment(0.0, 1.2 * wall);
  for (int trial = 1; trial <= trials && !::testing::Test::HasFatalFailure(); ++trial) {
    const auto data = prepare(trial);
    runLanesplitKilledAfter(args(data), std::chrono::microseconds(static_cast<long long>(moment(random) * 1e6)),
                            marks);
    check(trial, data);
  }
  return wall;
}

TempDir::TempDir() {
  std::random_device rd;
  // The random number tells apart several folders made by one process.
  path_ = std::filesystem::temp_directory_path() /
          ("lanesplit-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  const auto p = path_ / name;
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // path is returned.
  std::ofstream(p) << text;
  return p.string();
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support

std::string testing_support::readBinary(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void testing_support::markWelcomeGiftOffered(const std::filesystem::path& dataDir) {
  // The flag is stored as the text "true", not as a boolean.
  engine::Prefs::open(dataDir)->setString("IsGotWelcomeGift", "true");
}
