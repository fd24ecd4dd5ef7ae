/*
 * Checks the text entity from measuring to drawing. SetUp gives an entity of the UI a font of 128
 * glyphs; tests then add runs of text and look at the measured size, at the vertices and indices
 * Fill writes, or at the draws the recording device keeps for a whole frame. The expected numbers
 * rest on the test font: letters such as a, b and A are 8 wide, i is 4, W is 12, and a line is 10
 * high.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/ui/UITestEngine.h"

namespace {

using Engine::CUIEntityFont;
using Engine::SRenderVertex;

// Alpha is 1, so an alpha of 0 in a filled vertex cannot have come from the text's colour.
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

class UIEntityFontTest : public UITestEngine {
 protected:
  void SetUp() override {
    UITestEngine::SetUp();
    WriteFont("test.font", 128);
    m_pText = static_cast<CUIEntityFont*>(m_pUI->CreateUIEntity("text", Engine::CUIEntity::kTypeFont));
    ASSERT_NE(m_pText, nullptr);
    Quietly([&] { EXPECT_EQ(m_pText->SetFont("test.font"), 1); });
    // Font metrics read the atlas from the device's current pass, so the font's pass must be
    // applied before a test measures or fills without drawing a frame.
    ApplyFontPass();
  }

  // Widest line and height of the text.
  std::pair<int, int> Measure(const std::u32string& text, int maxWidth = 1000) const {
    // The -1 start values show up in a comparison if MeasureText leaves its outputs untouched.
    int width = -1, height = -1;
    m_pText->MeasureText(text.data(), static_cast<int>(text.size()), 1.0f, maxWidth, 0, 0, &width, &height);
    return {width, height};
  }
  // The box is left, top, right, bottom; the default is wide enough that short texts do not wrap.
  void Add(const std::u32string& text, const std::vector<int>& box = {0, 0, 1000, 1000}, int flags = 0) {
    m_pText->AddText(text.data(), static_cast<int>(text.size()), box.data(), nullptr, 0, 0, kWhite, 1.0f, flags);
  }
  // What Fill writes for the entity's text.
  std::vector<SRenderVertex> Filled(std::vector<uint16_t>* indices = nullptr) {
    // Fill is given no sizes, so the buffers are made to the counts the entity reports just
    // before.
    std::vector<SRenderVertex> vertices(static_cast<size_t>(m_pText->GetVertexCount()));
    std::vector<uint16_t> written(static_cast<size_t>(m_pText->GetIndexCount()));
    m_pText->Fill(vertices.data(), written.data(), 0);
    if (indices != nullptr) *indices = written;
    return vertices;
  }
  // Left and top of each quad that covers pixels.
  static std::vector<std::pair<float, float>> Corners(const std::vector<SRenderVertex>& vertices) {
    std::vector<std::pair<float, float>> corners;
    // A quad is four vertices in the order top left, bottom left, bottom right, top right.
    // Vertices 0 and 2 are thus opposite corners, and an equal x means no width.
    for (size_t q = 0; q + 3 < vertices.size(); q += 4) {
      if (vertices[q].m_Position[0] == vertices[q + 2].m_Position[0]) continue;  // covers nothing
      corners.emplace_back(vertices[q].m_Position[0], vertices[q].m_Position[1]);
    }
    return corners;
  }

  // Made by m_pUI in SetUp; this class does not delete it.
  CUIEntityFont* m_pText = nullptr;
};

TEST_F(UIEntityFontTest, MeasuringFollowsLinesBreaksAndTheBox) {
  struct SCase {
    const char* name;
    std::u32string text;
    int maxWidth;
    int width;
    int lines;
  };
  // Wrapping happens before the glyph that would not fit: in a box of 20, a and b reach 16 and c
  // would reach 24, so "abcde" becomes ab, cd, e. The same rule gives the single W in a box of 5
  // an empty line first, hence two lines. An empty text still counts as one line.
  const SCase cases[] = {
      {"empty", U"", 1000, 0, 1},
      {"two letters", U"ab", 1000, 16, 1},
      {"narrow and wide glyphs", U"iW", 1000, 16, 1},
      {"two breaks between letters", U"ab\n\ncd", 1000, 16, 3},
      {"CR LF is one break", U"ab\r\ncd", 1000, 16, 2},
      {"caret breaks and swallows", U"ab^Xc", 1000, 16, 2},
      {"-1 is skipped", std::u32string(U"a") + char32_t(-1) + U"b", 1000, 16, 1},
      {"a 0 ends the text", std::u32string(U"ab") + char32_t(0) + U"cdef", 1000, 16, 1},
      {"wrapped at the box", U"abcde", 20, 16, 3},
      {"a glyph wider than the box starts a line at once", U"W", 5, 12, 2},
      {"codes past the table are nothing", U"a\U0010FFFF\u0080b", 1000, 16, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Measure(c.text, c.maxWidth), std::make_pair(c.width, c.lines * kLine));
  }
  int width = 0, height = 0;
  // The '\n' passed after the maximum width is a code that ends the measuring, so only "ab"
  // counts: one line, 16 wide.
  m_pText->MeasureText(U"ab\ncd", 5, 1.0f, 1000, '\n', 0, &width, &height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(16, kLine));
  // Scale 2 doubles glyphs and lines.
  m_pText->MeasureText(U"ab", 2, 2.0f, 1000, 0, 0, &width, &height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(32, 2 * kLine));
}

TEST_F(UIEntityFontTest, TwoBreaksInARowMeasureThreeLinesButDrawTwo) {
  Add(U"ab\n\ncd", {10, 20, 1000, 1000});
  std::vector<uint16_t> indices;
  const std::vector<SRenderVertex> vertices = Filled(&indices);
  // Six codes, breaks included, take four vertices and six indices each: 24 and 36.
  ASSERT_EQ(vertices.size(), 24u);
  // The second pair of letters is at y = 30, one line below 20, although measuring the same text
  // counts three lines.
  EXPECT_EQ(Corners(vertices), (std::vector<std::pair<float, float>>{{10, 20}, {18, 20}, {10, 30}, {18, 30}}));
  const SRenderVertex* a = &vertices[0];
  EXPECT_FLOAT_EQ(a[2].m_Position[1], 30.0f);  // always L high
  const Engine::SFontGlyph* glyph = m_pText->GetFont()->GetGlyph('a');
  EXPECT_FLOAT_EQ(a[1].m_TexCoord0[0], glyph->m_fU0);
  EXPECT_FLOAT_EQ(a[1].m_TexCoord0[1], glyph->m_fV1);
  EXPECT_FLOAT_EQ(a[3].m_TexCoord0[0], glyph->m_fU1);
  EXPECT_FLOAT_EQ(a[0].m_Position[2], Engine::CUIEntity::kDefaultDepth);
  // The two line breaks hold slots of their own that cover nothing.
  for (size_t v = 16; v < 24; ++v) EXPECT_EQ(vertices[v].m_Colour[3], 0.0f) << v;
  ASSERT_EQ(indices.size(), 36u);
  // The last of the six slots starts at vertex 5 * 4 = 20.
  EXPECT_EQ(std::vector<uint16_t>(indices.begin() + 30, indices.end()), (std::vector<uint16_t>{20, 21, 22, 22, 23, 20}));
}

TEST_F(UIEntityFontTest, AlignmentPlacesLinesAndTheBlockInTheBox) {
  struct SCase {
    const char* name;
    int flags;
    float x, y;
  };
  // "ab" is 16 wide and 10 high in the box 10..110 x 0..50.
  const SCase cases[] = {
      {"top left", 0, 10, 0},
      {"right", CUIEntityFont::kAlignRight, 94, 0},
      {"centre", CUIEntityFont::kAlignCentre, 52, 0},
      {"right wins over centre", CUIEntityFont::kAlignRight | CUIEntityFont::kAlignCentre, 94, 0},
      {"bottom", CUIEntityFont::kAlignBottom, 10, 40},
      {"middle", CUIEntityFont::kAlignMiddle, 10, 20},
      {"bottom wins over middle", CUIEntityFont::kAlignBottom | CUIEntityFont::kAlignMiddle, 10, 40},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs pile up until they are cleared, and an earlier case's letters would add to the corners.
    m_pText->ClearText();
    Add(U"ab", {10, 0, 110, 50}, c.flags);
    const auto corners = Corners(Filled());
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners[0], std::make_pair(c.x, c.y));
  }
  // Each line is aligned on its own.
  m_pText->ClearText();
  Add(U"abcd\nab", {0, 0, 100, 50}, CUIEntityFont::kAlignRight);
  const auto corners = Corners(Filled());
  ASSERT_EQ(corners.size(), 6u);
  // "abcd" is 32 wide and starts at 100 - 32 = 68. Its four letters are corners 0 to 3, so corner
  // 4 is the first of "ab", at 100 - 16 = 84.
  EXPECT_EQ(corners[0], std::make_pair(68.0f, 0.0f));
  EXPECT_EQ(corners[4], std::make_pair(84.0f, 10.0f));
}

TEST_F(UIEntityFontTest, RunsStopAtTheirLimits) {
  const std::u32string letter = U"a";
  // One-letter runs take two pool places each, 1998 for 999 runs, so the run limit is met long
  // before the pool's.
  for (int i = 0; i < CUIEntityFont::kRunLimit; ++i) Add(letter);
  EXPECT_EQ(m_pText->GetRunCount(), 999);
  Add(letter);  // the 1000th
  EXPECT_EQ(m_pText->GetRunCount(), 999);

  m_pText->ClearText();
  const std::u32string long_text(4998, U'a');
  Add(long_text);
  // A run takes one place more than it has codes: 4998 + 1 = 4999.
  EXPECT_EQ(m_pText->GetPoolUsed(), 4999);
  Add(long_text);  // 4999 + 4999 = 9998: still inside
  EXPECT_EQ(m_pText->GetPoolUsed(), 9998);
  m_pText->ClearText();
  Add(long_text);
  // This run would need 5000 places, and 4999 + 5000 = 9999.
  Add(std::u32string(4999, U'b'));  // one past 9998: dropped whole
  EXPECT_EQ(m_pText->GetRunCount(), 1);
  EXPECT_EQ(m_pText->GetVertexCount(), 4 * 4998);

  // The count stops at the text's own end; nothing for no text or colour.
  m_pText->ClearText();
  const int box[4] = {0, 0, 100, 100};
  // The count of 100 is only an upper bound, as the literal's closing 0 ends the run after three
  // codes. AddText answers 1 in the empty cases below as well, so its result does not tell whether
  // a run was added.
  EXPECT_EQ(m_pText->AddText(U"abc", 100, box, nullptr, 0, 0, kWhite, 1.0f, 0), 1);
  EXPECT_EQ(m_pText->GetRun(0)->m_nCount, 3);
  EXPECT_EQ(m_pText->AddText(U"abc", 0, box, nullptr, 0, 0, kWhite, 1.0f, 0), 1);
  EXPECT_EQ(m_pText->AddText(nullptr, 3, box, nullptr, 0, 0, kWhite, 1.0f, 0), 1);
  EXPECT_EQ(m_pText->AddText(U"abc", 3, box, nullptr, 0, 0, nullptr, 1.0f, 0), 1);
}

TEST_F(UIEntityFontTest, CodesPastTheGlyphTableDrawNothing) {
  // A font that ends just after 'A': the lower-case letters are past it.
  WriteFont("short.font", 70);
  Quietly([&] { EXPECT_EQ(m_pText->SetFont("short.font"), 1); });
  // Seventy glyphs cover codes 0 to 69: A is 65 and b is 98. The second A lands at x = 8, right
  // after the first, so the three codes between them take up no width either.
  Add(std::u32string(U"Ab\U0010FFFF") + char32_t(0x7FFFFFFF) + U"A");
  const auto corners = Corners(Filled());
  EXPECT_EQ(corners, (std::vector<std::pair<float, float>>{{0, 0}, {8, 0}}));
}

TEST_F(UIEntityFontTest, AFontWithoutAnAGlyphDrawsNoText) {
  WriteFont("tiny.font", 0);  // just the material hash: four bytes
  Quietly([&] { EXPECT_EQ(m_pText->SetFont("tiny.font"), 1); });
  Add(U"AAA");
  EXPECT_TRUE(Corners(Filled()).empty());
  // The height is 0 too, where an empty text in the full font still measures one line: without
  // glyphs there is no line height.
  EXPECT_EQ(Measure(U"AAA"), std::make_pair(0, 0));
  m_pQuads->ClearRecords();
  Frame();
  // The entity must not even be collected under the font's material, which is a stronger check
  // than the lack of draws below.
  EXPECT_EQ(m_pUI->GetDrawChain(Engine::HashName("font.material")), nullptr);
  EXPECT_EQ(m_pQuads->m_nDraws, 0);
}

TEST_F(UIEntityFontTest, AFrameDrawsTheTextWithTheFontMaterial) {
  Add(U"Hi", {4, 6, 200, 100});
  m_pQuads->ClearRecords();
  Frame();
  ASSERT_EQ(m_pQuads->m_draws.size(), 1u);
  EXPECT_EQ(m_pQuads->m_draws[0].pass, Pass(Material("font.material")));
  // The box starts at 4, 6 and H is 8 wide, so i begins at x = 12.
  EXPECT_EQ(Corners(m_pQuads->m_draws[0].vertices), (std::vector<std::pair<float, float>>{{4, 6}, {12, 6}}));
  // Hidden, or without text, it is not collected.
  m_pText->SetVisible(0);
  m_pQuads->ClearRecords();
  Frame();
  EXPECT_EQ(m_pQuads->m_nDraws, 0);
  m_pText->SetVisible(1);
  m_pText->ClearText();
  // The records need no clearing here, as the hidden frame before left the draw count at 0.
  Frame();
  EXPECT_EQ(m_pQuads->m_nDraws, 0);
  // A font that is not valid is refused and let go.
  Quietly([&] { EXPECT_EQ(m_pText->SetFont("absent.font"), 0); });
  EXPECT_TRUE(m_pText->GetFont().IsNull());
  EXPECT_EQ(m_pText->SetFont(0xFFFFFFFFu), 0);
}

}  // namespace
