/*
 * Loads a material from the XML bytes in its stream and owns the resulting tree of solutions,
 * keyed by the hash of their names. Each level reads and writes its own element and passes the
 * children down, so this code handles only the root and its solutions. It also makes private
 * copies through the material manager and gives them back; the two calls belong together,
 * MakePrivateCopy first and Release when the user is done.
 */
#include "VoEngine/src/material/VoMaterial.h"

#include <tinyxml.h>

#include <cstdio>
#include <string>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/core/VoXmlText.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMaterial, CResource)

namespace {

const char kSourceFile[] = "VoMaterial.cpp";

}  // namespace

CMaterial::CMaterial(CResourceManager* manager) : CResource(manager) {}

CMaterial::~CMaterial() { CMaterial::Unload(); }

int CMaterial::IsValid() const { return m_Solutions.empty() ? 0 : 1; }

// Deleting here too: a Reset on its own must not lose the solutions.
void CMaterial::Reset() {
  for (auto& entry : m_Solutions) delete entry.second;
  m_Solutions.clear();
}

void CMaterial::Unload() { CMaterial::Reset(); }

CMatSolution* CMaterial::GetSolution(uint32_t hash) const {
  auto found = m_Solutions.find(hash);
  return found != m_Solutions.end() ? found->second : nullptr;
}

CMaterialPtr CMaterial::MakePrivateCopy(const CMaterialPtr& material) {
  CResourceManager* manager = GetEngine()->GetResourceManager(kManagerMaterial);
  if (manager == nullptr || material.IsNull() || material->IsValid() == 0) return CMaterialPtr();
  char name[512];
  // The number from the engine keeps the names of several copies apart: a material "stone" with
  // clone number 7 becomes "stone.Clone7".
  std::snprintf(name, sizeof name, "%s.Clone%d", material->GetName(), CEngine::GetNextCloneId());
  CMaterialPtr copy(manager->AddCopy(name, material.ToResourcePtr()));
  if (copy.IsNull() || copy->IsValid() == 0) return CMaterialPtr();
  return copy;
}

void CMaterial::Release(CMaterialPtr* material) {
  if (material == nullptr || material->IsNull()) return;
  // The key has to be taken first, since the pointer is empty after its Release and the name can
  // no longer be reached.
  const uint32_t key = HashName((*material)->GetName());
  material->Release();
  // Comes after the user's own reference is gone, so that this reference does not count as another
  // holder of the copy.
  if (CResourceManager* manager = GetEngine()->GetResourceManager(kManagerMaterial)) manager->DropCopy(key);
}

#define VO_MATERIAL_FAIL(message)                                                              \
  do {                                                                                         \
    LogMessage("CMaterial::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                                  \
  } while (0)

int CMaterial::LoadFromStream() {
  if (!m_Stream.IsValid()) return 0;
  // Drops the solutions of an earlier load, but not the stream, which is about to be parsed.
  CMaterial::Unload();
  // The parser is given the current position together with the full size, so the stream must stand
  // at its start.
  m_Stream.Seek(0, 0);
  TiXmlDocument document;
  ParseXmlText(&document, m_Stream.GetCurrentPointer(), m_Stream.GetSize());
  if (document.Error()) VO_MATERIAL_FAIL("Material file format.");
  const TiXmlElement* root = document.FirstChildElement("Material");
  if (root == nullptr) VO_MATERIAL_FAIL("It is not material.");

  for (const TiXmlElement* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (StrCaseCmp(child->Value(), "Solution") != 0) continue;
    const char* name = child->Attribute("name");
    if (name == nullptr) VO_MATERIAL_FAIL("Invalid solution name.");
    const uint32_t key = HashName(name);
    // The first solution of a name wins; a later one is not even read.
    if (m_Solutions.count(key) != 0) continue;
    CMatSolution* solution = new CMatSolution(name);
    // In the map before it is read, so a solution that fails to load is still freed by the next
    // Reset.
    m_Solutions[key] = solution;
    if (!solution->LoadFromStream(child)) VO_MATERIAL_FAIL("Solution fail.");
  }
  return 1;
}

#undef VO_MATERIAL_FAIL

int CMaterial::Save(FILE* file) {
  if (file == nullptr) return 0;
  std::fputs("<Material>\n", file);
  int result = 1;
  for (const auto& entry : m_Solutions) {
    if (!entry.second->Save(file)) result = 0;
  }
  std::fputs("</Material>\n", file);
  return std::ferror(file) ? 0 : result;
}

}  // namespace Engine
