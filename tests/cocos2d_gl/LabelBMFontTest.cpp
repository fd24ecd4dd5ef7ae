/*
 * Checks how CCLabelBMFont breaks, aligns and draws text, using a font made up for the purpose.
 * The fixture writes a page picture and a description in which nearly all glyphs are 10 x 20
 * boxes, so sizes and sprite positions can be worked out by hand. Layout tests read the label's
 * character codes, content size and sprite centres; two others draw a frame and look at pixels.
 * The rest cover fonts that cannot be loaded, the reuse of character sprites and a button title in
 * a bitmap font. Loaded descriptions are cached between labels, so the cache is emptied after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCBMFontConfiguration.h"
#include "cocos2d/text/CCLabelBMFont.h"
#include "tests/cocos2d_gl/PictureFixture.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"
#include "tests/support/Quietly.h"
#include "tools/lib/CBitmapFontWriter.h"

using namespace cocos2d;
using tools::CBitmapFontWriter;

namespace {

using Codes = std::vector<unsigned short>;
using gl_test::PixelAt;

constexpr int kLineHigh = 20;
constexpr int kGlyphWide = 10;

// Gives the form in which getCharacters() returns text: one code per character and a closing zero,
// so "AB" becomes 65, 66, 0. It copies byte by byte and therefore suits ASCII text only.
Codes CodesOf(const std::string& text) {
  Codes codes(text.begin(), text.end());
  codes.push_back(0);
  return codes;
}

// A font of 10 x 20 glyphs for 'A' to 'Z' (advance 10, no offsets), a space
// of no picture, and a 'W' 30 wide; the page shows 'A' red, 'B' green and
// the rest white.
CBitmapFontWriter::SDescription BoxFont() {
  CBitmapFontWriter::SDescription font;
  font.size = 20;
  font.lineHeight = kLineHigh;
  font.page = "boxes.png";
  // The fields are code, x, y, width, height, two offsets and advance. The blank has no size but
  // an advance of 10, so it takes room in a line without showing anything.
  font.chars.push_back({' ', 0, 40, 0, 0, 0, 0, kGlyphWide});
  for (uint32_t c = 'A'; c <= 'Z'; ++c) {
    // 'W' gets its own wider entry below; adding it here too would give the font two entries for
    // one code.
    if (c == 'W') continue;
    // The glyphs stand side by side in the page's top row: 'A' at x 0, 'B' at 10 and 'Z' at 250,
    // well within the page's 512.
    font.chars.push_back({c, static_cast<int>(c - 'A') * kGlyphWide, 0, kGlyphWide, kLineHigh, 0, 0, kGlyphWide});
  }
  // Placed at y 20, below the row of letters, and three times as wide, so that one character can
  // exceed a line width that others fit into.
  font.chars.push_back({'W', 0, 20, 30, kLineHigh, 0, 0, 30});
  return font;
}
// The coloured rectangles must match the places BoxFont() gives 'A' and 'B'; moving a glyph there
// means moving its rectangle here.
const char kBoxPage[] =
    "size 512 64\n"
    "fill 255 255 255 255\n"
    "rect 0 0 10 20 255 0 0 255\n"
    "rect 10 0 10 20 0 255 0 255\n";

class LabelBMFontTest : public sprite_test::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    picture_fixture::WritePicture(PathOf("boxes.png"), kBoxPage);
    WriteText("boxes.fnt", CBitmapFontWriter::Describe(BoxFont()));
  }
  void TearDown() override {
    // Tests write descriptions under fixed names, so one kept from an earlier test could be used
    // in place of the file just written.
    FNTConfigRemoveCache();
    SpriteGLTest::TearDown();
  }
  void WriteText(const std::string& name, const std::string& text) {
    WriteFile(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // The default width of -1 means no wrapping, as does 0; the wrapping tests pass a positive width
  // in points.
  CCLabelBMFont* Label(const char* text, float width = -1, int alignment = kCCBMTextAlignmentLeft) {
    CCLabelBMFont* label = CCLabelBMFont::create(text, "boxes.fnt", width, alignment, CCPoint());
    EXPECT_NE(label, nullptr);
    return label;
  }
  // The centre of the character's sprite.
  static CCPoint At(CCLabelBMFont* label, unsigned int position) {
    // The position counts characters of the text as laid out, including line feeds the wrapping
    // puts in: in "AB\nCD" the C is number 3.
    CCSprite* sprite = label->getCharacterSprite(position);
    EXPECT_NE(sprite, nullptr) << position;
    // A missing sprite gives a point off every expected place, so the caller's comparison fails
    // instead of the test crashing.
    return sprite != nullptr ? sprite->getPosition() : CCPoint(-1, -1);
  }
};

TEST_F(LabelBMFontTest, ALineFeedStartsALineOneLineHeightLower) {
  CCLabelBMFont* label = Label("A\nB");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->getContentSize().equals(CCSize(kGlyphWide, 2 * kLineHigh)));
  // Two lines make the label 40 high. The first takes y 20 to 40 and has its centre at 30, the
  // second takes 0 to 20 with its centre at 10.
  EXPECT_TRUE(At(label, 0).equals(CCPoint(5, 30)));
  EXPECT_EQ(label->getCharacterSprite(1), nullptr) << "a line feed has no sprite";
  EXPECT_TRUE(At(label, 2).equals(CCPoint(5, 10)));
  EXPECT_TRUE(label->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));

  // A text ending with a line feed has as many lines as line feeds.
  label->setString("AB\n");
  EXPECT_TRUE(label->getContentSize().equals(CCSize(2 * kGlyphWide, kLineHigh)));
}

TEST_F(LabelBMFontTest, ACrossingWordMovesWholeToTheNextLineAndTheBlankBeforeItGoes) {
  CCLabelBMFont* label = Label("AB CD", 35);
  ASSERT_NE(label, nullptr);
  // A and B reach 20, the blank 30, and C would end at 40, past 35. The word CD moves down whole,
  // and the line feed takes the blank's place, so the number of characters stays the same.
  EXPECT_EQ(label->getCharacters(), CodesOf("AB\nCD"));
  EXPECT_STREQ(label->getString(), "AB CD") << "the text as set, without the inserted line feed";
  EXPECT_TRUE(At(label, 3).equals(CCPoint(5, 10))) << "C starts the second line";
  EXPECT_TRUE(At(label, 4).equals(CCPoint(15, 10)));

  // Without wrapping the text stays on one line.
  label->setWidth(0);
  EXPECT_EQ(label->getCharacters(), CodesOf("AB CD"));
}

TEST_F(LabelBMFontTest, WithLineBreakWithoutSpacesTheLineBreaksBeforeTheCrossingCharacter) {
  CCLabelBMFont* label = Label("ABCDEFGH", 35);
  ASSERT_NE(label, nullptr);
  // The word is 80 wide against a width of 35, but without a blank there is nowhere to break until
  // breaking inside words is allowed.
  EXPECT_EQ(label->getCharacters(), CodesOf("ABCDEFGH")) << "one word alone stays whole";
  label->setLineBreakWithoutSpace(true);
  // Three characters reach 30 and a fourth would reach 40, past 35, so the lines hold three, three
  // and two.
  EXPECT_EQ(label->getCharacters(), CodesOf("ABC\nDEF\nGH"));
  EXPECT_TRUE(label->getContentSize().equals(CCSize(30, 3 * kLineHigh)));

  // A character wider than the width stays alone on its line rather than
  // breaking before itself for ever.
  label->setString("WW");
  label->setWidth(20);
  // Each W is 30 wide against a width of 20. The break falls between the two, with no empty line
  // before the first.
  EXPECT_EQ(label->getCharacters(), CodesOf("W\nW"));
}

TEST_F(LabelBMFontTest, AlignmentShiftsOnlyTheShorterLine) {
  CCLabelBMFont* label = Label("AB\nABCD", -1, kCCBMTextAlignmentRight);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize().width, 40);
  // The lines are 20 and 40 wide. Aligned right, the short one moves by the full difference of 20,
  // so A's centre goes from 5 to 25; centred, it moves by half of that, to 15.
  EXPECT_TRUE(At(label, 0).equals(CCPoint(25, 30)));
  EXPECT_TRUE(At(label, 1).equals(CCPoint(35, 30)));
  EXPECT_TRUE(At(label, 3).equals(CCPoint(5, 10))) << "the longest line stays";
  label->setAlignment(kCCBMTextAlignmentCenter);
  EXPECT_TRUE(At(label, 0).equals(CCPoint(15, 30)));
  EXPECT_TRUE(At(label, 3).equals(CCPoint(5, 10)));
}

TEST_F(LabelBMFontTest, CharactersTheFontLacksShowNothingAndLoseNothing) {
  // '~' is not in the font, 'é' neither; the text ends inside a sequence.
  CCLabelBMFont* label = Label("A~B\xC3\xA9" "C\xE2\x82", 100);
  ASSERT_NE(label, nullptr);
  // The bytes C3 A9 decode to the single code E9, and the cut-off sequence E2 82 at the end
  // becomes one FFFF. The literal is split after A9 because the C that follows would otherwise be
  // read as another hex digit.
  EXPECT_EQ(label->getCharacters(), (Codes{'A', '~', 'B', 0xE9, 'C', 0xFFFF, 0}));
  EXPECT_EQ(label->getCharacterSprite(1), nullptr);
  EXPECT_TRUE(At(label, 2).equals(CCPoint(15, 10))) << "no room for the missing character";
  // Only drawn glyphs advance the line: A takes 0 to 10, B 10 to 20 and C 20 to 30, which also
  // gives the content width of 30.
  EXPECT_TRUE(At(label, 4).equals(CCPoint(25, 10)));
  EXPECT_TRUE(label->getContentSize().equals(CCSize(30, kLineHigh)));

  // Wrapping keeps every character, whether drawn or not.
  label->setWidth(15);
  label->setLineBreakWithoutSpace(true);
  // At a width of 15 a second drawn glyph would end at 20, so each line holds one. Characters
  // without a glyph add no width and stay on the line of the glyph before them.
  EXPECT_EQ(label->getCharacters(), (Codes{'A', '~', '\n', 'B', 0xE9, '\n', 'C', 0xFFFF, 0}));

  // A label of no font shows nothing at all.
  CCLabelBMFont* blank = CCLabelBMFont::create();
  ASSERT_NE(blank, nullptr);
  blank->setString("ABC");
  EXPECT_EQ(blank->getChildrenCount(), 0u);
}

TEST_F(LabelBMFontTest, AnEmptyTextHidesEverySpriteAndKeepsTheSize) {
  CCLabelBMFont* label = Label("ABC");
  ASSERT_NE(label, nullptr);
  label->setString("");
  // The size remains that of "ABC", three glyphs of 10, although nothing is shown any more.
  EXPECT_TRUE(label->getContentSize().equals(CCSize(30, kLineHigh)));
  for (unsigned int i = 0; i < 3; ++i) EXPECT_FALSE(label->getCharacterSprite(i)->isVisible()) << i;
  EXPECT_STREQ(label->getString(), "");
  // Sprites are reused: a new text makes no new ones.
  label->setString("BA");
  // The three sprites made for "ABC" are still children; two show the new text and the third stays
  // hidden until a longer text needs it.
  EXPECT_EQ(label->getChildrenCount(), 3u);
  EXPECT_FALSE(label->getCharacterSprite(2)->isVisible());
}

TEST_F(LabelBMFontTest, SettingTheAnchorItAlreadyHasDoesNotLayItOutAgain) {
  // Counts the layout passes by overriding updateLabel(), then hands on to the real one so the
  // label still behaves normally.
  struct CountingLabel : CCLabelBMFont {
    int layouts = 0;
    void updateLabel() override {
      ++layouts;
      CCLabelBMFont::updateLabel();
    }
  };
  CountingLabel* label = new CountingLabel();
  label->autorelease();
  ASSERT_TRUE(label->initWithString("AB", "boxes.fnt", -1, kCCBMTextAlignmentLeft, CCPoint()));
  // Creating the label may already have laid it out, so later counts are measured from here and
  // not from zero.
  const int before = label->layouts;
  // (0.5, 0.5) is the anchor a new label starts with, so this call changes nothing.
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  EXPECT_EQ(label->layouts, before);
  label->setAnchorPoint(CCPoint(0, 0));
  EXPECT_EQ(label->layouts, before + 1);
  // A change of scale brings one more layout pass, counted on top of the one for the new anchor.
  label->setScale(2);
  EXPECT_EQ(label->layouts, before + 2);
}

TEST_F(LabelBMFontTest, ColourAndOpacityReachEveryCharacter) {
  CCLabelBMFont* label = Label("AB");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isOpacityModifyRGB()) << "the page is premultiplied";
  label->setColor(ccc3(10, 20, 30));
  label->setOpacity(100);
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_TRUE(ccc3BEqual(label->getCharacterSprite(i)->getColor(), ccc3(10, 20, 30)));
    EXPECT_EQ(label->getCharacterSprite(i)->getOpacity(), 100);
  }
  // A character laid out later takes them too.
  label->setString("ABC");
  // The third sprite is made by this setString() call, after colour and opacity were set, so it
  // has to take them from the label and not from the earlier setter calls.
  EXPECT_EQ(label->getCharacterSprite(2)->getOpacity(), 100);
  EXPECT_TRUE(ccc3BEqual(label->getCharacterSprite(2)->getColor(), ccc3(10, 20, 30)));
}

TEST_F(LabelBMFontTest, DescriptionsThatCannotBeUsedMakeNoLabel) {
  Quietly([&] { EXPECT_EQ(CCLabelBMFont::create("A", "absent.fnt"), nullptr); });
  CBitmapFontWriter::SDescription escaping = BoxFont();
  // The page name leads out of the folder that holds the description, and create() must return
  // null for it.
  escaping.page = "../boxes.png";
  WriteText("escaping.fnt", CBitmapFontWriter::Describe(escaping));
  Quietly([&] { EXPECT_EQ(CCLabelBMFont::create("A", "escaping.fnt"), nullptr); });
  CBitmapFontWriter::SDescription noPicture = BoxFont();
  // Here the description itself is sound and its page picture does not exist, so the failure comes
  // one step later than with an absent description.
  noPicture.page = "nothing.png";
  WriteText("nothing.fnt", CBitmapFontWriter::Describe(noPicture));
  Quietly([&] { EXPECT_EQ(CCLabelBMFont::create("A", "nothing.fnt"), nullptr); });

  CBitmapFontWriter::SWriteOptions crlf;
  // The counterpart to the failures above: the same font with CR LF line ends must load and
  // measure two glyphs of 10.
  crlf.crlf = true;
  WriteText("crlf.fnt", CBitmapFontWriter::Describe(BoxFont(), crlf));
  CCLabelBMFont* label = CCLabelBMFont::create("AB", "crlf.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->getContentSize().equals(CCSize(20, kLineHigh)));
}

TEST_F(LabelBMFontTest, GlyphPixelsReadBackInsideTheirRectangles) {
  UseWindow(64, 32);
  CCLabelBMFont* label = Label("AB");
  ASSERT_NE(label, nullptr);
  // With the anchor in the lower left corner, (4, 6) is where the text begins: A covers x 4 to 14,
  // B 14 to 24, both y 6 to 26. The samples below are the two glyph centres and points just left,
  // right and above.
  label->setAnchorPoint(CCPoint(0, 0));
  label->setPosition(CCPoint(4, 6));
  CCScene* scene = CCScene::create();
  scene->addChild(label);
  unsigned int draws = 0;
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, &draws);
  // Both glyphs come from the same page, so the label draws them in one batch rather than one call
  // per character.
  EXPECT_EQ(draws, 1u);
  EXPECT_EQ(PixelAt(frame, 64, 9, 16), (SPixel{255, 0, 0, 255})) << "A";
  EXPECT_EQ(PixelAt(frame, 64, 19, 16), (SPixel{0, 255, 0, 255})) << "B";
  EXPECT_EQ(PixelAt(frame, 64, 2, 16), (SPixel{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(frame, 64, 26, 16), (SPixel{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(frame, 64, 9, 28), (SPixel{0, 0, 255, 255}));
}

TEST_F(LabelBMFontTest, AFontOfTheToolDrawsItsInkWithinTheCharactersBox) {
  UseWindow(64, 64);
  CBitmapFontWriter writer;
  writer.SetFace("", 32);
  writer.AddRange('H', 'H');
  std::string error;
  ASSERT_TRUE(writer.Build(&error)) << error;
  ASSERT_TRUE(writer.Write(PathOf("dejavu.fnt"), PathOf("dejavu.png"), false, &error)) << error;
  CCLabelBMFont* label = CCLabelBMFont::create("H", "dejavu.fnt");
  ASSERT_NE(label, nullptr);
  label->setPosition(CCPoint(32, 32));
  CCSprite* sprite = label->getCharacterSprite(0);
  ASSERT_NE(sprite, nullptr);
  CCScene* scene = CCScene::create();
  scene->addChild(label);
  // Drawn before the frame: the label's position in the scene.
  const CCRect box = CCRectApplyAffineTransform(sprite->boundingBox(), label->nodeToParentTransform());
  // Drawing ends with the purge that frees the scene, label and sprite included, so the box has to
  // be worked out before this call.
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, nullptr);
  int inside = 0, outside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The blue background has no red in it, so red above 60 marks ink, including the softer
      // pixels at a glyph's edge.
      const bool ink = PixelAt(frame, 64, x, y).r > 60;
      // Half a pixel of slack on each side allows for a box whose edges do not fall on whole
      // pixels.
      const bool in = x >= box.getMinX() - 0.5f && x < box.getMaxX() + 0.5f && y >= box.getMinY() - 0.5f &&
                      y < box.getMaxY() + 0.5f;
      (in ? inside : outside) += ink ? 1 : 0;
    }
  }
  // Guards the check after it: an empty picture would have no ink outside the box either.
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
}

TEST_F(LabelBMFontTest, TheButtonTakesABitmapFontTitleForAState) {
  using namespace cocos2d::extension;
  CCControlButton* button = CCControlButton::create();
  ASSERT_NE(button, nullptr);
  // The title is set before the font, so the bitmap label made below must take its text from the
  // title already stored for this state.
  button->setTitleForState(CCString::create("AB"), CCControlStateNormal);
  // No bitmap font has been set yet, and the answer is an empty string rather than null, which
  // EXPECT_STREQ would tell apart.
  EXPECT_STREQ(button->getTitleBMFontForState(CCControlStateNormal), "");
  button->setTitleBMFontForState("boxes.fnt", CCControlStateNormal);
  EXPECT_STREQ(button->getTitleBMFontForState(CCControlStateNormal), "boxes.fnt");
  auto* label = dynamic_cast<CCLabelBMFont*>(button->getTitleLabelForState(CCControlStateNormal));
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->getString(), "AB");
  EXPECT_STREQ(button->getTitleBMFontForState(CCControlStateHighlighted), "boxes.fnt") << "falls back to normal";
  Quietly([&] { button->setTitleBMFontForState("absent.fnt", CCControlStateNormal); });
  // The same pointer shows that the old label was kept, not replaced by a new one with equal text.
  EXPECT_EQ(button->getTitleLabelForState(CCControlStateNormal), label) << "an unreadable font changes nothing";
}

}  // namespace
