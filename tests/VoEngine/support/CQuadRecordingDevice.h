/*
 * Turns the engine's quad drawing into plain data that a test can compare. Vertex and index memory
 * comes from vectors the device owns. SetVertexArrays remembers where the vertices start,
 * ApplyPass which pass is current, and DrawElements copies what they point at into one record. A
 * draw is recorded in full only after those two calls, and its copy survives later writes to the
 * same memory.
 */
#pragma once
// A test render device that keeps the geometry it is handed: each
// allocation, every draw's vertices and indices (the last one also on its
// own) and a line per call; the passes it accepts become the current pass
// (font metrics read their atlas there).
#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/support/MaterialTestEngine.h"

class CQuadRecordingDevice : public CMaterialTestDevice {
 public:
  struct SDraw {
    std::vector<Engine::SRenderVertex> vertices;  // as many as the indices reach
    std::vector<uint16_t> indices;
    Engine::CMatPass* pass;
  };

  std::vector<std::string> m_calls;
  std::vector<Engine::SRenderVertex> m_drawnVertices;
  std::vector<uint16_t> m_drawnIndices;
  std::vector<SDraw> m_draws;
  int m_nVertexAllocations = 0;
  int m_nIndexAllocations = 0;
  int m_nDraws = 0;
  // ApplyPass answers 0 for this pass.
  Engine::CMatPass* m_pRefusedPass = nullptr;

  // Each call gets a block of its own, kept until the device is destroyed; FreeVertices only notes
  // the call. When the outer vector grows it moves the blocks, which leaves their storage in
  // place, so pointers handed out earlier stay good.
  Engine::SRenderVertex* AllocVertices(int count) override {
    ++m_nVertexAllocations;
    m_calls.push_back("AllocVertices " + std::to_string(count));
    m_vertexBlocks.emplace_back(static_cast<size_t>(count));
    return m_vertexBlocks.back().data();
  }
  uint16_t* AllocIndices(int count) override {
    ++m_nIndexAllocations;
    m_calls.push_back("AllocIndices " + std::to_string(count));
    m_indexBlocks.emplace_back(static_cast<size_t>(count));
    return m_indexBlocks.back().data();
  }
  void FreeVertices(Engine::SRenderVertex*) override { m_calls.push_back("FreeVertices"); }
  void FreeIndices(uint16_t*) override { m_calls.push_back("FreeIndices"); }
  void PushModelMatrix() override { m_calls.push_back("PushModelMatrix"); }
  void PopModelMatrix() override { m_calls.push_back("PopModelMatrix"); }
  void BindBuffer(GLenum target, GLuint handle) override {
    m_calls.push_back(std::string("BindBuffer ") + (target == GL_ARRAY_BUFFER ? "vertices " : "indices ") +
                      std::to_string(handle));
  }
  void SetCamera(Engine::CCamera* camera) override { m_pCurrentCamera = camera; }
  int ApplyPass(Engine::CMatPass* pass) override {
    if (pass == nullptr || pass == m_pRefusedPass) return 0;
    m_pCurrentPass = pass;
    return 1;
  }
  void SetVertexArrays(uint32_t flags, const Engine::SRenderVertex* vertices) override {
    m_calls.push_back("SetVertexArrays " + std::to_string(flags));
    m_pArrays = vertices;
  }
  void DrawElements(GLsizei count, GLenum type, const void* indices) override {
    ++m_nDraws;
    m_calls.push_back("DrawElements " + std::to_string(count) + (type == GL_UNSIGNED_SHORT ? " short" : " other"));
    // Read as an address in memory and as 16-bit values whatever the type says, so an offset into
    // a bound buffer would not do here.
    const uint16_t* first = static_cast<const uint16_t*>(indices);
    SDraw draw{{}, std::vector<uint16_t>(first, first + count), m_pCurrentPass};
    // Indices 0 1 2 2 3 0 have 3 as their highest, so four vertices are copied from the start of
    // the array set last.
    uint16_t highest = 0;
    for (uint16_t index : draw.indices) highest = index > highest ? index : highest;
    if (m_pArrays != nullptr && count > 0) draw.vertices.assign(m_pArrays, m_pArrays + highest + 1);
    m_drawnVertices = draw.vertices;
    m_drawnIndices = draw.indices;
    m_draws.push_back(std::move(draw));
  }
  // Restarts the call list and the draws only; the allocation counts, the last draw's own copies
  // and the current pass stay as they were.
  void ClearRecords() {
    m_calls.clear();
    m_draws.clear();
    m_nDraws = 0;
  }

 private:
  const Engine::SRenderVertex* m_pArrays = nullptr;
  std::vector<std::vector<Engine::SRenderVertex>> m_vertexBlocks;
  std::vector<std::vector<uint16_t>> m_indexBlocks;
};
