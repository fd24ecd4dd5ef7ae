/*
 * Owns an ordered run of passes and moves it between XML and memory. Loading empties the list,
 * then makes one pass for each matching child element and lets that pass read itself. Saving walks
 * the list in the same order, so the drawing order is kept in the file.
 */
#include "VoEngine/src/material/VoMatPassGroup.h"

#include <tinyxml.h>

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMatPassGroup, CBase)

namespace {

const char kSourceFile[] = "VoMatPassGroup.cpp";

}  // namespace

CMatPassGroup::CMatPassGroup(const char* name) : m_strName(name != nullptr ? name : "") {}

CMatPassGroup::~CMatPassGroup() { Clear(); }

void CMatPassGroup::Clear() {
  for (CMatPass* pass : m_Passes) delete pass;
  m_Passes.clear();
}

CMatPass* CMatPassGroup::GetPass(int index) const {
  return (index >= 0 && index < GetPassCount()) ? m_Passes[static_cast<size_t>(index)] : nullptr;
}

int CMatPassGroup::LoadFromStream(const TiXmlElement* element) {
  if (element == nullptr) return 0;
  Clear();
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (StrCaseCmp(child->Value(), "Pass") != 0) continue;
    CMatPass* pass = new CMatPass();
    // The pass joins the list before it is read, so one that fails to load is still owned here and
    // freed by Clear.
    m_Passes.push_back(pass);
    if (!pass->LoadFromStream(child)) {
      LogMessage("CMatPassGroup::LoadFromStream Error: %s %s %d\n", "Pass fail.", kSourceFile, __LINE__);
      return 0;
    }
  }
  return 1;
}

int CMatPassGroup::Save(FILE* file) const {
  if (file == nullptr) return 0;
  std::fprintf(file, "\t\t<PassGroup name=\"%s\">\n", m_strName.c_str());
  int result = 1;
  for (const CMatPass* pass : m_Passes) {
    // A failed pass only marks the result; the remaining passes and the closing tag are still
    // written.
    if (!pass->Save(file)) result = 0;
  }
  std::fputs("\t\t</PassGroup>\n", file);
  return std::ferror(file) ? 0 : result;
}

}  // namespace Engine
