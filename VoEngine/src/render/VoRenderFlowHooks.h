#pragma once
// Plugs the render flow and a render device into CEngine: install with
// CEngine::SetRenderHooks before CEngine::Init. The device comes from a maker
// given by whoever links the devices; without one the engine gets the base
// device, which draws nothing.
#include "VoEngine/src/core/VoEngineHooks.h"

namespace Engine {

class CRenderFlowHooks : public IEngineRenderHooks {
 public:
  // Makes an uninitialised device of the kind (0 GL ES 1.1, 1 GL ES 2.0);
  // null falls back to the base device, which draws nothing.
  typedef CRenderSystem* (*DeviceMaker)(int kind);

  explicit CRenderFlowHooks(DeviceMaker deviceMaker = nullptr) : m_DeviceMaker(deviceMaker) {}

  CRenderFlow* CreateRenderFlow() override;
  CRenderSystem* CreateRenderDevice(int kind, int enable) override;
  void InvalidateStateCache() override;
  void RenderSolution(CRenderFlow* flow, unsigned solutionHash, int sceneManagerId, int uiManagerId,
                      int passThrough) override;
  void DestroyRenderFlow(CRenderFlow* flow) override;
  void DestroyRenderDevice(CRenderSystem* device) override;

 private:
  DeviceMaker m_DeviceMaker;
};

}  // namespace Engine
