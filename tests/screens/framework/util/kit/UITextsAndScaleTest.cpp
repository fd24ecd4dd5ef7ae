/*
 * Checks how interface texts, sizes, durations and pictures are prepared before a widget shows
 * them. The text tests write small language tables to a temporary folder, load them through
 * CTableMng and read them back through CUITexts into buffers of chosen sizes. The other tests call
 * plain functions with tables of inputs and expected results, many of them at the edges: a full
 * buffer, a negative time, a slot out of range, a missing file. The language test changes the
 * global game option and has to restore it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/support/TableTestFiles.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/CCString.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/GameBase_language.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/labels/TimeSplit.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"

namespace {

class UITextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_files.WriteRows("en_US_String.txt", {{"id", "text", "text2"}, {"1", "Default", "D2"}, {"5", "A\nB", "x"}});
    // The label rows cover each kind of line feed: bare, already paired, at the very start, in an
    // empty text and between three-byte characters.
    m_files.WriteRows("en_US_Label.txt", {{"0", "AB", "t", "A\nB"},
                                          {"1", "CRLF", "t", "A\r\nB"},
                                          {"2", "LEAD", "t", "\nA"},
                                          {"3", "EMPTY", "t", ""},
                                          {"4", "WIDE", "t", "\xE4\xB8\xAD\n\xE4\xB8\xAD"}});
    // The code 404 stands in row 0 on purpose, because the search by code starts after that row.
    m_files.WriteRows("en_US_Http.txt", {{"0", "404", "a", "b", "Heading"}, {"1", "500", "a", "b", "Server\nerror"}});
    ASSERT_EQ(m_mng.LoadLanguageTables((m_files / "").c_str(), 0), 1);
  }
  std::string ByKey(const char* key, size_t size = CUITexts::kBufferSize) {
    // The filler makes a missing terminator visible: without one, the returned string would run on
    // into the 0x7F bytes.
    std::string buffer(size, '\x7F');
    m_texts.GetUITextByKey(buffer.data(), size, key);
    return buffer.c_str();
  }

  TableTestFiles m_files;
  CTableMng m_mng;
  // Holds a pointer to m_mng and so is declared after it, which also means it is destroyed first.
  CUITexts m_texts{&m_mng, "en_US"};
};

TEST_F(UITextsTest, KeyTextsGetCarriageReturnsBeforeTheirLineFeeds) {
  EXPECT_EQ(ByKey("AB"), "A\r\nB");
  // A feed that already has its return gets no second one.
  EXPECT_EQ(ByKey("CRLF"), "A\r\nB");
  // A feed at the very start has no character before it and stays bare.
  EXPECT_EQ(ByKey("LEAD"), "\nA");
  EXPECT_EQ(ByKey("NO_SUCH_KEY"), "NO_SUCH_KEY");
  // An empty text counts as missing, so the key is shown in its place.
  EXPECT_EQ(ByKey("EMPTY"), "EMPTY");
  EXPECT_EQ(ByKey(nullptr), "");
}

TEST_F(UITextsTest, IdsAndCodes) {
  char buffer[CUITexts::kBufferSize];
  m_texts.GetUIText(buffer, sizeof buffer, 5, 0);
  EXPECT_STREQ(buffer, "A\nB");  // never a carriage return here
  m_texts.GetUIText(buffer, sizeof buffer, -1, 0);
  EXPECT_STREQ(buffer, "");
  m_texts.GetUITextById(buffer, sizeof buffer, 9999);
  // An id found in no table is written out as its number.
  EXPECT_STREQ(buffer, "9999");
  m_texts.GetUITextById(buffer, sizeof buffer, 500);
  // The search by id adds the carriage return that GetUIText leaves out.
  EXPECT_STREQ(buffer, "Server\r\nerror");
  m_texts.GetUITextById(buffer, sizeof buffer, 404);  // row 0 is never searched
  EXPECT_STREQ(buffer, "404");
}

TEST_F(UITextsTest, InsertedCarriageReturnsStayInsideTheBufferOnACharacterBoundary) {
  std::string longText;
  for (int i = 0; i < 600; ++i) longText += "\xE4\xB8\xAD\n";  // 4 bytes, 5 with the return
  std::string out(CUITexts::kBufferSize, '\x7F');
  CUITexts::CopyWithCarriageReturns(out.data(), out.size(), longText.c_str());
  const size_t length = std::strlen(out.c_str());
  EXPECT_LT(length, CUITexts::kBufferSize);
  // 204 characters with their pairs take 204 * 5 = 1020 bytes and one more character makes 1023. A
  // cut inside a character would break the comparison of the last three bytes.
  EXPECT_EQ(length, 1023u);  // 204 characters with their pairs, then one more
  EXPECT_EQ(out.substr(length - 3, 3), "\xE4\xB8\xAD");
  // The wide text of the label keeps whole characters at a small size.
  EXPECT_EQ(ByKey("WIDE", 5), "\xE4\xB8\xAD");
  // Two characters and a pair take 3 + 2 + 3 = 8 bytes, so with the terminator size 9 is just
  // enough. Size 8 loses the whole last character. Size 5 above had room for a lone return after
  // the first character, yet the pair is left out together.
  EXPECT_EQ(ByKey("WIDE", 9), "\xE4\xB8\xAD\r\n\xE4\xB8\xAD");
  EXPECT_EQ(ByKey("WIDE", 8), "\xE4\xB8\xAD\r\n");
}

TEST(UIScaleTest, ScalesTopBarsAndFontSizes) {
  const struct {
    float width, height, scale, wide, bar;
  } cases[] = {{1024, 768, 1.0667f, 0.8f, 50},  {768, 1024, 1.0667f, 0.8f, 50}, {1136, 640, 1.0f, 1.0f, 66},
               {480, 320, 0.5f, 0.5f, 66},      {960, 640, 1.0f, 1.0f, 66},     {1280, 720, 1.125f, 1.0f, 66}};
  for (const auto& c : cases) {
    EXPECT_NEAR(UIScaleOf(c.width, c.height), c.scale, 0.0001f) << c.width << "x" << c.height;
    EXPECT_NEAR(UIScaleWideOf(c.width, c.height), c.wide, 0.0001f) << c.width << "x" << c.height;
    EXPECT_EQ(TopBarHeightOf(c.width, c.height), c.bar) << c.width << "x" << c.height;
  }
  const int one[] = {18, 20, 24, 35, 28, 30, 40};
  // Scaled sizes are cut, not rounded: 18 * 1.2 = 21.6 gives 21 and 24 * 1.2 = 28.8 gives 28.
  const int larger[] = {21, 24, 28, 42, 33, 36, 48};
  for (int slot = 1; slot <= kLanguageFontCount; ++slot) {
    EXPECT_EQ(LanguageFontSize(slot, 1.0f), one[slot - 1]);
    EXPECT_EQ(LanguageFontSize(slot, 1.2f), larger[slot - 1]);
  }
  // Slots run from 1 to 7; the numbers on either side give size 0.
  EXPECT_EQ(LanguageFontSize(0, 1.0f), 0);
  EXPECT_EQ(LanguageFontSize(8, 1.0f), 0);
}

TEST(UIScaleTest, SplitStringKeepsEveryPartWhole) {
  // Objects autoreleased during the test go into this pool and are freed by the pop at the end.
  cocos2d::CCPoolManager::sharedPoolManager()->push();
  const struct {
    const char* text;
    std::vector<std::string> parts;
  } cases[] = {{"a;;b", {"a", "", "b"}},
               {";a", {"", "a"}},
               {"a;", {"a"}},
               {"7;8", {"7", "8"}},
               {"abc", {"abc"}},
               {"0123456789012345678901234567890;x", {"0123456789012345678901234567890", "x"}}};
  for (const auto& c : cases) {
    cocos2d::CCArray* parts = SplitString(c.text, ";,");
    ASSERT_NE(parts, nullptr) << c.text;
    ASSERT_EQ(parts->count(), c.parts.size()) << c.text;
    for (unsigned i = 0; i < parts->count(); ++i) {
      EXPECT_EQ(static_cast<cocos2d::CCString*>(parts->objectAtIndex(i))->getCString(), c.parts[i]) << c.text;
    }
  }
  // Null is a possible answer for a text without a separator, although "abc" above came back as a
  // single part, so a caller has to check before using the array.
  EXPECT_EQ(SplitString("a", ";"), nullptr);
  std::string many;
  for (int i = 0; i < 1200; ++i) many += "1;";
  // 1200 parts are offered, and those past kMaxSplitParts are dropped.
  EXPECT_EQ(SplitString(many.c_str(), ";")->count(), kMaxSplitParts);
  cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

TEST(UIScaleTest, DurationsSplitIntoDaysHoursMinutesAndSeconds) {
  char buffer[64];
  FormatDaysHoursMinutesSeconds(buffer, sizeof buffer, "%d %d %d %d", 86400 + 3600 + 60 + 1);
  EXPECT_STREQ(buffer, "1 1 1 1");
  // The same duration with its whole day left out: 01 hours, not 25.
  FormatHoursMinutesSeconds(buffer, sizeof buffer, "%02d:%02d:%02d", 86400 + 3600 + 60 + 1);
  EXPECT_STREQ(buffer, "01:01:01");
  char small[4];
  FormatHoursMinutesSeconds(small, sizeof small, "%d:%d:%d", 7322);
  // 7322 seconds are 2 hours, 2 minutes and 2 seconds; "2:2:2" is cut to the three characters that
  // fit before the terminator.
  EXPECT_STREQ(small, "2:2");
  FormatHoursMinutesSeconds(buffer, sizeof buffer, "%s", 5);  // a format that does not match
  EXPECT_STREQ(buffer, "%s");
  // A countdown in total hours: 50 hours read 50, not the 2 of the third day.
  const struct {
    // A negative countdown shows as zero, while 25 hours stay 25 and do not roll over into a day.
    int seconds;
    const char* text;
  } totals[] = {{50 * 3600 + 7, "50:00:07"}, {86400 + 3600 + 61, "25:01:01"}, {59, "00:00:59"}, {-5, "00:00:00"}};
  for (const auto& total : totals) {
    FormatTotalHoursMinutesSeconds(buffer, sizeof buffer, "%02d:%02d:%02d", total.seconds);
    EXPECT_STREQ(buffer, total.text) << total.seconds;
  }
  FormatTotalHoursMinutesSeconds(buffer, sizeof buffer, "%s%n", 5);
  EXPECT_STREQ(buffer, "%s%n");
}

TEST(UIScaleTest, SecondsSplitTowardZero) {
  const struct {
    // -61 splits into -1 minute and -1 second, so the parts still add up to the total.
    int total, days, hours, minutes, seconds;
  } cases[] = {{86399, 0, 23, 59, 59}, {90061, 1, 1, 1, 1}, {90060, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, {-61, 0, 0, -1, -1}};
  for (const auto& c : cases) {
    // Starting from 9 exposes any output that the call fails to write.
    int d = 9, h = 9, m = 9, s = 9;
    SplitSeconds(&d, &h, &m, &s, c.total);
    EXPECT_EQ(std::vector<int>({d, h, m, s}), std::vector<int>({c.days, c.hours, c.minutes, c.seconds})) << c.total;
  }
}

TEST(LanguageObjectTest, SetLanguageGivesTheCodeAndTheFonts) {
  // SetLanguage also writes the global option, so the old value is kept and put back at the end.
  const SGameOption saved = g_GameOption;
  GameBase_language language;
  language.SetLanguage(2, 1.2f);
  EXPECT_EQ(language.GetLanguageIndex(), 2);
  EXPECT_EQ(g_GameOption.GetLanguage(), 2);
  EXPECT_STREQ(language.GetLanguageCode(), "zh_TW");
  const int sizes[] = {21, 24, 28, 42, 33, 36, 48};
  for (int slot = 1; slot <= kLanguageFontCount; ++slot) {
    EXPECT_STREQ(language.GetFontName(slot), "Helvetica");
    EXPECT_EQ(language.GetFontSize(slot), sizes[slot - 1]);
  }
  EXPECT_EQ(language.GetFontName(0), nullptr);
  EXPECT_EQ(language.GetFontSize(8), 0);
  // An index without a code falls back to en_US, and the fonts are still set: slot 4 at scale 1.0
  // is 35.
  language.SetLanguage(9, 1.0f);  // no code for it
  EXPECT_STREQ(language.GetLanguageCode(), "en_US");
  EXPECT_EQ(language.GetFontSize(4), 35);
  g_GameOption = saved;
}

TEST(UIScaleTest, ItemQualitiesHaveFiveColoursAndWhiteOtherwise) {
  for (int quality : {-1, 0, 6}) {
    const cocos2d::ccColor3B colour = GetItemQualityColor(quality);
    // The sum reaches 765 only when all three channels are 255, so it stands for white.
    EXPECT_EQ(colour.r + colour.g + colour.b, 3 * 255) << quality;
  }
  for (int a = 1; a <= 5; ++a) {
    const cocos2d::ccColor3B first = GetItemQualityColor(a);
    EXPECT_NE(first.r + first.g + first.b, 3 * 255) << a;
    // Each pair of the five qualities is compared once and must differ in at least one channel.
    for (int b = a + 1; b <= 5; ++b) {
      const cocos2d::ccColor3B second = GetItemQualityColor(b);
      EXPECT_FALSE(first.r == second.r && first.g == second.g && first.b == second.b) << a << " " << b;
    }
  }
}

TEST(PictureCheckTest, MissingPicturesBecomeTheDefaultWithAWarning) {
  TempFolder ui("ui");
  { std::ofstream(ui / "GameUI_localizable_levelup_3_zh_CN.png") << "png"; }
  std::string result;
  std::string log = Quietly([&] { result = CheckImageFileIn(ui.path().c_str(), "GameUI_none.png"); });
  EXPECT_EQ(result, kDefaultPictureName);
  EXPECT_NE(log.find("Waring: Cannot find image file(GameUI_none.png), and have replaced with default image file"),
            std::string::npos)
      << log;
  // This name passes unchanged and without a warning, although the folder holds only the levelup
  // picture.
  log = Quietly([&] { result = CheckImageFileIn(ui.path().c_str(), "gameui_bg_logo.PNG"); });
  EXPECT_EQ(result, "gameui_bg_logo.PNG");
  EXPECT_EQ(log, "");
  const std::string first = GetLocalizedImageFileIn(ui.path().c_str(), "GameUI_localizable_levelup_3", "png", "zh_CN");
  // Another lookup between the first call and its check: the first answer must not change with it.
  Quietly([&] { GetLocalizedImageFileIn(ui.path().c_str(), "GameUI_localizable_levelup_3", "png", "en_US"); });
  EXPECT_EQ(first, "GameUI_localizable_levelup_3_zh_CN.png");
  Quietly([&] { result = GetLocalizedImageFileIn(ui.path().c_str(), "GameUI_localizable_levelup_3", "png", "en_US"); });
  EXPECT_EQ(result, kDefaultPictureName);
}

}  // namespace
