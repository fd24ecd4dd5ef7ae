/*
 * Builds the render solutions described by an XML file and draws one of them on request. The map
 * owns the solutions and finds them by the hash of their name; Clear deletes them, so pointers
 * from GetSolution end with the next Clear or load. LoadFromFile wraps LoadFromStream and also
 * empties the flow when that fails.
 */
#include "VoEngine/src/render/VoRenderFlow.h"

#include <tinyxml.h>

#include <string>

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/render/VoRenderSolution.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/core/VoXmlText.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CRenderFlow, CBase)

namespace {

const char kSourceFile[] = "VoRenderFlow.cpp";

}  // namespace

// `loader` is joined to the text around it at compile time, so it must be a string literal.
#define VO_FLOW_FAIL(loader, message)                                                  \
  do {                                                                                 \
    LogMessage("CRenderFlow::" loader " Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                          \
  } while (0)

CRenderFlow::~CRenderFlow() { Clear(); }

void CRenderFlow::Clear() {
  for (auto& entry : m_Solutions) delete entry.second;
  m_Solutions.clear();
}

int CRenderFlow::LoadFromFile(const char* path) {
  if (path == nullptr) return 0;
  CStream stream;
  if (!stream.LoadFromFile(path)) {
    Clear();
    VO_FLOW_FAIL("LoadFromFile", "Load file data fail.");
  }
  if (!LoadFromStream(&stream)) {
    Clear();
    VO_FLOW_FAIL("LoadFromFile", "Load file stream fail.");
  }
  return 1;
}

int CRenderFlow::LoadFromStream(CStream* stream) {
  if (stream == nullptr || !stream->IsValid()) return 0;
  // Comes after the stream check, so an unusable stream costs nothing. A failure further down
  // keeps the solutions read so far until the next Clear.
  Clear();
  stream->Seek(0, 0);
  TiXmlDocument document;
  ParseXmlText(&document, stream->GetCurrentPointer(), stream->GetSize());
  if (document.Error()) VO_FLOW_FAIL("LoadFromStream", "Render flow file format.");
  const TiXmlElement* root = document.FirstChildElement("RenderFlow");
  if (root == nullptr) VO_FLOW_FAIL("LoadFromStream", "It is not render flow.");

  for (const TiXmlElement* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    // Elements of another name are skipped without an error, and the case of the name does not
    // matter.
    if (StrCaseCmp(child->Value(), "Solution") != 0) continue;
    const char* name = child->Attribute("name");
    if (name == nullptr) VO_FLOW_FAIL("LoadFromStream", "Invalid solution name.");
    uint32_t hash = HashName(name);
    // The first solution of a name wins; a later one with the same hash is passed over silently.
    if (m_Solutions.count(hash) != 0) continue;
    CRenderSolution* solution = new CRenderSolution(this);
    // Stored before it is loaded, so that Clear also deletes a solution whose load failed.
    m_Solutions[hash] = solution;
    if (!solution->LoadFromStream(child)) VO_FLOW_FAIL("LoadFromStream", "Solution fail.");
  }
  return 1;
}

CRenderSolution* CRenderFlow::GetSolution(const char* name) const {
  if (name == nullptr) return nullptr;
  return GetSolution(HashName(name));
}

CRenderSolution* CRenderFlow::GetSolution(uint32_t nameHash) const {
  // Looks up with find because operator[] would insert a null entry for an unknown hash.
  auto found = m_Solutions.find(nameHash);
  return found != m_Solutions.end() ? found->second : nullptr;
}

void CRenderFlow::Render(int sceneManagerId, int uiManagerId, uint32_t solutionHash, int) {
  CRenderSolution* solution = GetSolution(solutionHash);
  if (solution != nullptr) solution->Render(sceneManagerId, uiManagerId);
}

}  // namespace Engine
