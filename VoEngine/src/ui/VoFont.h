#pragma once
// The bitmap-font resource (".font"): the name hash of a material whose
// unit-0 texture is the glyph atlas, then one 16-byte glyph per character
// code from 0 on (left, top, right and bottom texture coordinates of the
// character's cell). No magic, little-endian, nothing else in the file.
//
// Texts come from other players too, so every code is looked up against the
// glyph count the file holds: a code at or beyond it has no glyph. The
// glyphs are decoded into an array of the font's own; the stream stays
// loaded, as for every resource, so Reload can rebuild them.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

// One character's cell in the atlas, in texture coordinates.
struct SFontGlyph {
  float m_fU0;
  float m_fV0;
  float m_fU1;
  float m_fV1;
};

class CFont : public CResource {
  VO_DECLARE_CLASS()

  // Bytes of the material hash before the glyphs, and of one glyph.
  static constexpr uint32_t kHeaderBytes = 4;
  static constexpr uint32_t kGlyphBytes = 16;
  // The code whose glyph gives the line height.
  static constexpr uint32_t kLineHeightCode = 'A';

  explicit CFont(CResourceManager* manager);
  ~CFont() override;

  // Loaded and its material is a valid material.
  int IsValid() const override;
  // Forgets the glyphs; the material and the stream are left alone.
  void Reset() override;
  // Releases the material, then Reset; the stream keeps its bytes.
  void Unload() override;
  uint32_t GetType() const override { return kResourceFont; }
  // 0 for an empty stream; 0 (logged as "CFont::LoadFromStream Error: ...")
  // for a file shorter than its material hash. Bytes after the last whole
  // glyph are not a glyph. A material that does not exist leaves the
  // material pointer empty (the font is then not valid).
  int LoadFromStream() override;
  // Writes nothing; 1.
  int Save(FILE* file) override;

  // Null for a code at or beyond the glyph count.
  const SFontGlyph* GetGlyph(uint32_t code) const { return code < m_Glyphs.size() ? &m_Glyphs[code] : nullptr; }
  int GetGlyphCount() const { return static_cast<int>(m_Glyphs.size()); }
  const CMaterialPtr& GetMaterial() const { return m_Material; }

 private:
  bool m_bLoaded;
  std::vector<SFontGlyph> m_Glyphs;
  CMaterialPtr m_Material;
};

}  // namespace Engine
