/*
 * Sends one line of each kind through the shared log under each terminal setting, and compares
 * what reaches stderr with what a listener hears.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// What reaches stderr, while the file and the listeners always get every line.
std::string terminalFor(Log::Terminal terminal, std::vector<LogCapture::Line>& heard) {
  LogCapture capture;
  Log& log = Log::instance();
  // The log is one shared instance, so its setting is put back before returning, or later tests
  // would inherit it.
  const Log::Terminal before = log.terminal();
  // Pushes out pending text first, so that it doesn't land in the captured output.
  std::fflush(stderr);
  testing::internal::CaptureStderr();
  log.setTerminal(terminal);
  Log::info("info line");
  Log::notice("notice line");
  Log::error("error line");
  Log::diagnosticError("diagnostic line");
  log.setTerminal(before);
  heard = capture.lines();
  return testing::internal::GetCapturedStderr();
}

TEST(LogTerminal, QuietShowsErrorsAndNoticesVerboseEverythingListenersAlwaysAll) {
  struct Case {
    Log::Terminal terminal;
    std::string expected;
  };
  const Case cases[] = {
      {Log::Terminal::Quiet, "notice line\nerror line\n"},
      {Log::Terminal::Verbose, "info line\nnotice line\nerror line\ndiagnostic line\n"},
      {Log::Terminal::Muted, ""},
  };
  for (const Case& c : cases) {
    std::vector<LogCapture::Line> heard;
    EXPECT_EQ(terminalFor(c.terminal, heard), c.expected);
    ASSERT_EQ(heard.size(), 4u);
    // Index 3 is the diagnostic, the last line sent.
    EXPECT_EQ(heard[3].level, Log::Level::Error) << "a diagnostic is still an error line for its readers";
  }
}

}  // namespace
}  // namespace engine
