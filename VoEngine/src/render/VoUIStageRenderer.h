#pragma once
// How a render flow reaches the UI managers for its UI stages. The UI system
// implements it and installs it on the flow; a flow without one has no UI
// managers, so its UI stages draw nothing.
#include <cstdint>

namespace Engine {

class IUIStageRenderer {
 public:
  virtual ~IUIStageRenderer() = default;
  // 1 when a UI manager is registered under the id.
  virtual int HasUIManager(int uiManagerId) = 0;
  // CUIManager::Render of that manager with the stage's four values.
  virtual void RenderUIManager(int uiManagerId, uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId,
                               int endRenderId) = 0;
};

}  // namespace Engine
