#pragma once
// Named default values for a shader's uniforms and attributes, read from the
// "Parameters" element of a shader file; material passes keep their own sets
// in the same form. Entries are kept per kind and scope: 15 local
// collections (uniforms and attributes) and 11 global ones (uniforms only).
// A global entry also becomes the render device's global value of its name
// at load time. Names given twice make two entries; nothing is merged.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoBase.h"

class TiXmlElement;

namespace Engine {

class CRenderSystem;

// The kinds in their fixed order; the first 11 are uniforms.
enum EShaderParameterKind {
  kUniform1i,
  kUniform2i,
  kUniform3i,
  kUniform4i,
  kUniform1f,
  kUniform2f,
  kUniform3f,
  kUniform4f,
  kUniformMatrix2x2,
  kUniformMatrix3x3,
  kUniformMatrix4x4,
  kAttrib1f,
  kAttrib2f,
  kAttrib3f,
  kAttrib4f,
  kShaderParameterKindCount,
  kShaderUniformKindCount = kAttrib1f
};

class CShaderParameter : public CBase {
  VO_DECLARE_CLASS()

  static constexpr int kMaxValues = 16;

  struct SKind {
    const char* m_szName;  // element name in the file
    int m_nCount;          // numbers in a value
    bool m_bInteger;       // ints rather than floats
    bool m_bMatrix;        // one square matrix of m_nCount floats
  };

  struct SEntry {
    std::string m_strName;
    uint32_t m_uNameHash = 0;  // HashName of the name, the device's lookup key
    // Only the kind's count is meaningful; the rest stays 0.
    int32_t m_Ints[kMaxValues] = {};
    float m_Floats[kMaxValues] = {};
  };

  typedef std::vector<SEntry> EntryList;

  CShaderParameter();
  ~CShaderParameter() override;

  // The kind table; null outside 0..kShaderParameterKindCount-1.
  static const SKind* GetKind(int kind);
  // -1 when the name (compared without case) is no kind.
  static int FindKind(const char* elementName);

  // Replaces every entry by those of a "Parameters" element; global uniform
  // entries are also handed to the engine's render device (none: kept only
  // here). 1, or 0 after a logged failure (a null element, a value that is
  // not a number), with no entries left.
  int LoadFromStream(const TiXmlElement* element);
  void Clear();
  // One line per entry, local collections first, each line starting with prefix.
  void Save(FILE* file, const char* prefix) const;

  // Entries of a kind; an empty list outside the kind ranges (global: uniforms only).
  const EntryList& GetLocal(int kind) const;
  const EntryList& GetGlobal(int kind) const;
  int IsEmpty() const;

 private:
  // Sets the device's global value of the entry's name to the entry's value.
  static void SendGlobal(CRenderSystem* device, int kind, const SEntry& entry);
  // The value text as the writer formats it.
  static std::string FormatValue(int kind, const SEntry& entry);
  // Up to the kind's count of numbers; missing ones stay 0. 0 for a token
  // that is not a whole number of the kind's type.
  static int ParseValue(int kind, const char* text, SEntry* entry);

  EntryList m_Local[kShaderParameterKindCount];
  EntryList m_Global[kShaderUniformKindCount];
};

}  // namespace Engine
