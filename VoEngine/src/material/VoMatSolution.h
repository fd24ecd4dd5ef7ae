#pragma once
// One look of a material (a quality solution of the render flow): its pass
// groups by the hash of their names, in ascending hash order.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "VoEngine/src/core/VoBase.h"

class TiXmlElement;

namespace Engine {

class CMatPassGroup;

class CMatSolution : public CBase {
  VO_DECLARE_CLASS()

  typedef std::map<uint32_t, CMatPassGroup*> PassGroupMap;

  // Copies the name (null is kept as "").
  explicit CMatSolution(const char* name);
  ~CMatSolution() override;
  CMatSolution(const CMatSolution&) = delete;
  CMatSolution& operator=(const CMatSolution&) = delete;

  const char* GetName() const { return m_strName.c_str(); }

  // Replaces the groups by the "PassGroup" children of a "Solution" element
  // (the first of two names with one hash wins); 1, or 0 after a logged
  // failure (the groups read so far stay).
  int LoadFromStream(const TiXmlElement* element);
  // Deletes every group.
  void Clear();
  // Null when no group has that hash.
  CMatPassGroup* GetPassGroup(uint32_t hash) const;
  const PassGroupMap& GetPassGroups() const { return m_PassGroups; }
  // 0 for a null file.
  int Save(FILE* file) const;

 private:
  std::string m_strName;
  PassGroupMap m_PassGroups;
};

}  // namespace Engine
