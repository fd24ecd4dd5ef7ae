/*
 * Keeps the pass groups of one solution in a map keyed by the hash of their names, and owns them.
 * Loading clears the map, then makes a group for each new name and lets the group read its own
 * passes. Lookup takes the hash alone, so callers need no text at draw time. Saving asks each
 * group to write itself between the solution's tags.
 */
#include "VoEngine/src/material/VoMatSolution.h"

#include <tinyxml.h>

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMatPassGroup.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMatSolution, CBase)

namespace {

const char kSourceFile[] = "VoMatSolution.cpp";

}  // namespace

CMatSolution::CMatSolution(const char* name) : m_strName(name != nullptr ? name : "") {}

CMatSolution::~CMatSolution() { Clear(); }

void CMatSolution::Clear() {
  for (auto& entry : m_PassGroups) delete entry.second;
  m_PassGroups.clear();
}

CMatPassGroup* CMatSolution::GetPassGroup(uint32_t hash) const {
  auto found = m_PassGroups.find(hash);
  return found != m_PassGroups.end() ? found->second : nullptr;
}

// The do-while makes the log and the return one statement, so the macro can follow an if without
// braces. __LINE__ gives the line of the use, which tells the failures apart in the log.
#define VO_SOLUTION_FAIL(message)                                                                 \
  do {                                                                                            \
    LogMessage("CMatSolution::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                                     \
  } while (0)

int CMatSolution::LoadFromStream(const TiXmlElement* element) {
  if (element == nullptr) return 0;
  Clear();
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (StrCaseCmp(child->Value(), "PassGroup") != 0) continue;
    const char* name = child->Attribute("name");
    if (name == nullptr) VO_SOLUTION_FAIL("Invalid pass group name.");
    const uint32_t key = HashName(name);
    // The first group of a name wins; a later one is not even read.
    if (m_PassGroups.count(key) != 0) continue;
    CMatPassGroup* group = new CMatPassGroup(name);
    // Stored before it is read, so that a group whose loading fails still belongs to the map and
    // is freed by Clear.
    m_PassGroups[key] = group;
    if (!group->LoadFromStream(child)) VO_SOLUTION_FAIL("Pass group fail.");
  }
  return 1;
}

#undef VO_SOLUTION_FAIL

int CMatSolution::Save(FILE* file) const {
  if (file == nullptr) return 0;
  std::fprintf(file, "\t<Solution name=\"%s\">\n", m_strName.c_str());
  int result = 1;
  // Groups come out in ascending key order, which may differ from their order in the file they
  // were read from.
  for (const auto& entry : m_PassGroups) {
    if (!entry.second->Save(file)) result = 0;
  }
  std::fputs("\t</Solution>\n", file);
  return std::ferror(file) ? 0 : result;
}

}  // namespace Engine
