#pragma once
// What the engine benches share: the GL ES 2.0 device counting its blocks
// and draws, engine render hooks that make it (no render flow), and a way to
// run a step with the engine's start-up log sent away.
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "VoEngine/src/core/VoEngineHooks.h"
#include "VoEngine/src/render/VoRenderSystemGLES20.h"

class CCountingDevice : public Engine::CRenderSystemGLES20 {
 public:
  Engine::SRenderVertex* AllocVertices(int count) override {
    ++m_nVertexBlocks;
    return CRenderSystemGLES20::AllocVertices(count);
  }
  uint16_t* AllocIndices(int count) override {
    ++m_nIndexBlocks;
    return CRenderSystemGLES20::AllocIndices(count);
  }
  void DrawElements(GLsizei count, GLenum type, const void* indices) override {
    ++m_nDraws;
    CRenderSystemGLES20::DrawElements(count, type, indices);
  }
  int64_t m_nVertexBlocks = 0;
  int64_t m_nIndexBlocks = 0;
  int64_t m_nDraws = 0;
};

class CCountingDeviceHooks : public Engine::IEngineRenderHooks {
 public:
  Engine::CRenderFlow* CreateRenderFlow() override { return nullptr; }
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return new CCountingDevice(); }
  void InvalidateStateCache() override {}
  void RenderSolution(Engine::CRenderFlow*, unsigned, int, int, int) override {}
  void DestroyRenderFlow(Engine::CRenderFlow*) override {}
  void DestroyRenderDevice(Engine::CRenderSystem* device) override { delete device; }
};

// Runs a step with standard output sent away.
template <typename Step>
void Silently(Step step) {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  FILE* sink = std::fopen("/dev/null", "w");
  if (sink != nullptr) dup2(fileno(sink), STDOUT_FILENO);
  step();
  std::fflush(stdout);
  if (saved >= 0) {
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  if (sink != nullptr) std::fclose(sink);
}
