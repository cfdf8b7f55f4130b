/*
 * Fixes the grammar of play scripts by feeding text to parsePlayScript and comparing the steps, or
 * the exact error message, that come back. Small builders make the expected Step and Target
 * values, and tables of cases run through a loop. The parser tests work on strings alone; the
 * fixture near the end writes real files for loadPlayScript. Messages are compared in full, so new
 * wording in the parser needs the same change in the tables here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/PlayScript.h"

namespace app {
namespace {

// Lets set fill in just the fields a case is about; the rest keep the defaults of Step. Without a
// set argument the std::function is empty, and calling it would throw, hence the test before the
// call.
Step step(StepKind kind, const std::function<void(Step&)>& set = {}) {
  Step s;
  s.kind = kind;
  if (set) set(s);
  return s;
}

// An absent argument and an argument of 0 are different targets: Name leaves the optional empty,
// Name(0) fills it.
Target operation(std::string name, std::optional<int> argument = std::nullopt) {
  Target t;
  t.operation = std::move(name);
  t.argument = argument;
  return t;
}

Target object(std::string name) {
  Target t;
  t.object = std::move(name);
  return t;
}

// Each case is a one-line script. A # standing alone between blanks starts a comment, while one
// joined to a word stays: "#Slot#2 (x): ok!" names the object "Slot#2 (x): ok!".
TEST(PlayScript, ParsesEachStep) {
  struct Case {
    std::string line;
    Step expected;  // line number and source are filled in by the loop
  };
  const std::vector<Case> cases = {
      {"at 2", step(StepKind::At, [](Step& s) { s.seconds = 2; })},
      {"at 0.5", step(StepKind::At, [](Step& s) { s.seconds = 0.5; })},
      {"at 1e1", step(StepKind::At, [](Step& s) { s.seconds = 10; })},
      {"  wait \t 0  ", step(StepKind::Wait, [](Step& s) { s.seconds = 0; })},
      {"wait 3 # let it settle", step(StepKind::Wait, [](Step& s) { s.seconds = 3; })},
      {"press Accelnow", step(StepKind::Press, [](Step& s) { s.target = operation("Accelnow"); })},
      {"release Accelnow",
       step(StepKind::Release, [](Step& s) { s.target = operation("Accelnow"); })},
      {"click Onewayclicked(1)",
       step(StepKind::Click, [](Step& s) { s.target = operation("Onewayclicked", 1); })},
      {"click Selectmission(-2) # back two",
       step(StepKind::Click, [](Step& s) { s.target = operation("Selectmission", -2); })},
      {"click _go_2", step(StepKind::Click, [](Step& s) { s.target = operation("_go_2"); })},
      {"click #Play button",
       step(StepKind::Click, [](Step& s) { s.target = object("Play button"); })},
      {"press #Play button   # the big one",
       step(StepKind::Press, [](Step& s) { s.target = object("Play button"); })},
      {"click #Slot#2 (x): ok!",
       step(StepKind::Click, [](Step& s) { s.target = object("Slot#2 (x): ok!"); })},
      {"click Showpauseset if-shown  # the ride may be over",
       step(StepKind::Click, [](Step& s) {
         // A final if-shown is a flag, not part of the target, and the comment behind it does not
         // stop it from being the last word.
         s.target = operation("Showpauseset");
         s.ifShown = true;
       })},
      {"press #Play button if-shown",
       step(StepKind::Press, [](Step& s) {
         // An object name may hold spaces, yet the flag is still split off: the name is "Play
         // button", not "Play button if-shown". The case "#Not if-shownish" below shows that only
         // the whole word counts.
         s.target = object("Play button");
         s.ifShown = true;
       })},
      {"click #Not if-shownish", step(StepKind::Click, [](Step& s) { s.target = object("Not if-shownish"); })},
      {"key leftarrow down", step(StepKind::Key,
                                  [](Step& s) {
                                    // Typed as leftarrow, kept as LeftArrow, the spelling in the
                                    // key name list.
                                    s.key = "LeftArrow";
                                    s.down = true;
                                  })},
      {"key SPACE up", step(StepKind::Key, [](Step& s) { s.key = "Space"; })},
      {"tilt -0.25", step(StepKind::Tilt, [](Step& s) { s.tiltX = -0.25; })},
      {"tilt 1", step(StepKind::Tilt, [](Step& s) { s.tiltX = 1; })},
      {"expect-log race started within 5", step(StepKind::ExpectLog,
                                                [](Step& s) {
                                                  s.text = "race started";
                                                  s.seconds = 5;
                                                })},
      {"expect-log \"a within b\" within 5", step(StepKind::ExpectLog,
                                                  [](Step& s) {
                                                    // The last within is the separator. The quotes group
                                                    // the text and are not part of it.
                                                    s.text = "a within b";
                                                    s.seconds = 5;
                                                  })},
      {"expect-log \" keep # this \" within 2 # but not this", step(StepKind::ExpectLog,
                                                                    [](Step& s) {
                                                                      // Quotes keep the outer blanks and shield the #, so
                                                                      // the comment only begins at the second #, after the
                                                                      // 2.
                                                                      s.text = " keep # this ";
                                                                      s.seconds = 2;
                                                                    })},
      {"expect-log within within 0.5", step(StepKind::ExpectLog,
                                            [](Step& s) {
                                              s.text = "within";
                                              s.seconds = 0.5;
                                            })},
      {"expect-log say \"hi\" within 1", step(StepKind::ExpectLog,
                                              [](Step& s) {
                                                // Quotes that do not open the text are ordinary
                                                // characters and stay in it.
                                                s.text = "say \"hi\"";
                                                s.seconds = 1;
                                              })},
      {"wait-for Nextbuttonclicked within 300", step(StepKind::WaitFor,
                                                     [](Step& s) {
                                                       s.target = operation("Nextbuttonclicked");
                                                       s.seconds = 300;
                                                     })},
      {"wait-for #Race results within gate within 2 # a name with spaces",
       step(StepKind::WaitFor,
            [](Step& s) {
              // Splitting at the first within would give the name "Race results" and the seconds
              // "gate within 2"; the last one is what counts.
              s.target = object("Race results within gate");
              s.seconds = 2;
            })},
      {"wait-for Onewayclicked(0) within 1.5", step(StepKind::WaitFor,
                                                    [](Step& s) {
                                                      s.target = operation("Onewayclicked", 0);
                                                      s.seconds = 1.5;
                                                    })},
      {"quit", step(StepKind::Quit)},
      {"quit # done", step(StepKind::Quit)},
  };
  for (const Case& c : cases) {
    PlayScriptResult result = parsePlayScript(c.line);
    ASSERT_TRUE(result.ok()) << c.line << ": " << result.error;
    ASSERT_EQ(result.script->steps.size(), 1u) << c.line;
    // The case is const, so a copy receives the line number and source. The source is the raw
    // text, with its blanks and comment.
    Step expected = c.expected;
    expected.line = 1;
    expected.source = c.line;
    EXPECT_EQ(result.script->steps[0], expected) << c.line;
  }
}

TEST(PlayScript, NumbersLinesAcrossBlanksAndCommentsAndKeepsTheSource) {
  const std::string text =
      "# warm-up\r\n"
      "\r\n"
      "  at 1\r\n"
      "\t# indented comment\n"
      "at 1\n"
      "\n"
      "wait 2 # trailing";  // no final newline
  PlayScriptResult result = parsePlayScript(text);
  ASSERT_TRUE(result.ok()) << result.error;
  const auto& steps = result.script->steps;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].source, "  at 1");
  EXPECT_EQ(steps[1].line, 5);
  EXPECT_EQ(steps[1].kind, StepKind::At);  // the same time again is allowed
  EXPECT_EQ(steps[2].line, 7);
  // The last line counts without a newline after it, and its comment stays in the source.
  EXPECT_EQ(steps[2].source, "wait 2 # trailing");
}

TEST(PlayScript, EmptyOrCommentOnlyScriptHasNoSteps) {
  for (std::string_view text : {"", "\n\n", "# nothing\n   # here\n"}) {
    PlayScriptResult result = parsePlayScript(text);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.script->steps.empty());
  }
}

TEST(PlayScript, RejectsMalformedLines) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Tail of the bad target messages. Parentheses must hold exactly one integer that fits an int,
  // so Foo(), Foo(1.5) and Foo(1,2) fail, and so does Foo(99999999999), well above 2147483647.
  const std::string badTarget = " (expected Name, Name(INT) or #Object)";
  // A number must fill its whole word: 1s is refused, and so is 1e999, which overflows a double.
  // The last rows hold input that cannot be echoed as it is: control and non-ASCII bytes come back
  // as hex escapes, and 100000 letters are cut to 40 and three dots. The three NUL bytes need the
  // explicit length 3, as a string built from the bare literal would end at the first.
  const std::vector<Case> cases = {
      {"jump", "line 1: unknown step \"jump\""},
      {"\n# comment\n   \n  # indented\njump 3", "line 5: unknown step \"jump\""},
      {"AT 1", "line 1: unknown step \"AT\""},
      {"wait 1\r\nquit now\r\n", "line 2: quit expects no arguments, got 1"},
      {"jump\nfly", "line 1: unknown step \"jump\""},  // stops at the first error
      // at / wait
      {"at", "line 1: at expects 1 argument, got 0"},
      {"at # later", "line 1: at expects 1 argument, got 0"},
      {"at 1 2", "line 1: at expects 1 argument, got 2"},
      {"wait", "line 1: wait expects 1 argument, got 0"},
      {"at -1", "line 1: at needs a non-negative number of seconds, got \"-1\""},
      {"at 1s", "line 1: at needs a non-negative number of seconds, got \"1s\""},
      {"at +1", "line 1: at needs a non-negative number of seconds, got \"+1\""},
      {"at nan", "line 1: at needs a non-negative number of seconds, got \"nan\""},
      {"wait inf", "line 1: wait needs a non-negative number of seconds, got \"inf\""},
      {"wait 1e999", "line 1: wait needs a non-negative number of seconds, got \"1e999\""},
      {"wait -0.5", "line 1: wait needs a non-negative number of seconds, got \"-0.5\""},
      {"at 5\nwait 1\nat 2.5", "line 3: at 2.5 is before the previous at 5"},
      // press / release / click
      {"press", "line 1: press expects a target"},
      {"click # just a comment", "line 1: click expects a target"},
      {"release #", "line 1: release expects a target"},
      {"click Accel now", "line 1: bad target \"Accel now\"" + badTarget},
      {"click 1up", "line 1: bad target \"1up\"" + badTarget},
      {"click Foo-bar", "line 1: bad target \"Foo-bar\"" + badTarget},
      {"click Foo(", "line 1: bad target \"Foo(\"" + badTarget},
      {"click Foo()", "line 1: bad target \"Foo()\"" + badTarget},
      {"click Foo(x)", "line 1: bad target \"Foo(x)\"" + badTarget},
      {"click Foo(1.5)", "line 1: bad target \"Foo(1.5)\"" + badTarget},
      {"click Foo(1,2)", "line 1: bad target \"Foo(1,2)\"" + badTarget},
      {"click Foo(1)x", "line 1: bad target \"Foo(1)x\"" + badTarget},
      {"click Foo(99999999999)", "line 1: bad target \"Foo(99999999999)\"" + badTarget},
      // key
      {"key", "line 1: key expects 2 arguments, got 0"},
      {"key W", "line 1: key expects 2 arguments, got 1"},
      {"key W down now", "line 1: key expects 2 arguments, got 3"},
      {"key Enter down", "line 1: unknown key \"Enter\""},
      {"key Left down", "line 1: unknown key \"Left\""},
      {"key W pressed", "line 1: key needs down or up, got \"pressed\""},
      {"key W Down", "line 1: key needs down or up, got \"Down\""},
      // tilt
      {"tilt", "line 1: tilt expects 1 argument, got 0"},
      {"tilt left", "line 1: tilt needs a finite number, got \"left\""},
      {"tilt nan", "line 1: tilt needs a finite number, got \"nan\""},
      {"tilt -inf", "line 1: tilt needs a finite number, got \"-inf\""},
      // expect-log
      {"expect-log", "line 1: expect-log expects TEXT within SECONDS"},
      {"expect-log hello", "line 1: expect-log expects TEXT within SECONDS"},
      {"expect-log hello within", "line 1: expect-log expects TEXT within SECONDS"},
      {"expect-log hello within5", "line 1: expect-log expects TEXT within SECONDS"},
      {"expect-log within 5", "line 1: expect-log needs a non-empty text"},
      {"expect-log \"\" within 5", "line 1: expect-log needs a non-empty text"},
      {"expect-log \"open within 5", "line 1: expect-log text has an unmatched quote"},
      {"expect-log hi within -1",
       "line 1: expect-log needs a non-negative number of seconds, got \"-1\""},
      {"expect-log hi within 5 6",
       "line 1: expect-log needs a non-negative number of seconds, got \"5 6\""},
      // wait-for
      {"wait-for Accelnow", "line 1: wait-for expects TARGET within SECONDS"},
      {"wait-for within 5", "line 1: wait-for expects a target"},
      {"wait-for Accel now within 5", "line 1: bad target \"Accel now\" (expected Name, Name(INT) or #Object)"},
      {"wait-for Accelnow within soon", "line 1: wait-for needs a non-negative number of seconds, got \"soon\""},
      // A bad line is quoted short and printable, whatever it holds.
      {"jump\x01\xff\"\\", "line 1: unknown step \"jump\\x01\\xff\\\"\\\\\""},
      {"click " + std::string(100000, 'x') + "!", "line 1: bad target \"" + std::string(40, 'x') + "...\"" + badTarget},
      {std::string("\0\0\0", 3), "line 1: unknown step \"\\x00\\x00\\x00\""},
  };
  for (const Case& c : cases) {
    PlayScriptResult result = parsePlayScript(c.text);
    EXPECT_FALSE(result.ok()) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
  }
}

// Tries each key name as listed, in lower case and in upper case, and wants the listed spelling
// back each time.
TEST(PlayScript, KeyNamesAreCaseInsensitiveAndStoredCanonically) {
  const std::vector<std::string_view> names = {
      "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "W",     "A",           "S",
      "D",         "Q",          "E",       "F",         "Space", "LeftControl", "RightControl",
      "LeftShift", "RightShift", "Return",  "Escape",    "Tab",   "Backspace",   "PageUp",
      "PageDown",  "B", "C", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "R", "T", "U", "V", "X", "Y", "Z",
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // Compared as sequences, so a key added, removed or moved in the parser's list has to be changed
  // here as well.
  EXPECT_EQ(std::vector<std::string_view>(playScriptKeyNames().begin(), playScriptKeyNames().end()),
            names);
  for (std::string_view name : names) {
    std::string lowered(name), raised(name);
    // tolower and toupper are undefined for most negative values, which a plain char may have, so
    // each character goes through unsigned char first.
    for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : raised) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const std::string& spelling : {std::string(name), lowered, raised}) {
      PlayScriptResult result =
          parsePlayScript("key " + spelling + " down\nkey " + spelling + " up");
      ASSERT_TRUE(result.ok()) << spelling << ": " << result.error;
      EXPECT_EQ(result.script->steps[0].key, name);
      EXPECT_TRUE(result.script->steps[0].down);
      EXPECT_FALSE(result.script->steps[1].down);
    }
  }
}

// Prints a target, parses the text back through a click step and expects an equal target, so
// describe has to use script syntax.
TEST(PlayScript, TargetDescribeRoundTrips) {
  struct Case {
    Target target;
    std::string text;
  };
  const std::vector<Case> cases = {
      {operation("Accelnow"), "Accelnow"},
      {operation("Onewayclicked", 1), "Onewayclicked(1)"},
      {operation("Selectmission", -2), "Selectmission(-2)"},
      {operation("Zero", 0), "Zero(0)"},
      {object("Play button"), "#Play button"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.target.describe(), c.text);
    EXPECT_EQ(c.target.isObject(), c.text[0] == '#') << c.text;
    PlayScriptResult result = parsePlayScript("click " + c.text);
    ASSERT_TRUE(result.ok()) << c.text << ": " << result.error;
    EXPECT_EQ(result.script->steps[0].target, c.target) << c.text;
  }
}

// The same words appear in scripts and in the parser's messages, so they must match letter for
// letter. The table is written by hand: a new kind needs a row.
TEST(PlayScript, StepKindNamesAreTheScriptWords) {
  const std::vector<std::pair<StepKind, std::string_view>> cases = {
      {StepKind::At, "at"},       {StepKind::Wait, "wait"},
      {StepKind::Press, "press"}, {StepKind::Release, "release"},
      {StepKind::Click, "click"}, {StepKind::Key, "key"},
      {StepKind::Tilt, "tilt"},   {StepKind::ExpectLog, "expect-log"},
      {StepKind::WaitFor, "wait-for"}, {StepKind::Quit, "quit"}};
  for (const auto& [kind, word] : cases) EXPECT_EQ(stepKindName(kind), word);
}

// Gives each file test its own folder. gtest builds a fresh fixture per test and calls TearDown
// even after a failed assertion, so the files do not outlive the test that wrote them.
class PlayScriptFile : public ::testing::Test {
 protected:
  // Own folder per process and test: CTest runs the tests of this fixture side by side.
  std::filesystem::path dir_ =
      std::filesystem::path(::testing::TempDir()) /
      ("play_script_test_" + std::to_string(getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Returns the full path, ready for loadPlayScript. Binary mode keeps the bytes as given, so line
  // endings and the size stay exact.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone opens the path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// Without the skip, the UTF-8 mark EF BB BF would make wait an unknown step. In the literal the
// last escape ends at w, which is no hex digit; a word starting with a to f would be swallowed by
// it.
TEST(PlayScript, AByteOrderMarkAtTheStartIsSkipped) {
  PlayScriptResult result = parsePlayScript("\xEF\xBB\xBFwait 1\nquit\n");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.script->steps.size(), 2u);
  // Anywhere else it is an unknown word like any other.
  EXPECT_EQ(parsePlayScript("wait 1\n\xEF\xBB\xBFquit\n").error, "line 2: unknown step \"\\xef\\xbb\\xbfquit\"");
}

TEST_F(PlayScriptFile, LoadsAFile) {
  PlayScriptResult result = loadPlayScript(write("ok.play", "at 1\nclick #Play\nquit\n"));
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.script->steps.size(), 3u);
  EXPECT_EQ(result.script->steps[1].target, object("Play"));
}

// Each expected message starts with the path, and a parser error keeps its line number behind it.
// A missing file and a folder fail differently: the first cannot be opened, the second cannot be
// read.
TEST_F(PlayScriptFile, ErrorsNameTheFile) {
  const std::string bad = write("bad.play", "at 1\n\njump\n");
  const std::string huge = write("huge.play", std::string(kMaxScriptBytes + 1, '#'));
  const std::string missing = (dir_ / "missing.play").string();
  const std::string directory = dir_.string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {bad, bad + ": line 3: unknown step \"jump\""},
      {missing, missing + ": cannot open the file"},
      {directory, directory + ": cannot read the file"},
      {huge, huge + ": larger than 4 MB, too large for a play script"},
      // An endless file is refused once it passes the size, without reading on.
      {"/dev/zero", "/dev/zero: larger than 4 MB, too large for a play script"},
  };
  for (const auto& [path, error] : cases) {
    PlayScriptResult result = loadPlayScript(path);
    EXPECT_FALSE(result.ok()) << path;
    EXPECT_EQ(result.error, error);
  }
}

}  // namespace
}  // namespace app
