/*
 * Loads a set of render stages from XML and walks them to draw a frame. Loading files the stages
 * in a map under their name hash, and the map's key order is the order of the walk. Render and
 * ClearsFrame both look up their managers through FindManagers, and ClearsFrame predicts what
 * RenderStages will do without drawing. A change to the conditions in one of these two walks
 * therefore has to be made in the other.
 */
#include "VoEngine/src/render/VoRenderSolution.h"

#include <tinyxml.h>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/render/VoRenderStage.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "VoEngine/src/render/VoUIStageRenderer.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CRenderSolution, CBase)

namespace {

const char kSourceFile[] = "VoRenderSolution.cpp";

}  // namespace

#define VO_SOLUTION_FAIL(message)                                                                   \
  do {                                                                                              \
    LogMessage("CRenderSolution::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                                       \
  } while (0)

CRenderSolution::~CRenderSolution() { Clear(); }

// The solution owns its stages, so pointers obtained from GetStage or GetStages dangle after this
// call, and also after a reload, which starts here.
void CRenderSolution::Clear() {
  for (auto& entry : m_Stages) delete entry.second;
  m_Stages.clear();
}

int CRenderSolution::LoadFromStream(const TiXmlElement* element) {
  Clear();
  if (element == nullptr) return 0;
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (StrCaseCmp(child->Value(), "RenderStage") != 0) continue;
    const char* name = child->Attribute("name");
    if (name == nullptr) VO_SOLUTION_FAIL("Invalid render stage name.");
    uint32_t hash = HashName(name);
    // The test compares hashes, so two different names with the same hash also count as
    // duplicates.
    if (m_Stages.count(hash) != 0) continue;
    CRenderStage* stage = new CRenderStage();
    // Stored before it is read so that the map already owns the stage if reading fails. After a
    // failure this stage and the earlier ones stay until the next Clear.
    m_Stages[hash] = stage;
    if (!stage->LoadRenderStage(child)) VO_SOLUTION_FAIL("Render stage fail.");
  }
  return 1;
}

CRenderStage* CRenderSolution::GetStage(const char* name) const {
  if (name == nullptr) return nullptr;
  auto found = m_Stages.find(HashName(name));
  return found != m_Stages.end() ? found->second : nullptr;
}

void CRenderSolution::FindManagers(int sceneManagerId, int uiManagerId, CSceneManager** scene,
                                   IUIStageRenderer** ui) const {
  CSceneSystem* sceneSystem = GetEngine()->GetSceneSystem();
  *scene = sceneSystem != nullptr ? sceneSystem->GetSceneManager(static_cast<uint32_t>(sceneManagerId)) : nullptr;
  *ui = m_pOwner != nullptr ? m_pOwner->GetUIStageRenderer() : nullptr;
  // A UI renderer that lacks this manager is reported as null, so callers need to test just the
  // pointer.
  if (*ui != nullptr && !(*ui)->HasUIManager(uiManagerId)) *ui = nullptr;
}

void CRenderSolution::Render(int sceneManagerId, int uiManagerId) {
  CSceneManager* scene = nullptr;
  IUIStageRenderer* ui = nullptr;
  FindManagers(sceneManagerId, uiManagerId, &scene, &ui);
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  // With neither manager the walk is skipped along with its clears and callbacks, but the default
  // pass below is still applied.
  if (scene != nullptr || ui != nullptr) RenderStages(device, scene, ui, uiManagerId);
  // The next frame starts from the default render state.
  if (device != nullptr) {
    CMatPass defaultPass;
    device->ApplyPass(&defaultPass);
  }
}

int CRenderSolution::ClearsFrame(int sceneManagerId, int uiManagerId) const {
  CSceneManager* scene = nullptr;
  IUIStageRenderer* ui = nullptr;
  FindManagers(sceneManagerId, uiManagerId, &scene, &ui);
  if (scene == nullptr && ui == nullptr) return 0;  // the walk does not run
  for (const auto& entry : m_Stages) {
    const CRenderStage* stage = entry.second;
    if (!stage->IsEnabled()) continue;
    // Tested before drawing because the walk clears a stage before running its callbacks. Both
    // clears must come from one stage: a colour-only stage followed by a depth-only one gives 0
    // even if neither draws.
    if (stage->GetClearFrameBuffer() != 0 && stage->GetClearDepthBuffer() != 0) return 1;
    // A callback counts as drawing, since it may issue draws of its own even when the stage's
    // manager is null.
    const bool draws = stage->GetPreRenderCallback() != nullptr || stage->GetPostRenderCallback() != nullptr ||
                       (stage->GetType() == CRenderStage::kTypeUI ? ui != nullptr : scene != nullptr);
    if (draws) return 0;
  }
  return 0;
}

void CRenderSolution::RenderStages(CRenderSystem* device, CSceneManager* scene, IUIStageRenderer* ui,
                                   int uiManagerId) {
  for (auto& entry : m_Stages) {
    CRenderStage* stage = entry.second;
    if (!stage->IsEnabled()) continue;
    if ((stage->GetClearFrameBuffer() != 0 || stage->GetClearDepthBuffer() != 0) && device != nullptr) {
      device->Clear(stage->GetClearFrameBuffer(), stage->GetClearDepthBuffer());
    }
    // Callbacks run even if the stage has no manager to draw. They must not clear or reload this
    // solution, which would delete the stage in use and invalidate the loop's iterator.
    if (stage->GetPreRenderCallback() != nullptr) stage->GetPreRenderCallback()(stage);
    if (stage->GetType() == CRenderStage::kTypeUI) {
      if (ui != nullptr) {
        ui->RenderUIManager(uiManagerId, stage->GetSolution(), stage->GetPassGroup(), stage->GetBeginRenderID(),
                            stage->GetEndRenderID());
      }
    } else if (scene != nullptr) {
      scene->Render(stage->GetSolution(), stage->GetPassGroup(), stage->GetBeginRenderID(), stage->GetEndRenderID());
    }
    // Read again after the drawing, so a post callback set or removed by the pre callback takes
    // effect in the same walk.
    if (stage->GetPostRenderCallback() != nullptr) stage->GetPostRenderCallback()(stage);
  }
}

}  // namespace Engine
