#pragma once
// A named set of render stages, drawn in ascending order of their name
// hashes (not in file order).
#include <cstdint>
#include <map>

#include "VoEngine/src/core/VoBase.h"

class TiXmlElement;

namespace Engine {

class CRenderFlow;
class CRenderStage;
class CRenderSystem;
class CSceneManager;
class IUIStageRenderer;

class CRenderSolution : public CBase {
  VO_DECLARE_CLASS()

  explicit CRenderSolution(CRenderFlow* owner = nullptr) : m_pOwner(owner) {}
  ~CRenderSolution() override;
  CRenderSolution(const CRenderSolution&) = delete;
  CRenderSolution& operator=(const CRenderSolution&) = delete;

  // Reads a "Solution" element; 1 or 0 (logged). The first stage of a name
  // wins; later ones are skipped unread.
  int LoadFromStream(const TiXmlElement* element);
  // Null for a null or unknown name.
  CRenderStage* GetStage(const char* name) const;
  // The stage walk for these managers (-1 or an unknown id: none).
  void Render(int sceneManagerId, int uiManagerId);
  // 1 when Render for these managers clears colour and depth before any
  // stage can draw (stages that find nothing to draw are passed over);
  // else 0.
  int ClearsFrame(int sceneManagerId, int uiManagerId) const;
  void Clear();

  CRenderFlow* GetOwner() const { return m_pOwner; }
  const std::map<uint32_t, CRenderStage*>& GetStages() const { return m_Stages; }

 private:
  // The managers a walk for these ids draws; null for those it skips.
  void FindManagers(int sceneManagerId, int uiManagerId, CSceneManager** scene, IUIStageRenderer** ui) const;
  void RenderStages(CRenderSystem* device, CSceneManager* scene, IUIStageRenderer* ui, int uiManagerId);

  std::map<uint32_t, CRenderStage*> m_Stages;
  CRenderFlow* m_pOwner;
};

}  // namespace Engine
