/*
 * Checks the parsers for numbers held in text and the reader that walks a parsed XML document. A
 * list or decimal parses as a whole or gives nothing. An XmlReading writes into the caller's
 * variables until its first failure, which it logs; the reads tried after that fail and leave
 * their targets alone. A failed document parse is reported through the returned text, which is
 * empty on success.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/Xml.h"

namespace {

TEST(Xml, NumberFormsOfTheConfigurationFiles) {
  using List = std::optional<std::vector<int>>;
  // Empty text is a valid list of no numbers, while an empty piece, as in "1__2" or "_1", fails
  // the whole list, and so does a number too large for int.
  const std::pair<const char*, List> lists[] = {
      {"3_7_12", std::vector<int>{3, 7, 12}}, {"2_0_3", std::vector<int>{2, 0, 3}}, {"5", std::vector<int>{5}},
      {"", std::vector<int>{}},               {"1__2", std::nullopt},               {"1_a", std::nullopt},
      {"1,2", std::nullopt},                  {"_1", std::nullopt},                 {"99999999999", std::nullopt},
  };
  for (const auto& [text, expected] : lists) EXPECT_EQ(engine::parseIntList(text), expected) << text;

  // Unlike a list, an empty decimal is a failure. The accepted values are exact in binary, so
  // comparing floats for equality is sound here.
  const std::pair<const char*, std::optional<float>> decimals[] = {
      {"1.5", 1.5f}, {"2", 2.0f}, {"-0.25", -0.25f}, {"1,5", std::nullopt}, {"nan", std::nullopt}, {"", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const auto& [text, expected] : decimals) EXPECT_EQ(engine::parseDecimal(text), expected) << text;

  EXPECT_EQ(engine::splitPair("app_project"), (std::pair<std::string, std::string>{"app", "project"}));
  EXPECT_EQ(engine::splitPair("a_b_c"), (std::pair<std::string, std::string>{"a", "b"}));
  EXPECT_EQ(engine::splitPair("alone"), (std::pair<std::string, std::string>{"alone", ""}));
}

TEST(Xml, ReadingStopsAtTheFirstMissOrBadValueAndKeepsWhatCameBefore) {
  engine::XmlDocument doc;
  ASSERT_EQ(doc.parse(R"(<Root><A n="4" list="1_2"/><B n="x"/><C n="9"/><d.e.f n="1"/></Root>)"), "");
  engine::XmlElement root = doc.root("Root");
  ASSERT_TRUE(root);
  EXPECT_FALSE(doc.root("Other"));
  EXPECT_TRUE(root.child("d.e.f"));  // names with dots, as package identifiers are

  engine::LogCapture log;
  engine::XmlReading r("test file");
  int a = 0, b = -1, c = -1;
  std::vector<int> list{7};
  int fixed[2] = {8, 9};
  EXPECT_TRUE(r.integer(r.element(root, "A"), "n", a));
  // The attribute holds two numbers but the count is 1, so fixed[0] becomes 1 and fixed[1] keeps
  // its 9.
  EXPECT_TRUE(r.intArray(r.element(root, "A"), "list", fixed, 1));  // never past the end
  EXPECT_FALSE(r.integer(r.element(root, "B"), "n", b));           // stops here
  EXPECT_FALSE(r.integer(r.element(root, "C"), "n", c));           // and reads no more
  // This same attribute was read without trouble above, so only the stopped state can make it
  // fail.
  EXPECT_FALSE(r.intList(r.element(root, "A"), "list", list));
  EXPECT_EQ(a, 4);
  EXPECT_EQ(fixed[0], 1);
  EXPECT_EQ(fixed[1], 9);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(c, -1);
  EXPECT_EQ(list, std::vector<int>{7});
  EXPECT_TRUE(r.stopped());
  EXPECT_TRUE(log.containsError("test file: B/n is not a whole number: \"x\"; reading stopped"));

  // The stop belongs to the reading, not to the document, so a fresh one starts clean on the same
  // root.
  engine::XmlReading missing("test file");
  std::string s = "kept";
  EXPECT_FALSE(missing.text(missing.element(root, "Z"), "n", s));
  EXPECT_EQ(s, "kept");
  EXPECT_TRUE(log.containsError("test file: missing element Z; reading stopped"));
}

TEST(Xml, ParseFailuresSayWhatAndWhere) {
  for (const char* text : {"", "<GameData>", "<a><b></a>", "not xml at all"}) {
    engine::XmlDocument doc;
    const std::string failure = doc.parse(text);
    EXPECT_FALSE(failure.empty()) << text;
    EXPECT_NE(failure.find("offset"), std::string::npos) << text;
  }
}

}  // namespace
