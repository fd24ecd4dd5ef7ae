/*
 * Reads a font from its resource stream: a material hash, then glyph records of four floats each
 * up to the end. The material comes from the engine's material manager, and the font is valid only
 * while that material is.
 */
#include "VoEngine/src/ui/VoFont.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CFont, CResource)

namespace {

constexpr const char* kSourceFile = "VoFont.cpp";

}  // namespace

CFont::CFont(CResourceManager* manager) : CResource(manager) { CFont::Reset(); }

CFont::~CFont() { CFont::Unload(); }

int CFont::IsValid() const {
  return m_bLoaded && !m_Material.IsNull() && m_Material->IsValid() != 0 ? 1 : 0;
}

void CFont::Reset() {
  m_bLoaded = false;
  // Swapping with an empty temporary frees the memory, which clear() would keep.
  std::vector<SFontGlyph>().swap(m_Glyphs);
}

void CFont::Unload() {
  m_Material.Release();
  CFont::Reset();
}

int CFont::Save(FILE*) { return 1; }

int CFont::LoadFromStream() {
  if (!m_Stream.IsValid()) return 0;
  // Drops an earlier load's material and glyphs; the stream keeps its bytes.
  Unload();
  CStream& stream = m_Stream;
  stream.Seek(0, 0);
  if (stream.GetSize() < kHeaderBytes) {
    LogMessage("CFont::LoadFromStream Error: %s %s %d\n", "Font header cut short.", kSourceFile, __LINE__);
    return 0;
  }
  const uint32_t materialHash = static_cast<uint32_t>(stream.ReadInt());
  if (CResourceManager* materials = GetEngine()->GetResourceManager(kManagerMaterial)) {
    // A material that is not found does not fail the load; IsValid then answers 0.
    m_Material = materials->GetResource(materialHash);
  }
  // The division drops a partial record at the end, and the size check above keeps the subtraction
  // from wrapping.
  m_Glyphs.resize((stream.GetSize() - kHeaderBytes) / kGlyphBytes);
  for (SFontGlyph& glyph : m_Glyphs) {
    glyph.m_fU0 = stream.ReadFloat();
    glyph.m_fV0 = stream.ReadFloat();
    glyph.m_fU1 = stream.ReadFloat();
    glyph.m_fV1 = stream.ReadFloat();
  }
  m_bLoaded = true;
  return 1;
}

}  // namespace Engine
