#pragma once
// What the benches of loaded content share: a device that draws nothing but
// names its buffers, textures and shaders, so meshes and materials load,
// and engine render hooks that make it (no render flow).
#include "VoEngine/src/core/VoEngineHooks.h"
#include "VoEngine/src/render/VoRenderSystem.h"

// A device that hands out names for buffers, textures and shaders and
// draws nothing, so meshes and materials load.
class CNamingDevice : public Engine::CRenderSystem {
 public:
  int CreateBuffer(GLenum, GLsizeiptr, const void*, GLenum, GLuint* handle) override { return Name(handle); }
  int DeleteBuffer(GLuint* handle) override {
    *handle = 0;
    return 1;
  }
  void BindBuffer(GLenum, GLuint) override {}
  int CreateTexture(GLenum, int, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, int, const void*,
                    GLuint* handle) override {
    return Name(handle);
  }
  void DeleteTexture(GLuint* handle) override { *handle = 0; }
  void BindTexture(GLuint) override {}
  int CompileShader(GLenum, const char* source, GLuint* handle) override {
    return source != nullptr ? Name(handle) : 0;
  }
  void DeleteShader(GLuint* handle) override { *handle = 0; }

 private:
  int Name(GLuint* handle) {
    if (*handle == 0) *handle = ++m_next;
    return 1;
  }
  GLuint m_next = 0;
};

class CNamingDeviceHooks : public Engine::IEngineRenderHooks {
 public:
  Engine::CRenderFlow* CreateRenderFlow() override { return nullptr; }
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return new CNamingDevice(); }
  void InvalidateStateCache() override {}
  void RenderSolution(Engine::CRenderFlow*, unsigned, int, int, int) override {}
  void DestroyRenderFlow(Engine::CRenderFlow*) override {}
  void DestroyRenderDevice(Engine::CRenderSystem* device) override { delete device; }
};
