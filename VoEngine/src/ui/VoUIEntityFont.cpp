/*
 * Keeps runs of text in a fixed pool and run table and turns them into one textured quad per
 * character. AddText appends runs, Update offers the entity for drawing, and Fill later writes the
 * vertices and indices into the caller's block. Pixel sizes are worked out from the texture of the
 * pass current at that moment, so Fill reads the atlas once and passes it to each run. The
 * character count ties the two stages together: it sets how many quads are announced and how many
 * Fill must write.
 */
#include "VoEngine/src/ui/VoUIEntityFont.h"

#include <algorithm>
#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/ui/VoFont.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CUIEntityFont, CUIEntity)

namespace {

// Metrics beyond this many pixels are taken as this many: glyph tables come
// from files, and a wild coordinate must not overflow a line's sum.
constexpr float kMetricLimit = 65536.0f;

// Adds 0.5 and cuts toward zero, within the limit (NaN gives 0).
int RoundMetric(float value) {
  // The negated test is also true for NaN, which then differs from itself and gives 0 instead of
  // reaching a cast with no defined result.
  if (!(value > -kMetricLimit)) return value != value ? 0 : -static_cast<int>(kMetricLimit);
  if (value > kMetricLimit) return static_cast<int>(kMetricLimit);
  // 12.4 gives 12 and 12.5 gives 13, while -2.3 becomes -1.8 and is cut to -1.
  return static_cast<int>(value + 0.5f);
}

// Sums are kept in 64 bits and come back to int here, so a very long text or a far-off box
// saturates instead of wrapping round.
int ClampToInt(int64_t value) {
  return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, value)));
}

}  // namespace

// The pool and the run table stay unset: the counters alone tell which part of them holds data.
CUIEntityFont::CUIEntityFont(uint32_t nameHash, CUIManager* manager)
    : CUIEntity(nameHash, manager), m_nPoolUsed(0), m_nRunCount(0), m_nCharacterCount(0) {}

CUIEntityFont::~CUIEntityFont() { m_Font.Release(); }

int CUIEntityFont::SetFont(const char* name) { return SetFont(name != nullptr ? HashName(name) : 0u); }

int CUIEntityFont::SetFont(uint32_t nameHash) {
  CResourceManager* fonts = nameHash != 0xFFFFFFFFu ? GetEngine()->GetResourceManager(kManagerFont) : nullptr;
  if (fonts == nullptr) {
    m_Font.Release();
    return 0;
  }
  return SetFont(CFontPtr(fonts->GetResource(nameHash)));
}

// The old font goes before the new one is checked, so a refused font leaves the entity with none.
int CUIEntityFont::SetFont(const CFontPtr& font) {
  m_Font.Release();
  if (font.IsNull() || font->IsValid() == 0) return 0;
  m_Font = font;
  return 1;
}

// Resets the counters only; old characters stay in the pool until overwritten. All three must go
// to zero together, since the vertex count follows the character count and the runs point into the
// pool.
void CUIEntityFont::ClearText() {
  m_nPoolUsed = 0;
  m_nRunCount = 0;
  m_nCharacterCount = 0;
}

int CUIEntityFont::AddText(const char32_t* characters, int count, const int* box, const int* secondBox, int value1,
                           int value2, const float* colour, float scale, int flags) {
  if (characters == nullptr || colour == nullptr) return m_nRunCount;
  // Looks for the 0 within count, so nothing behind it is read; a negative count gives length 0
  // and is refused below.
  int length = 0;
  while (length < count && characters[length] != 0) ++length;
  count = length;
  // The extra 1 is the closing 0. With 9990 entries used, 7 characters bring the pool to 9998 and
  // fit, but 8 do not.
  if (count <= 0 || m_nPoolUsed + count + 1 > kPoolLimit || m_nRunCount >= kRunLimit) return m_nRunCount;

  SRun& run = m_Runs[m_nRunCount];
  run.m_nStart = m_nPoolUsed;
  run.m_nCount = count;
  for (int i = 0; i < 4; ++i) {
    run.m_Box[i] = box != nullptr ? box[i] : 0;
    run.m_SecondBox[i] = secondBox != nullptr ? secondBox[i] : 0;
  }
  run.m_Values[0] = value1;
  run.m_Values[1] = value2;
  std::memcpy(run.m_Colour, colour, sizeof run.m_Colour);
  run.m_fScale = scale;
  // The depth is copied now, so a later change of the entity's depth reaches only the runs added
  // after it.
  run.m_fDepth = m_fDepth;
  run.m_nFlags = flags;
  std::memcpy(&m_Pool[m_nPoolUsed], characters, sizeof(char32_t) * static_cast<size_t>(count));
  m_Pool[m_nPoolUsed + count] = 0;
  m_nPoolUsed += count + 1;
  // The closing 0 takes a pool entry but is not counted, as it gets no quad.
  m_nCharacterCount += count;
  return ++m_nRunCount;
}

// Without a pass or texture both sizes are 0, which makes every width and line height 0 too.
CUIEntityFont::SAtlas CUIEntityFont::CurrentAtlas() {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  CMatPass* pass = device != nullptr ? device->GetCurrentPass() : nullptr;
  if (pass == nullptr || pass->GetTexture(0).IsNull()) return SAtlas{0.0f, 0.0f};
  const CTexturePtr& texture = pass->GetTexture(0);
  return SAtlas{static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())};
}

const SFontGlyph* CUIEntityFont::Glyph(char32_t code) const {
  return m_Font.IsNull() ? nullptr : m_Font->GetGlyph(static_cast<uint32_t>(code));
}

// With an atlas 512 high, scale 0.5 and V from 0 to 0.0625, a line is 512 * 0.5 * 0.0625 = 16
// pixels high.
int CUIEntityFont::LineHeight(float scale, const SAtlas& atlas) const {
  const SFontGlyph* glyph = Glyph(CFont::kLineHeightCode);
  return glyph != nullptr ? RoundMetric(atlas.m_fHeight * scale * (glyph->m_fV1 - glyph->m_fV0)) : 0;
}

int CUIEntityFont::GlyphWidth(const SFontGlyph* glyph, float scale, const SAtlas& atlas) const {
  return glyph != nullptr ? RoundMetric(atlas.m_fWidth * scale * (glyph->m_fU1 - glyph->m_fU0)) : 0;
}

int CUIEntityFont::GetLineHeight(float scale) const { return LineHeight(scale, CurrentAtlas()); }

int CUIEntityFont::GetGlyphWidth(char32_t code, float scale) const {
  return GlyphWidth(Glyph(code), scale, CurrentAtlas());
}

void CUIEntityFont::MeasureText(const char32_t* characters, int count, float scale, int maxWidth, char32_t stop1,
                                char32_t stop2, int* width, int* height) const {
  Measure(characters, count, scale, maxWidth, stop1, stop2, CurrentAtlas(), width, height);
}

// Walks the characters once, adding a line height at each break. With glyphs 40 wide and maxWidth
// 100, the third glyph would reach 120 and starts a new line, so three glyphs measure 80 wide and
// two lines high.
void CUIEntityFont::Measure(const char32_t* characters, int count, float scale, int maxWidth, char32_t stop1,
                            char32_t stop2, const SAtlas& atlas, int* width, int* height) const {
  const int64_t lineHeight = LineHeight(scale, atlas);
  // The first line counts from the start, so even an empty text is one line high.
  int64_t total = lineHeight;
  int64_t line = 0;
  int64_t widest = 0;
  for (int i = 0; characters != nullptr && i < count; ++i) {
    const char32_t c = characters[i];
    if (c == kSkipCharacter) continue;
    // The stops are tested before the line breaks, so a caller passing '\r' and '\n' as stops ends
    // the measure at a break instead of going on to the next line.
    if (c == 0 || c == stop1 || c == stop2) break;
    if (c == '\n' || c == '\r' || c == '^') {
      total += lineHeight;
      line = 0;
      if ((c == '\r' && i + 1 < count && characters[i + 1] == '\n') || c == '^') ++i;
      continue;
    }
    const int64_t glyph = GlyphWidth(Glyph(c), scale, atlas);
    // Lines may break before any glyph; spaces get no special treatment.
    if (line + glyph > maxWidth) {
      total += lineHeight;
      line = glyph;
    } else {
      line += glyph;
    }
    widest = std::max(widest, line);
  }
  if (width != nullptr) *width = ClampToInt(widest);
  if (height != nullptr) *height = ClampToInt(total);
}

const CMaterialPtr& CUIEntityFont::GetMaterial() const {
  return m_Font.IsNull() ? NoMaterial() : m_Font->GetMaterial();
}

int CUIEntityFont::IsDrawable() const { return m_bVisible != 0 && m_nPoolUsed != 0 && m_nRunCount != 0 ? 1 : 0; }

void CUIEntityFont::Update() {
  if (m_Font.IsNull() || m_Font->IsValid() == 0 || m_Font->GetGlyph(CFont::kLineHeightCode) == nullptr) return;
  Collect(GetMaterial());
}

// Writes the run's quads from the given slot. The box wraps and aligns but does not clip: a block
// taller than the box is drawn beyond it. Each character takes at most one slot, so the slots
// never outrun the character count that the vertex block is sized for.
int CUIEntityFont::FillRun(const SRun& run, const SAtlas& atlas, SRenderVertex* vertices, int slot) const {
  const char32_t* text = &m_Pool[run.m_nStart];
  const int count = run.m_nCount;
  const float scale = run.m_fScale;
  const int64_t lineHeight = LineHeight(scale, atlas);
  const int boxWidth = ClampToInt(static_cast<int64_t>(run.m_Box[2]) - run.m_Box[0]);
  int blockHeight = 0;
  // The whole run is measured first because vertical alignment needs the block's height before the
  // first line is placed.
  Measure(text, count, scale, boxWidth, 0, 0, atlas, nullptr, &blockHeight);

  int64_t y = run.m_Box[1];
  if ((run.m_nFlags & kAlignBottom) != 0) {
    y = static_cast<int64_t>(run.m_Box[3]) - blockHeight;
  } else if ((run.m_nFlags & kAlignMiddle) != 0) {
    // A box from 100 to 200 with a block 40 high starts at 100 + 60 / 2 = 130. A block taller than
    // the box gives a negative shift and starts above its top.
    y += (static_cast<int64_t>(run.m_Box[3]) - run.m_Box[1] - blockHeight) >> 1;
  }
  int64_t remaining = blockHeight;
  int at = 0;
  // Each line draws at least one character or skips one, and lines stop
  // when the measured height is used up: the loop ends within the run.
  while (remaining > 0 && at < count) {
    int width = 0;
    // A width of 0 means nothing before the next break has any width, for instance when at stands
    // on the break itself; the loop below steps on until something has.
    Measure(text + at, count - at, scale, boxWidth, '\r', '\n', atlas, &width, nullptr);
    while (width <= 0 && ++at < count) Measure(text + at, count - at, scale, boxWidth, '\r', '\n', atlas, &width, nullptr);
    if (at >= count) break;
    int64_t x = run.m_Box[0];
    if ((run.m_nFlags & kAlignRight) != 0) {
      x = static_cast<int64_t>(run.m_Box[2]) - width;
    } else if ((run.m_nFlags & kAlignCentre) != 0) {
      x += (static_cast<int64_t>(boxWidth) - width) >> 1;
    }
    // The line ends when its glyphs have used up this width, not when a break character is met.
    int64_t left = width;
    for (; left > 0 && at < count; ++at) {
      const char32_t c = text[at];
      if (c == kSkipCharacter) continue;
      const SFontGlyph* glyph = Glyph(c);
      const int64_t glyphWidth = GlyphWidth(glyph, scale, atlas);
      // A character without a glyph writes no quad and has width 0, so x stays where it was.
      if (glyph != nullptr) {
        const float texCoords[4][2] = {
            {glyph->m_fU0, glyph->m_fV0}, {glyph->m_fU0, glyph->m_fV1}, {glyph->m_fU1, glyph->m_fV1},
            {glyph->m_fU1, glyph->m_fV0}};
        WriteQuad(vertices + 4 * slot, static_cast<float>(x), static_cast<float>(y),
                  static_cast<float>(x + glyphWidth), static_cast<float>(y + lineHeight), run.m_fDepth, run.m_Colour,
                  texCoords);
        ++slot;
      }
      x += glyphWidth;
      left -= glyphWidth;
    }
    y += lineHeight;
    remaining -= lineHeight;
  }
  return slot;
}

void CUIEntityFont::Fill(SRenderVertex* vertices, uint16_t* indices, int base) {
  int slot = 0;
  if (Glyph(CFont::kLineHeightCode) != nullptr) {
    const SAtlas atlas = CurrentAtlas();
    for (int r = 0; r < m_nRunCount; ++r) slot = FillRun(m_Runs[r], atlas, vertices, slot);
  }
  // Skipped characters and those without a glyph leave slots over. Their vertices were announced
  // and will be drawn, so they must be overwritten: 10 characters with 8 glyphs end in 2 empty
  // quads.
  for (; slot < m_nCharacterCount; ++slot) WriteEmptyQuad(vertices + 4 * slot);
  WriteQuadIndices(indices, m_nCharacterCount, base);
}

}  // namespace Engine
