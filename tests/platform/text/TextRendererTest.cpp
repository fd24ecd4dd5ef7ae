/*
 * Checks how the text renderer decodes UTF-8, finds fonts, measures, wraps and draws. Drawing
 * tests go through DrawAligned, which clears a pixel buffer, draws into it and has FindInk reduce
 * the result to the box around the inked pixels. Comparing boxes and measured sizes, rather than
 * exact glyph pixels, keeps the tests from depending on the shapes of one particular font. Several
 * wrapping limits are likewise built from widths the renderer has just measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text/CFontLibrary.h"
#include "platform/text/CTextRenderer.h"

using platform::CFontLibrary;
using platform::CTextRenderer;

namespace {

// Bounds are inclusive. The minimums start huge and the maximums at -1, so the first inked pixel
// sets all four, and a maxX still below 0 means there was no ink.
struct SInk {
  int minX = 1 << 30;
  int minY = 1 << 30;
  int maxX = -1;
  int maxY = -1;
  bool Empty() const { return maxX < 0; }
};

SInk FindInk(const std::vector<uint8_t>& rgba, int width, int height) {
  SInk ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Byte 3 of each pixel is its alpha; any value above 0 counts as ink, faint edges included.
      if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0) continue;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  }
  return ink;
}

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_renderer.SetFont("Helvetica", 20.0f)); }

  SInk DrawAligned(const std::string& text, CTextRenderer::EAlign align, int width, int height) {
    // Starts from transparent pixels on each call, since ink left from an earlier draw would widen
    // the box.
    m_pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    m_renderer.Draw(text, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), align,
                    m_pixels.data(), width, height);
    return FindInk(m_pixels, width, height);
  }

  CTextRenderer m_renderer;
  std::vector<uint8_t> m_pixels;
};

TEST(TextRendererUtf8Test, InvalidInputBecomesReplacementCharacters) {
  const char32_t R = 0xFFFD;
  struct SCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // The number of replacements follows how far a sequence was valid. E4 B8 is a good start cut
  // short, so the pair gives one and the z after it survives. In E0 80 AF the 80 may not follow
  // E0, so each of the three bytes fails by itself and gives its own.
  const SCase cases[] = {
      {"ascii", "Ab1", U"Ab1"},
      {"two three four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u00E9\u4E2D\U0001F600"},
      {"lone continuation", "a\x80z", {U'a', R, U'z'}},
      {"invalid lead bytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
      {"overlong", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"sequence cut by ascii", "\xE4\xB8z", {R, U'z'}},
      {"sequence cut by the end", "a\xF0\x9F\x98", {U'a', R}},
      {"embedded nul", std::string("a\0b", 3), {U'a', 0, U'b'}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CTextRenderer::DecodeUtf8(c.bytes), c.expected);
  }
}

TEST(TextRendererFontTest, GameFontNamesFindAnInstalledFont) {
  // Unknown names and a missing font file must still end in a working font, so SetFont returning
  // true doesn't prove that the named font was found.
  const char* names[] = {"Arial", "Helvetica", "Helvetica-Bold", "Marker Felt", "MarkerFelt-Wide",
                         "", "No Such Font", "fonts/Missing Font.ttf"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    CTextRenderer renderer;
    ASSERT_TRUE(renderer.SetFont(name, 16.0f));
    EXPECT_GT(renderer.LineHeight(), 16);
    EXPECT_FALSE(renderer.FontFileFor(U'A').empty());
    EXPECT_GT(renderer.Measure("Abc", 0.0f, 0.0f).width, 0.0f);
  }
}

TEST(TextRendererFontTest, FontFileNamesAreOpenedAsFiles) {
  CTextRenderer renderer;
  ASSERT_TRUE(renderer.SetFont(CFontLibrary::kWenQuanYiPath, 16.0f));
  EXPECT_EQ(renderer.FontFileFor(U'A'), CFontLibrary::kWenQuanYiPath);
}

TEST(TextRendererFontTest, UnusableSizesAreRefused) {
  // NAN is listed because each ordered comparison with it is false, so a plain "size <= 0" test
  // would let it through.
  const float sizes[] = {0.0f, -4.0f, NAN, CTextRenderer::kMaxFontSize * 2};
  for (float size : sizes) {
    CTextRenderer renderer;
    EXPECT_FALSE(renderer.SetFont("Arial", size)) << size;
    // A renderer whose font was refused can still be asked to measure, and answers with no width.
    EXPECT_EQ(renderer.Measure("x", 0.0f, 0.0f).width, 0.0f);
  }
}

TEST_F(TextRendererTest, MeasureCountsLinesAndWidestLine) {
  const float line = static_cast<float>(m_renderer.LineHeight());
  // A limit of 0 means no limit, so this is the natural width of the text on one line.
  const CTextRenderer::SSize one = m_renderer.Measure("Hello", 0.0f, 0.0f);
  EXPECT_EQ(one.height, line);
  EXPECT_GT(one.width, 20.0f);
  const CTextRenderer::SSize two = m_renderer.Measure("Hello\nHello world", 0.0f, 0.0f);
  EXPECT_EQ(two.height, 2 * line);
  EXPECT_EQ(two.width, m_renderer.Measure("Hello world", 0.0f, 0.0f).width);
  EXPECT_EQ(m_renderer.Measure("", 0.0f, 0.0f).width, 0.0f);
  // Empty text has no width but still takes up one line.
  EXPECT_EQ(m_renderer.Measure("", 0.0f, 0.0f).height, line);
}

TEST_F(TextRendererTest, WordsWrapWithinTheWidth) {
  const float line = static_cast<float>(m_renderer.LineHeight());
  // The widest of the three words: one pixel more holds any one of them, but not two together.
  const float three = m_renderer.Measure("three", 0.0f, 0.0f).width;
  struct SCase {
    const char* text;
    float maxWidth;
    float maxHeight;
    int lines;
  };
  // In the last case the ideographs are about 20 wide at this font size, so two (40) fit into 45
  // and a third (60) does not: four make two lines.
  const SCase cases[] = {
      {"one two three", three + 1.0f, 0.0f, 3},
      {"one two three", 1e6f, 0.0f, 1},
      {"one two three", three + 1.0f, line * 2.5f, 2},  // only whole lines that fit
      {"one two three", three + 1.0f, 1.0f, 1},         // but always one
      {"abcdefghijklmnop", three + 1.0f, 0.0f, 4},      // a long word breaks anywhere
      {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6", 45.0f, 0.0f, 2},  // 4 ideographs
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    const CTextRenderer::SSize size = m_renderer.Measure(c.text, c.maxWidth, c.maxHeight);
    EXPECT_EQ(size.height, c.lines * line);
    EXPECT_LE(size.width, c.maxWidth);
  }
}

TEST_F(TextRendererTest, ClosingPunctuationNeverStartsALine) {
  const std::string threeAndStop = "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE3\x80\x82";
  // With ideographs 20 wide, two is 40 and the limit below is 65: three fit at 60, the stop would
  // reach 80. Breaking just before the stop would also give two lines, but the first would be 60
  // wide, so the width check is the one that proves the rule.
  const float two = m_renderer.Measure("\xE4\xB8\xAD\xE6\x96\x87", 0.0f, 0.0f).width;
  // Three ideographs fit, the full stop does not: the third one goes down with it.
  const CTextRenderer::SSize size = m_renderer.Measure(threeAndStop, two * 1.5f + 5.0f, 0.0f);
  EXPECT_EQ(size.height, 2.0f * m_renderer.LineHeight());
  EXPECT_EQ(size.width, two);
}

TEST_F(TextRendererTest, AlignmentShiftsInkAcrossTheRectangle) {
  const int width = 300;
  const SInk left = DrawAligned("Hi", CTextRenderer::EAlign::kLeft, width, 40);
  const SInk centre = DrawAligned("Hi", CTextRenderer::EAlign::kCenter, width, 40);
  const SInk right = DrawAligned("Hi", CTextRenderer::EAlign::kRight, width, 40);
  ASSERT_FALSE(left.Empty());
  // Glyphs carry a little blank space at their sides, so the ink may start or end a few pixels
  // away from the edge.
  EXPECT_LE(left.minX, 4);
  EXPECT_GE(right.maxX, width - 6);
  EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, width / 2.0, 4.0);
  // The same glyphs, only moved.
  EXPECT_EQ(right.maxX - right.minX, left.maxX - left.minX);
  EXPECT_EQ(centre.minY, left.minY);
}

TEST_F(TextRendererTest, InkIsPremultipliedWhite) {
  DrawAligned("Quick brown fox", CTextRenderer::EAlign::kLeft, 200, 30);
  // Counts pixels that are neither clear nor solid. Solid white looks the same premultiplied or
  // not, so the equal channels tell something just on the partly covered ones.
  int partial = 0;
  for (size_t i = 0; i < m_pixels.size(); i += 4) {
    ASSERT_EQ(m_pixels[i], m_pixels[i + 3]);
    ASSERT_EQ(m_pixels[i + 1], m_pixels[i + 3]);
    ASSERT_EQ(m_pixels[i + 2], m_pixels[i + 3]);
    if (m_pixels[i + 3] > 0 && m_pixels[i + 3] < 255) ++partial;
  }
  EXPECT_GT(partial, 0);  // anti-aliased edges
}

TEST_F(TextRendererTest, ChineseComesFromWenQuanYiAndDrawsInk) {
  const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87";  // two ideographs
  // The fixture's font is Helvetica, so the fallback is chosen by character: U+4E2D is the first
  // of the two ideographs.
  EXPECT_NE(m_renderer.FontFileFor(0x4E2D).find("wqy"), std::string::npos)
      << m_renderer.FontFileFor(0x4E2D);
  const CTextRenderer::SSize size = m_renderer.Measure(chinese, 0.0f, 0.0f);
  EXPECT_NEAR(size.width, 40.0f, 4.0f);  // ideographs are one em wide
  const SInk ink = DrawAligned(chinese, CTextRenderer::EAlign::kLeft, 60, 30);
  ASSERT_FALSE(ink.Empty());
  // One ideograph is about 20 wide, so ink wider than 25 means that both were drawn.
  EXPECT_GT(ink.maxX - ink.minX, 25);
}

TEST_F(TextRendererTest, LinesBelowTheRectangleAreDropped) {
  const int line = m_renderer.LineHeight();
  const SInk both = DrawAligned("A\nB", CTextRenderer::EAlign::kLeft, 50, 3 * line);
  // One and a half lines high: the second line would fit halfway, and must be left out whole
  // instead of being cut, so no ink reaches row line.
  const SInk first = DrawAligned("A\nB", CTextRenderer::EAlign::kLeft, 50, line + line / 2);
  EXPECT_GT(both.maxY, line);
  EXPECT_LT(first.maxY, line);
  // Broken bytes draw as replacement characters, not as nothing.
  EXPECT_FALSE(DrawAligned("\xFF\xFE", CTextRenderer::EAlign::kLeft, 50, line).Empty());
}

}  // namespace
