/*
 * Keeps keywords in a vector, in declaration order, beside a map from name hash to the same
 * pointers for look-up. Adding and finding both compare the full name once the hash matches, so
 * two names that share a hash are never taken for one another.
 */
#include "VoEngine/src/core/VoKeywordSet.h"

#include <cstring>

#include "VoEngine/src/core/VoLog.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CKeywordSet, CBase)

CKeywordSet::~CKeywordSet() {
  // The vector owns the keywords; the map only repeats its pointers, so deleting through both
  // would free each one twice.
  for (CKeyword* keyword : m_Keywords) delete keyword;
  m_Keywords.clear();
  m_Index.clear();
}

int CKeywordSet::SetValue(CBase*, const char*, const char*) { return 0; }

char* CKeywordSet::GetValue(CBase*, const char*, char*, int) { return nullptr; }

int CKeywordSet::AddKeyword(int type, const char* name, const char* description) {
  if (name == nullptr || description == nullptr) return 0;
  uint32_t key = HashName(name);
  auto found = m_Index.find(key);
  if (found != m_Index.end()) {
    if (std::strcmp(found->second->GetName(), name) == 0) return 1;
    LogMessage("Name hash collision : keyword %s and %s (0x%08X), %s not added\n", name, found->second->GetName(),
               key, name);
    return 0;
  }
  CKeyword* keyword = new CKeyword(type, name, description);
  m_Keywords.push_back(keyword);
  m_Index[key] = keyword;
  return 1;
}

CKeyword* CKeywordSet::FindKeyword(const char* name) const {
  if (name == nullptr) return nullptr;
  auto found = m_Index.find(HashName(name));
  if (found == m_Index.end() || std::strcmp(found->second->GetName(), name) != 0) return nullptr;
  return found->second;
}

CKeyword* CKeywordSet::GetKeyword(int index) const {
  return (index >= 0 && index < GetKeywordCount()) ? m_Keywords[static_cast<size_t>(index)] : nullptr;
}

}  // namespace Engine
