#pragma once
// A block of texts in one bitmap font: runs of 32-bit characters, each with
// its box, colour, scale, depth and alignment, kept in a pool and a run table
// inside the entity (the game clears and refills them every frame).
//
// Metrics come from the atlas of the render device's current pass: a glyph
// is W × scale × (U1 - U0) wide, and every line is L = H × scale × (V1 - V0)
// of the glyph of 'A' high (both rounded), so texts are measured and laid
// out while the font's pass is applied. Characters come from other players
// too: a code at or beyond the font's glyph count has no width and draws
// nothing, and a font without an 'A' glyph draws no text at all.
#include <cstdint>

#include "VoEngine/src/ui/VoUIEntity.h"

namespace Engine {

class CFont;
struct SFontGlyph;

class CUIEntityFont : public CUIEntity {
  VO_DECLARE_CLASS()

  // Pool entries and runs an entity holds; AddText keeps below the limits.
  static constexpr int kPoolSize = 10000;
  static constexpr int kPoolLimit = 9998;
  static constexpr int kRunSize = 1000;
  static constexpr int kRunLimit = 999;
  // Skipped by measuring and drawing, yet counted as a character.
  static constexpr char32_t kSkipCharacter = static_cast<char32_t>(-1);

  // Alignment flags of AddText: lines centred or right-aligned (right wins),
  // the block centred vertically or at the bottom (bottom wins).
  enum EAlign { kAlignCentre = 0x01, kAlignMiddle = 0x02, kAlignRight = 0x08, kAlignBottom = 0x20 };

  struct SRun {
    int m_nStart;  // the run's first character in the pool
    int m_nCount;
    int m_Box[4];  // left, top, right, bottom in pixels
    int m_SecondBox[4];
    int m_Values[2];
    float m_Colour[4];
    float m_fScale;
    float m_fDepth;
    int m_nFlags;
  };

  CUIEntityFont(uint32_t nameHash, CUIManager* manager);
  ~CUIEntityFont() override;

  // By HashName (a null name is hash 0); by hash (-1: none) through the font
  // manager; or the font itself, kept only when it is valid. The current
  // font is let go first; 1 when the new one is kept.
  int SetFont(const char* name);
  int SetFont(uint32_t nameHash);
  int SetFont(const CFontPtr& font);
  const CFontPtr& GetFont() const { return m_Font; }

  void ClearText();
  // Adds a run of up to `count` characters (fewer when a 0 comes first) and
  // returns the run count. Nothing is added for missing characters or
  // colour, a count of 0 or less, a run table already holding kRunLimit runs,
  // or a text that would bring the pool (characters plus one 0 per run) past
  // kPoolLimit. box and secondBox may be null (zeros).
  int AddText(const char32_t* characters, int count, const int* box, const int* secondBox, int value1, int value2,
              const float* colour, float scale, int flags);
  int GetRunCount() const { return m_nRunCount; }
  const SRun* GetRun(int index) const { return index >= 0 && index < m_nRunCount ? &m_Runs[index] : nullptr; }
  int GetPoolUsed() const { return m_nPoolUsed; }

  // The widest line and the height of the text laid out at most maxWidth
  // wide: -1 is skipped; 0, stop1 or stop2 ends it; '\n' breaks the line,
  // '\r' too (swallowing a '\n' right after it), '^' too (swallowing the
  // next character); a glyph that would make its line wider than maxWidth
  // starts a new line. The height counts every line, empty ones too. Either
  // output may be null.
  void MeasureText(const char32_t* characters, int count, float scale, int maxWidth, char32_t stop1, char32_t stop2,
                   int* width, int* height) const;
  // The rounded line height and glyph width at the scale, with the current
  // pass's atlas; 0 without a font, an atlas or the glyph.
  int GetLineHeight(float scale) const;
  int GetGlyphWidth(char32_t code, float scale) const;

  const CMaterialPtr& GetMaterial() const override;
  int GetVertexCount() const override { return 4 * m_nCharacterCount; }
  int GetIndexCount() const override { return 6 * m_nCharacterCount; }
  // Visible and holding text.
  int IsDrawable() const override;
  // Offered when the font is valid and has the glyph of 'A'.
  void Update() override;
  void Fill(SRenderVertex* vertices, uint16_t* indices, int base) override;

 private:
  // The size of the current pass's atlas (zeros without one).
  struct SAtlas {
    float m_fWidth;
    float m_fHeight;
  };
  static SAtlas CurrentAtlas();
  const SFontGlyph* Glyph(char32_t code) const;
  int LineHeight(float scale, const SAtlas& atlas) const;
  int GlyphWidth(const SFontGlyph* glyph, float scale, const SAtlas& atlas) const;
  void Measure(const char32_t* characters, int count, float scale, int maxWidth, char32_t stop1, char32_t stop2,
               const SAtlas& atlas, int* width, int* height) const;
  // Lays one run out from quad slot `slot`; returns the next free slot.
  int FillRun(const SRun& run, const SAtlas& atlas, SRenderVertex* vertices, int slot) const;

  CFontPtr m_Font;
  int m_nPoolUsed;
  int m_nRunCount;
  int m_nCharacterCount;  // the sum of the runs' counts
  char32_t m_Pool[kPoolSize];
  SRun m_Runs[kRunSize];
};

}  // namespace Engine
