/*
 * Writes bitmap font descriptions to a temporary resource folder, parses them back and compares
 * the result with the values that went in. Font supplies a small two-glyph description that each
 * test bends in one respect, by changing its fields, omitting keys or appending raw lines; the
 * writer turns it into text and Load parses that text from disk. The last test goes through the
 * cache that shares descriptions by file name. Resource root, cache and autorelease pool are
 * global, so the fixture sets them up and puts them back around every test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/text/CCBMFontConfiguration.h"
#include "tests/support/Quietly.h"
#include "tests/support/TempFolder.h"
#include "tools/lib/CBitmapFontWriter.h"

using namespace cocos2d;
using tools::CBitmapFontWriter;

namespace {

// Descriptions written by zorvo_font's library into a resource folder of
// the test's own.
class BMFontConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolManager::sharedPoolManager()->push();
    ASSERT_FALSE(m_temp.path().empty());
    CCFileUtils::sharedFileUtils()->setResourceRoot(m_temp.path().c_str());
  }
  // The cache outlives a test, so it is emptied here; the resource root goes back before m_temp,
  // which owns the folder, is destroyed.
  void TearDown() override {
    FNTConfigRemoveCache();
    CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    CCPoolManager::sharedPoolManager()->pop();
  }

  // A glyph lists id, x, y, width, height, x offset, y offset and advance, so 'B' is a 12 x 20 box
  // at (10, 0), shifted by (-1, 3), with an advance of 13. Padding entry 0 is read back as the top
  // and entry 3 as the left.
  static CBitmapFontWriter::SDescription Font() {
    CBitmapFontWriter::SDescription font;
    font.size = 20;
    font.padding[0] = 1;
    font.padding[3] = 4;
    font.lineHeight = 24;
    font.page = "font.png";
    font.chars.push_back({'A', 0, 0, 10, 20, 1, 2, 11});
    font.chars.push_back({'B', 10, 0, 12, 20, -1, 3, 13});
    font.kernings.push_back({'A', 'B', -2});
    return font;
  }
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends exactly as the writer chose them. The stream is a temporary,
    // so the file is flushed and closed at the end of this statement, before anyone parses it.
    std::ofstream(m_temp / name, std::ios::binary) << text;
    return name;
  }
  // Overwrites the same font.fnt on every call. That works because create parses the file anew,
  // whereas FNTConfigLoadFile would hand back the description it already holds under that name.
  CCBMFontConfiguration* Load(const std::string& text) {
    return CCBMFontConfiguration::create(Write("font.fnt", text).c_str());
  }

  TempFolder m_temp{"bmfont"};
};

TEST_F(BMFontConfigurationTest, ADescriptionWithCRLFLineEndsParsesLikeOneWithout) {
  for (bool crlf : {false, true}) {
    CBitmapFontWriter::SWriteOptions options;
    options.crlf = crlf;
    CCBMFontConfiguration* font = Load(CBitmapFontWriter::Describe(Font(), options));
    ASSERT_NE(font, nullptr) << crlf;
    EXPECT_EQ(font->getCommonHeight(), 24);
    EXPECT_EQ(font->getAtlasName(), m_temp / "font.png") << "the quotes end the name, not the line";
    EXPECT_EQ(font->getPadding().top, 1);
    EXPECT_EQ(font->getPadding().left, 4);
    EXPECT_EQ(font->getFontDefCount(), 2u);
    const ccBMFontDef* b = font->getFontDef('B');
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->rect.equals(CCRect(10, 0, 12, 20)));
    EXPECT_EQ(b->xOffset, -1);
    EXPECT_EQ(b->yOffset, 3);
    EXPECT_EQ(b->xAdvance, 13);
    EXPECT_EQ(font->getFontDef('C'), nullptr);
    EXPECT_EQ(font->getKerningAmount('A', 'B'), -2);
    // Kerning belongs to an ordered pair: A before B has an entry, B before A has none and gives
    // 0.
    EXPECT_EQ(font->getKerningAmount('B', 'A'), 0);
  }
}

TEST_F(BMFontConfigurationTest, LinesAreClassifiedByTheirStartAndALineMissingAKeyIsSkipped) {
  // The ids 67 to 70 are the character codes of 'C' to 'F', which the lookups below ask for. The
  // final line has no line end, so the parser must also stop at the end of the text.
  const std::string description = CBitmapFontWriter::Describe(Font()) +
                                  // a glyph line with a blank before "char" is no glyph line
                                  " char id=67 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                  "chars count=99\n"
                                  "charX id=68 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                  "char id=69 x=0 y=0 width=-5 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                  "char id=70 x=nan y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                  "something else entirely";
  CCBMFontConfiguration* font = Load(description);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getFontDef('C'), nullptr);
  EXPECT_NE(font->getFontDef('D'), nullptr) << "a line beginning with \"char\" is a glyph line";
  EXPECT_EQ(font->getFontDef('E'), nullptr) << "a negative size is refused";
  EXPECT_EQ(font->getFontDef('F'), nullptr) << "a value that is no number is refused";

  // Both glyph lines lose the key, so the count drops from 2 to 0, yet the description still
  // loads: an incomplete glyph costs that glyph and not the font.
  for (const char* key : {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"}) {
    CBitmapFontWriter::SWriteOptions options;
    options.omitKeys = {std::string("char.") + key};
    CBitmapFontWriter::SDescription one = Font();
    const std::string text = CBitmapFontWriter::Describe(one, options);
    CCBMFontConfiguration* missing = Load(text);
    ASSERT_NE(missing, nullptr) << key;
    EXPECT_EQ(missing->getFontDefCount(), 0u) << key;
  }
  // Line height and padding are optional: without them they read as 0 and both glyphs still load.
  CBitmapFontWriter::SWriteOptions noHeight;
  noHeight.omitKeys = {"lineHeight", "padding"};
  CCBMFontConfiguration* font2 = Load(CBitmapFontWriter::Describe(Font(), noHeight));
  ASSERT_NE(font2, nullptr);
  EXPECT_EQ(font2->getCommonHeight(), 0);
  EXPECT_EQ(font2->getPadding().top, 0);
  EXPECT_EQ(font2->getFontDefCount(), 2u);
}

TEST_F(BMFontConfigurationTest, OfACharacterDefinedTwiceTheLastDefinitionWins) {
  CBitmapFontWriter::SDescription font = Font();
  // Three glyph lines now name two ids, so the count stays 2 and 'A' carries the values of the
  // later line.
  font.chars.push_back({'A', 40, 0, 5, 6, 0, 0, 7});
  CCBMFontConfiguration* parsed = Load(CBitmapFontWriter::Describe(font));
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->getFontDefCount(), 2u);
  EXPECT_TRUE(parsed->getFontDef('A')->rect.equals(CCRect(40, 0, 5, 6)));
  EXPECT_EQ(parsed->getFontDef('A')->xAdvance, 7);
}

TEST_F(BMFontConfigurationTest, APageOutsideTheResourceFoldersOrNoPageFailsTheDescription) {
  // The second name starts inside the folder but climbs one level more than it descends, so it
  // ends outside as well.
  for (const char* page : {"../outside.png", "sub/../../outside.png", "/etc/passwd"}) {
    CBitmapFontWriter::SDescription font = Font();
    font.page = page;
    // The log is checked along with the null result, which shows that the page name was the reason
    // for the failure.
    std::string log = Quietly([&] { EXPECT_EQ(Load(CBitmapFontWriter::Describe(font)), nullptr) << page; });
    EXPECT_NE(log.find("Refused resource name"), std::string::npos) << page;
  }
  CBitmapFontWriter::SDescription inFolder = Font();
  inFolder.page = "pages/font.png";
  CCBMFontConfiguration* nested = Load(CBitmapFontWriter::Describe(inFolder));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->getAtlasName(), m_temp / "pages/font.png");

  CBitmapFontWriter::SWriteOptions noFile;
  noFile.omitKeys = {"file"};
  EXPECT_EQ(Load(CBitmapFontWriter::Describe(Font(), noFile)), nullptr) << "a font without a page";
  Quietly([&] { EXPECT_EQ(CCBMFontConfiguration::create("missing.fnt"), nullptr); });
  EXPECT_EQ(CCBMFontConfiguration::create(nullptr), nullptr);
}

TEST_F(BMFontConfigurationTest, TheCacheSharesADescriptionByNameUntilItIsPurged) {
  Write("shared.fnt", CBitmapFontWriter::Describe(Font()));
  CCBMFontConfiguration* first = FNTConfigLoadFile("shared.fnt");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FNTConfigLoadFile("shared.fnt"), first);
  // Without this reference the object could die in the purge, and the count read below would come
  // from freed memory.
  first->retain();  // as a label holds it
  FNTConfigRemoveCache();
  // Drains references still waiting in the pool, so the count shows the test's own reference
  // alone.
  CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
  EXPECT_EQ(first->retainCount(), 1u) << "the purge lets go, the holder keeps it";
  CCBMFontConfiguration* again = FNTConfigLoadFile("shared.fnt");
  EXPECT_NE(again, nullptr);
  // Comparing addresses means something only while first is alive; once it was freed, the new
  // description could land at the same address. Hence the release comes after.
  EXPECT_NE(again, first);
  first->release();
  Quietly([&] { EXPECT_EQ(FNTConfigLoadFile("nothing.fnt"), nullptr); });
}

}  // namespace
