#pragma once
// An ordered list of passes of one solution of a material, drawn one after
// the other; render stages pick a group by the hash of its name.
#include <cstdio>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoBase.h"

class TiXmlElement;

namespace Engine {

class CMatPass;

class CMatPassGroup : public CBase {
  VO_DECLARE_CLASS()

  typedef std::vector<CMatPass*> PassList;

  // Copies the name (null is kept as "").
  explicit CMatPassGroup(const char* name);
  ~CMatPassGroup() override;
  CMatPassGroup(const CMatPassGroup&) = delete;
  CMatPassGroup& operator=(const CMatPassGroup&) = delete;

  const char* GetName() const { return m_strName.c_str(); }

  // Replaces the passes by the "Pass" children of a "PassGroup" element, in
  // file order; 1, or 0 after a logged failure (the passes read so far stay).
  int LoadFromStream(const TiXmlElement* element);
  // Deletes every pass.
  void Clear();
  int GetPassCount() const { return static_cast<int>(m_Passes.size()); }
  // Null for an index outside 0..count-1.
  CMatPass* GetPass(int index) const;
  const PassList& GetPasses() const { return m_Passes; }
  // 0 for a null file.
  int Save(FILE* file) const;

 private:
  std::string m_strName;
  PassList m_Passes;
};

}  // namespace Engine
