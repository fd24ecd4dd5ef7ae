/*
 * Drawing calls that reach the recording device become short text lines in m_calls, in call order,
 * so a test can compare a whole draw sequence as plain strings. Pointers and buffer handles are
 * reduced to words, which keeps the expected lines independent of addresses. The fixture writes
 * two material files, registers their folder and then loads both, in that order, and holds a
 * reference to each until TearDown.
 */
#pragma once
// The engine as scene entities meet it: the material test engine with a
// device that also records the drawing calls a mesh entity makes, and a
// material file "skin.material" registered, so entities have a valid
// material to collect and draw with.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "VoEngine/support/MaterialTestEngine.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

class CDrawRecordingDevice : public CMaterialTestDevice {
 public:
  // One line per call, e.g. "BindBuffer 34962 0".
  std::vector<std::string> m_calls;
  // The last skinned block handed to SetVertexArrays, copied.
  std::vector<Engine::SRenderVertex> m_skinned;
  // Copy of the sixteen floats of the latest MultModelMatrix call, all zero before the first; the
  // log line carries only the call's name.
  float m_lastModel[16] = {};

  // The data is neither kept nor logged. Handles start at 1, so zero stays free to mean "no
  // buffer" in BindBuffer.
  int CreateBuffer(GLenum, GLsizeiptr, const void*, GLenum, GLuint* handle) override {
    *handle = ++m_uLastBuffer;
    return 1;
  }
  void DisableLights() override { Add("DisableLights"); }
  void EnableLighting(int enabled) override { Add("EnableLighting " + std::to_string(enabled)); }
  void SetLight(int index, const float* position, const float* ambient, const float* diffuse, const float* specular,
                float constant, float linear, float quadratic) override {
    // Nineteen floats of at most 12 characters each under %g, plus the fixed text, fit well within
    // 640, and snprintf would cut a longer line rather than overrun.
    char line[640];
    std::snprintf(line, sizeof line, "SetLight %d (%g %g %g %g) (%g %g %g %g) (%g %g %g %g) (%g %g %g %g) %g %g %g",
                  index, position[0], position[1], position[2], position[3], ambient[0], ambient[1], ambient[2],
                  ambient[3], diffuse[0], diffuse[1], diffuse[2], diffuse[3], specular[0], specular[1], specular[2],
                  specular[3], constant, linear, quadratic);
    Add(line);
  }
  void PushModelMatrix() override { Add("PushModelMatrix"); }
  void PopModelMatrix() override { Add("PopModelMatrix"); }
  void SetLightmap(Engine::CTexture* texture, int linear) override {
    Add(std::string("SetLightmap ") + (texture != nullptr ? "texture " : "none ") + std::to_string(linear));
  }
  void MultModelMatrix(const float* matrix) override {
    for (int i = 0; i < 16; ++i) m_lastModel[i] = matrix[i];
    Add("MultModelMatrix");
  }
  // Logs lines such as "BindBuffer vertices buffer" or "BindBuffer indices 0"; a target other than
  // GL_ARRAY_BUFFER counts as indices.
  void BindBuffer(GLenum target, GLuint handle) override {
    Add("BindBuffer " + std::string(target == GL_ARRAY_BUFFER ? "vertices " : "indices ") +
        (handle != 0 ? "buffer" : "0"));
  }
  // The call carries no vertex count, so the copy takes as many as the latest AllocVertices asked
  // for, and the block passed in must hold at least that many. A null pointer is logged as "bound"
  // and leaves m_skinned as it was.
  void SetVertexArrays(uint32_t flags, const Engine::SRenderVertex* vertices) override {
    Add("SetVertexArrays " + std::to_string(flags) + (vertices != nullptr ? " block" : " bound"));
    if (vertices != nullptr) m_skinned.assign(vertices, vertices + m_nBlockCount);
  }
  // An offset of zero into a bound index buffer arrives as a null pointer: 36 short indices from
  // its start log "DrawElements 36 short 0".
  void DrawElements(GLsizei count, GLenum type, const void* indices) override {
    Add("DrawElements " + std::to_string(count) + (type == GL_UNSIGNED_SHORT ? " short" : " other") +
        (indices == nullptr ? " 0" : " pointer"));
  }
  Engine::SRenderVertex* AllocVertices(int count) override {
    m_nBlockCount = count;
    // Each block is a vector of its own, so growing m_blocks moves the vectors but not their
    // vertices, and pointers handed out earlier stay valid.
    m_blocks.emplace_back(count);
    Add("AllocVertices " + std::to_string(count));
    return m_blocks.back().data();
  }
  // The block itself stays in m_blocks until the device is destroyed.
  void FreeVertices(Engine::SRenderVertex*) override { Add("FreeVertices"); }

 private:
  void Add(const std::string& line) { m_calls.push_back(line); }
  GLuint m_uLastBuffer = 0;
  int m_nBlockCount = 0;
  std::vector<std::vector<Engine::SRenderVertex>> m_blocks;
};

class SceneEntityTestEngine : public MaterialTestEngine {
 protected:
  void SetUp() override {
    MaterialTestEngine::SetUp();
    WriteFile("skin.material",
              std::string("<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass/></PassGroup></Solution>"
                          "</Material>"));
    // Same solution and group names as skin.material, but with two passes instead of one.
    WriteFile("paint.material",
              std::string("<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass/><Pass/></PassGroup>"
                          "</Solution></Material>"));
    Register();
    // Loaded once here, so the entities' look-ups later log nothing.
    m_skin = Material("skin.material");
    m_paint = Material("paint.material");
  }

  void TearDown() override {
    // Both references go before the base tears down, so no member of this fixture holds a material
    // beyond that point.
    m_skin.Release();
    m_paint.Release();
    MaterialTestEngine::TearDown();
  }

  // Registers what the test wrote into the folder since.
  void Register() {
    Quietly([&] { Engine::GetEngine()->LoadResourcePath(m_folder.path().c_str()); });
  }

  static Engine::CMaterialPtr Material(const char* name) {
    Engine::CMaterialPtr material;
    Quietly([&] { material = Manager(Engine::kManagerMaterial)->GetResource(name); });
    return material;
  }

  Engine::CRenderSystem* CreateRenderDevice(int, int) override {
    // m_pDraw and m_pDevice name the same object; m_pDraw keeps the type that has the logs. This
    // class never deletes it.
    m_pDraw = new CDrawRecordingDevice();
    m_pDevice = m_pDraw;
    return m_pDraw;
  }

  CDrawRecordingDevice* m_pDraw = nullptr;
  Engine::CMaterialPtr m_skin;
  Engine::CMaterialPtr m_paint;
};
