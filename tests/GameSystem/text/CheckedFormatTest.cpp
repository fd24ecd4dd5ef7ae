/*
 * Compares CheckedFormat's return value, output text and console lines for matching and mismatched
 * formats. The fixture installs a recording console before each test, so a refusal shows up in
 * m_console.m_Lines. A refused format comes back as its own raw text, cut at the limit, with one
 * console line. The table test calls CheckedFormat directly with a pointer and a count; the other
 * tests go through Format, which can also lower the limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "support/Quietly.h"

namespace {

class CheckedFormatTest : public ::testing::Test {
 protected:
  void SetUp() override { IDebugConsole::Install(&m_console); }
  // The installed pointer refers to a member of this fixture, so it must be withdrawn before the
  // fixture is destroyed.
  void TearDown() override { IDebugConsole::Install(nullptr); }

  bool Format(const char* format, std::initializer_list<CFormatArg> args, std::string* out,
              size_t limit = kMaxCheckedFormatOutput) {
    bool matched = false;
    Quietly([&] { matched = CheckedFormat(out, format, args, limit); });
    return matched;
  }

  CRecordingConsole m_console;
};

TEST_F(CheckedFormatTest, EachConversionIsCheckedAgainstItsValue) {
  struct SCase {
    const char* name;
    const char* format;
    std::vector<CFormatArg> args;
    bool matched;
    const char* expected;
  };
  // The argument's own width decides how a negative value prints as unsigned: the int -1 gives
  // 4294967295, the long long -1 gives sixteen F digits. Surplus values still count as a match,
  // missing ones do not.
  const SCase cases[] = {
      {"matching values", "%s reached rank %d (%.1f%%)", {"Zed", 12, 97.25}, true, "Zed reached rank 12 (97.2%)"},
      {"flags and widths", "[%-5s|%05d|%+x|%3c]", {"ab", -42, 255, 'Q'}, true, "[ab   |-0042|ff|  Q]"},
      {"32-bit unsigned", "%u %X", {-1, static_cast<long long>(-1)}, true, "4294967295 FFFFFFFFFFFFFFFF"},
      {"extra values", "%d kills", {3, "unused"}, true, "3 kills"},
      {"too few values", "%s killed %s", {"Zed"}, false, "%s killed %s"},
      {"text for an integer", "rank %s", {12}, false, "rank %s"},
      {"integer for a real", "%f", {12}, false, "%f"},
      {"%n", "%d%n", {5, 0}, false, "%d%n"},
      {"over-wide field", "%99999d", {5}, false, "%99999d"},
      {"over-long precision", "%.500f", {1.5}, false, "%.500f"},
      {"star width", "%*d", {3, 4}, false, "%*d"},
      {"numbered value", "%1$s", {"a"}, false, "%1$s"},
      {"pointer", "%p", {1}, false, "%p"},
      {"unknown letter", "%y", {1}, false, "%y"},
      {"cut conversion", "50%", {}, false, "50%"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_console.m_Lines.clear();
    // The old content has to vanish in every case, so a refusal also overwrites the output.
    std::string out = "old";
    EXPECT_EQ(CheckedFormat(&out, c.format, c.args.data(), c.args.size()), c.matched);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(m_console.m_Lines.size(), c.matched ? 0u : 1u);
  }
}

TEST_F(CheckedFormatTest, TheRefusalNamesTheTextAndTheReason) {
  std::string out;
  EXPECT_FALSE(Format("Score %s", {7}, &out));
  ASSERT_EQ(m_console.m_Lines.size(), 1u);
  EXPECT_NE(m_console.m_Lines[0].find("\"Score %s\""), std::string::npos);
  EXPECT_NE(m_console.m_Lines[0].find("not a text"), std::string::npos);
}

TEST_F(CheckedFormatTest, TheOutputIsBoundedWithoutSplittingACharacter) {
  std::string out;
  const std::string longText(10000, 'x');
  EXPECT_TRUE(Format("%s", {longText}, &out));
  // Cutting at the limit is not a refusal: the call still returns true.
  EXPECT_EQ(out.size(), kMaxCheckedFormatOutput);
  // Two-byte characters cut at an odd limit keep whole characters.
  EXPECT_TRUE(Format("ééé%d", {1}, &out, 5));
  // Two characters fill 4 of the 5 bytes and the third would need 6, so it is dropped; the later
  // "1" still fits in byte 5.
  EXPECT_EQ(out, "éé1");
  EXPECT_TRUE(Format("%sé", {"abcd"}, &out, 5));
  EXPECT_EQ(out, "abcd");
  EXPECT_TRUE(Format(nullptr, {}, &out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(Format(std::string(5000, 'x').append("%n").c_str(), {1}, &out));
  EXPECT_EQ(out, std::string(kMaxCheckedFormatOutput, 'x'));
}

}  // namespace
