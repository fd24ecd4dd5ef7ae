#pragma once
// The engine's frame plan, loaded from "RenderFlow.xml": named solutions
// (one per quality level and 2D layer), each a set of stages that clear and
// hand drawing to a scene or UI manager. Main thread only.
#include <cstdint>
#include <map>

#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CRenderSolution;
class CStream;
class IUIStageRenderer;

class CRenderFlow : public CBase {
  VO_DECLARE_CLASS()

  CRenderFlow() = default;
  ~CRenderFlow() override;
  CRenderFlow(const CRenderFlow&) = delete;
  CRenderFlow& operator=(const CRenderFlow&) = delete;

  // 1 on success; a failure logs and leaves the flow empty. Null: 0, no log.
  int LoadFromFile(const char* path);
  // Replaces the whole content; a stream without data answers 0 and keeps
  // the flow as it was.
  int LoadFromStream(CStream* stream);
  // Null for a null or unknown name.
  CRenderSolution* GetSolution(const char* name) const;
  CRenderSolution* GetSolution(uint32_t nameHash) const;
  // Draws the solution, then applies a default material pass so the next
  // frame starts from the default state. An unknown hash draws nothing.
  // passThrough is not used.
  void Render(int sceneManagerId, int uiManagerId, uint32_t solutionHash, int passThrough);
  void Clear();

  const std::map<uint32_t, CRenderSolution*>& GetSolutions() const { return m_Solutions; }

  // Where UI stages find their managers; not owned, null: none.
  void SetUIStageRenderer(IUIStageRenderer* renderer) { m_pUIStageRenderer = renderer; }
  IUIStageRenderer* GetUIStageRenderer() const { return m_pUIStageRenderer; }

 private:
  std::map<uint32_t, CRenderSolution*> m_Solutions;
  IUIStageRenderer* m_pUIStageRenderer = nullptr;
};

}  // namespace Engine
