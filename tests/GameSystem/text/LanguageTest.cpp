/*
 * Checks text lookup by language, label and server code, and the replacement of forbidden words.
 * The fixture writes small table files and loads them into m_mng, which the CLanguageText and
 * CKeyWordFilter objects under test then read. The word list is not part of that setup: a filter
 * test that needs one calls LoadKeyWords before it filters. The last test uses the shipped content
 * instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/src/text/CKeyWordFilter.h"
#include "GameSystem/src/text/CLanguageText.h"
#include "GameSystem/src/tables/CTableMng.h"

namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row 1 is the fallback, row 5 has different texts in its two columns, and row 6 exists but is
    // empty, so it must fall back just like an unknown id.
    const TableRows strings = {{"id", "text", "text2"}, {"1", "Default", "Default2"}, {"5", "A", "B"}, {"6", "", ""}};
    for (const char* code : {"en_US", "zh_TW"}) Write(std::string(code) + "_String.txt", strings);
    // The label file has no heading row: its row 0 is a real entry that lookups must find.
    Write("en_US_Label.txt", {{"0", "first", "t", "First"}, {"1", "second", "t", "Second"}});
    // Here the first row is a heading. It carries the code 404 so that a lookup that wrongly
    // included it would return "Heading".
    Write("en_US_Http.txt", {{"0", "404", "a", "b", "Heading"}, {"1", "500", "a", "b", "Server error"}});
    // The load reports 1 even though only two languages have string files here; ja_JP, used below,
    // has none.
    ASSERT_EQ(m_mng.LoadLanguageTables((m_files / "").c_str(), 0), 1);
  }
  void Write(const std::string& name, const TableRows& rows) { m_files.WriteRows(name, rows); }
  void LoadKeyWords(const std::vector<std::string>& words) {
    TableRows rows = {{"n", "word"}};
    // The words share the number 1, so the filter cannot rely on it being unique; they apply in
    // the order of the rows.
    for (const std::string& word : words) rows.push_back({"1", word});
    Write("KeyWord.txt", rows);
    // A failed ASSERT in a helper leaves only the helper, not the test that called it.
    ASSERT_EQ(m_mng.LoadAll((m_files / "").c_str()), 1);
  }

  TableTestFiles m_files;
  CTableMng m_mng;
};

TEST_F(LanguageTest, EachLanguageReadsItsColumn) {
  struct SCase {
    const char* code;
    int id;
    const char32_t* filled;  // FillLanguageText, flag set
    const char32_t* got;     // GetLanguageText, flag clear
  };
  // With the flag set both languages read the first text column; with it clear zh_TW reads the
  // second, so id 5 gives "A" and then "B". The fallback to row 1 stays in the chosen column: id
  // 42 gives "Default" or "Default2".
  const SCase cases[] = {
      {"en_US", 5, U"A", U"A"},
      {"zh_TW", 5, U"A", U"B"},
      {"en_US", 42, U"Default", U"Default"},  // no such id: row 1
      {"zh_TW", 42, U"Default", U"Default2"},
      {"zh_TW", 6, U"Default", U"Default2"},  // empty cells: row 1
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.id));
    CLanguageText text(&m_mng, c.code);
    const char32_t* filled = nullptr;
    EXPECT_EQ(text.FillLanguageText(c.id, &filled, 1), 0u);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(std::u32string(filled), c.filled);
    EXPECT_EQ(std::u32string(text.GetLanguageText(c.id, 0)), c.got);
  }
}

TEST_F(LanguageTest, InvalidIdsAndMissingTables) {
  CLanguageText text(&m_mng, "en_US");
  const char32_t* untouched = U"keep";
  const char32_t* out = untouched;
  EXPECT_EQ(text.FillLanguageText(-1, &out, 1), CLanguageText::kInvalidArgument);
  // This compares addresses, not characters: on an error the caller's pointer must be left as it
  // was.
  EXPECT_EQ(out, untouched);
  EXPECT_EQ(std::u32string(text.GetLanguageText(-1, 0)), U"");

  text.SetLanguageCode("xx_XX");
  EXPECT_EQ(text.FillLanguageText(5, &out, 1), CLanguageText::kFail);
  EXPECT_EQ(out, untouched);
  // The getter has no error code to return, so an unknown language yields an empty text rather
  // than null.
  EXPECT_EQ(std::u32string(text.GetLanguageText(5, 0)), U"");

  // ja_JP's file is missing: its table exists empty and has no row 1.
  text.SetLanguageCode("ja_JP");
  EXPECT_EQ(text.FillLanguageText(5, &out, 1), 0u);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::u32string(out), U"");
}

TEST_F(LanguageTest, LabelAndServerMessageLookups) {
  CLanguageText text(&m_mng, "en_US");
  EXPECT_EQ(std::u32string(text.GetLabelWText("first")), U"First");  // row 0 counts
  EXPECT_EQ(std::u32string(text.GetLabelWText("second")), U"Second");
  EXPECT_EQ(std::u32string(text.GetLabelWText("third")), U"");
  EXPECT_EQ(std::u32string(text.GetLabelWText(nullptr)), U"");
  EXPECT_EQ(std::u32string(text.GetHttpWText(500)), U"Server error");
  EXPECT_EQ(std::u32string(text.GetHttpWText(404)), U"");  // heading row never matches
  // Changing the code on the same object also redirects label and server lookups; ko_KR has
  // neither file here.
  text.SetLanguageCode("ko_KR");
  EXPECT_EQ(std::u32string(text.GetLabelWText("first")), U"");
  EXPECT_EQ(std::u32string(text.GetHttpWText(500)), U"");
}

TEST_F(LanguageTest, FilterReplacesForbiddenWords) {
  struct SCase {
    std::vector<std::string> words;
    std::string label;  // "" : no label for the key
    std::string input;
    std::string output;
    // A flag rather than a count: "xabyab" has two hits and still gives 1.
    int replaced;
  };
  // Order matters in the "cdc" case: "cd" goes first and leaves "#c", then "c" gives "##". With
  // "c" first the result would be "#d#".
  const std::vector<SCase> cases = {
      {{"ab"}, "", "xabyab", "x***y***", 1},
      {{"ab"}, "", "clean text", "clean text", 0},
      {{"ab"}, "", "AB", "AB", 0},                // case-sensitive
      {{"ab"}, "[ab]", "abab", "[ab][ab]", 1},    // no loop over the replacement
      {{"", "cd", "c"}, "#", "cdc", "##", 1},     // table order, empty word skipped
      {{"狗"}, "", "坏狗!", "坏***!", 1},
      {{"a"}, std::string(80, 'x'), "a", std::string(63, 'x'), 1},  // replacement held in 63 bytes
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.input);
    LoadKeyWords(c.words);
    // The filter asks for the label of the key "***"; when that label is empty, the key itself
    // becomes the replacement.
    CKeyWordFilter filter(&m_mng, [&](const char* key) { return std::string(key) == "***" ? c.label : ""; });
    std::string out;
    EXPECT_EQ(filter.FilterKeyWords(c.input, &out), c.replaced);
    EXPECT_EQ(out, c.output);
  }
}

TEST_F(LanguageTest, FilterWithoutTheTableCopiesUnchanged) {
  // Without a word list nothing is replaced, so a null label function is enough here.
  CKeyWordFilter filter(&m_mng, nullptr);
  char out[16];
  EXPECT_EQ(filter.FilterKeyWords("xabyab", out, sizeof out), 0);
  EXPECT_STREQ(out, "xabyab");
}

// The replacement is longer than the word, so the result can outgrow a buffer
// sized for the input: it is cut at the capacity, on a character boundary.
TEST_F(LanguageTest, FilterNeverWritesPastTheOutput) {
  LoadKeyWords({"ab"});
  CKeyWordFilter filter(&m_mng, [](const char*) { return std::string("\xE2\x96\xA0\xE2\x96\xA0"); });  // two U+25A0
  struct SCase {
    size_t capacity;
    const char* expected;
  };
  // The full result takes 14 bytes and a terminator, so 20 is ample. Capacity 8 leaves 7 bytes,
  // exactly "x" and two squares. Capacity 7 leaves 6: "x" and one square use 4, the second square
  // does not fit, and the text ends there although "y" would still fit.
  const SCase cases[] = {
      {20, "x\xE2\x96\xA0\xE2\x96\xA0y\xE2\x96\xA0\xE2\x96\xA0"},
      {8, "x\xE2\x96\xA0\xE2\x96\xA0"},
      {7, "x\xE2\x96\xA0"},  // never half a character
      {1, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.capacity);
    char buffer[32];
    // The fill makes a stray write visible: each byte from the capacity on must still be '#'
    // afterwards.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(filter.FilterKeyWords("xabyab", buffer, c.capacity), 1);
    EXPECT_STREQ(buffer, c.expected);
    for (size_t i = c.capacity; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << i;
  }
  char untouched = '#';
  // With no capacity not even a terminator may be written, yet the call still reports that a word
  // was found.
  EXPECT_EQ(filter.FilterKeyWords("ab", &untouched, 0), 1);
  EXPECT_EQ(untouched, '#');
}

}  // namespace

namespace {

// The shipped language tables: every language has its own texts for the same
// ids, labels and server codes, and the shipped word list is filtered.
TEST(LanguageContentTest, EveryLanguageOfTheContentHasItsTexts) {
  CTableMng mng;
  ASSERT_EQ(mng.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  ASSERT_EQ(mng.LoadLanguageTables(ZORVO_CONTENT_DIR, 0), 1);
  std::vector<std::u32string> starts;
  for (const char* code : CTableMng::kLanguageCodes) {
    SCOPED_TRACE(code);
    CLanguageText text(&mng, code);
    // The set flag selects the first text column, so any difference between the languages comes
    // from their files and not from the choice of column.
    const std::u32string start = text.GetLanguageText(2, 1);
    EXPECT_FALSE(start.empty());
    EXPECT_FALSE(std::u32string(text.GetLabelWText("GAMEHTTP_COMMON_SYS_ERR")).empty());
    EXPECT_FALSE(std::u32string(text.GetHttpWText(500)).empty());
    starts.push_back(start);
  }
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NE(starts[i], starts[0]) << CTableMng::kLanguageCodes[i];

  CKeyWordFilter filter(&mng, [](const char*) { return std::string("***"); });
  std::string out;
  // This depends on the shipped word list containing "aimbot"; the other words must pass through
  // unchanged.
  EXPECT_EQ(filter.FilterKeyWords("what an aimbot", &out), 1);
  EXPECT_EQ(out, "what an ***");
}

}  // namespace
