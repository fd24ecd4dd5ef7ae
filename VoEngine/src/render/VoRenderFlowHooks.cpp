/*
 * Builds and tears down the render flow and the render device for the engine, and passes solution
 * rendering and cache invalidation on to the code that does them.
 */
#include "VoEngine/src/render/VoRenderFlowHooks.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/render/VoRenderSystemGLES10.h"
#include "VoEngine/src/render/VoRenderSystemGLES20.h"

namespace Engine {

CRenderFlow* CRenderFlowHooks::CreateRenderFlow() { return new CRenderFlow(); }

namespace {

CRenderSystem* MakeGLDevice(int kind) {
  // A kind other than kRenderDeviceGLES20, unknown values included, ends up on the GL ES 1.1
  // device.
  if (kind == CEngine::kRenderDeviceGLES20) return new CRenderSystemGLES20();
  return new CRenderSystemGLES10();
}

}  // namespace

CRenderSystem* CRenderFlowHooks::CreateRenderDevice(int kind, int) {
  CRenderSystem* device = (m_DeviceMaker != nullptr ? m_DeviceMaker : MakeGLDevice)(kind);
  // Reached when the chosen maker returns null, so Init below has an object to run on.
  if (device == nullptr) device = new CRenderSystem();
  device->Init();
  return device;
}

void CRenderFlowHooks::InvalidateStateCache() { GLInvalidateStateCache(); }

void CRenderFlowHooks::RenderSolution(CRenderFlow* flow, unsigned solutionHash, int sceneManagerId, int uiManagerId,
                                      int passThrough) {
  if (flow != nullptr) flow->Render(sceneManagerId, uiManagerId, solutionHash, passThrough);
}

void CRenderFlowHooks::DestroyRenderFlow(CRenderFlow* flow) {
  if (flow == nullptr) return;
  flow->Clear();
  delete flow;
}

void CRenderFlowHooks::DestroyRenderDevice(CRenderSystem* device) {
  if (device == nullptr) return;
  // The base destructor does not call Shutdown, so it has to run here, before the delete.
  device->Shutdown();
  delete device;
}

}  // namespace Engine
