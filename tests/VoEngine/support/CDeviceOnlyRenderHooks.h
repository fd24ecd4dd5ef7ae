#pragma once
// Engine render hooks for tests that need a render device but no render
// flow: the fixture says how its device is made and let go of.
#include "VoEngine/src/core/VoEngineHooks.h"

class CDeviceOnlyRenderHooks : public Engine::IEngineRenderHooks {
 public:
  Engine::CRenderFlow* CreateRenderFlow() override { return nullptr; }
  void InvalidateStateCache() override {}
  void RenderSolution(Engine::CRenderFlow*, unsigned, int, int, int) override {}
  void DestroyRenderFlow(Engine::CRenderFlow*) override {}
};
