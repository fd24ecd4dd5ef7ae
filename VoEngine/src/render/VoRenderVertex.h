#pragma once
// The one vertex layout of the engine: every vertex array is a run of these
// records, 68 bytes apart, and SetVertexArrays picks the attributes it sends
// by the flags below.
#include <cstdint>

namespace Engine {

// Attribute flags of CRenderSystem::SetVertexArrays.
enum ERenderVertexAttribute : uint32_t {
  kVertexPosition = 1,
  kVertexNormal = 2,
  kVertexBinormal = 4,  // sent by the programmable device only
  kVertexColour = 8,
  kVertexTexCoord0 = 16,
  kVertexTexCoord1 = 32
};

struct SRenderVertex {
  float m_Position[3];
  float m_Normal[3];
  float m_Binormal[3];
  float m_Colour[4];
  float m_TexCoord0[2];
  float m_TexCoord1[2];
};

// The stride handed to GL; mesh files and vertex buffers rely on it.
constexpr int kRenderVertexStride = 68;
static_assert(sizeof(SRenderVertex) == kRenderVertexStride, "vertex records must stay 68 bytes");

}  // namespace Engine
