/*
 * Checks the base render system without any GL context: first what a plain CRenderSystem answers
 * to creation, drawing and query calls, then the arithmetic that devices inherit from it.
 * CHelperDevice opens that protected arithmetic and feeds the texture shift and the draw counter
 * directly, so no upload or real draw is needed. The table tests build a fresh device for each
 * row, so no row depends on the one before. The last test fixes the byte layout of a vertex.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "VoEngine/src/render/VoRenderSystem.h"

namespace {

using Engine::CRenderSystem;
using Engine::SRenderVertex;

// The base with its shared helpers reachable, as a device sees them.
class CHelperDevice : public CRenderSystem {
 public:
  using CRenderSystem::GetLargestTextureSide;
  using CRenderSystem::StoreLightDirection;
  // Stores any value as it is, negative or huge, so that the range handling of
  // GetLargestTextureSide itself is put to the test.
  void SetShift(int shift) { m_nTextureSizeShift = shift; }
  void CountDraw(int count) { m_Statistics.AddDraw(count); }
};

TEST(RenderSystemTest, TheBaseDeviceDrawsNothingAndReportsSuccess) {
  CRenderSystem device;
  EXPECT_TRUE(Engine::IsKindOf(&device, &CRenderSystem::s_ClassInfo));
  EXPECT_EQ(device.GetType(), -1);
  EXPECT_EQ(device.Init(), 1);
  EXPECT_EQ(device.GetMaxLights(), 1);
  EXPECT_EQ(device.GetMaxTextureUnits(), 8);
  EXPECT_EQ(device.GetMaxFBOAttachments(), 0);
  EXPECT_EQ(device.GetMaxFBODrawBuffers(), 0);

  // Passed to the calls below that take a handle. They report 1 for success, and the later check
  // that it is still 0 shows that none of them wrote to it.
  GLuint handle = 0;
  EXPECT_EQ(device.CreateTexture(GL_TEXTURE_2D, 1, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, 32, nullptr, &handle),
            1);
  EXPECT_EQ(device.CreateTextureImage(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr), 0u);
  EXPECT_EQ(device.CreateBuffer(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW, &handle), 1);
  EXPECT_EQ(device.DeleteBuffer(&handle), 0);
  EXPECT_EQ(device.CreateRenderbuffer(), 0u);
  EXPECT_EQ(device.CreateFramebuffer(), 0u);
  EXPECT_EQ(device.IsFramebufferComplete(), 1);
  EXPECT_EQ(device.CreateProgram(), 0u);
  EXPECT_EQ(device.CompileShader(GL_VERTEX_SHADER, "void main() {}", &handle), 1);
  EXPECT_EQ(device.FindProgram(1, 2), 0u);
  EXPECT_EQ(handle, 0u);  // nothing was created or deleted
  EXPECT_EQ(device.AllocVertices(4), nullptr);
  EXPECT_EQ(device.AllocIndices(6), nullptr);
  EXPECT_EQ(device.ApplyPass(nullptr), 0);

  // Draws without a device count nothing; the setters leave the state alone.
  device.DrawArrays(0, 6);
  // Had this been stored, index 0 would read 1. It still reads the default -0.57735, which is -1 /
  // sqrt(3).
  device.SetLightDirection(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(device.GetDrawCalls(), 0);
  EXPECT_EQ(device.GetFaces(), 0);
  EXPECT_EQ(device.GetCamera(), nullptr);
  EXPECT_EQ(device.GetCurrentPass(), nullptr);
  EXPECT_FLOAT_EQ(device.GetLightDirection()[0], -0.57735f);
  EXPECT_FLOAT_EQ(device.GetLightDirection()[2], -0.57735f);
  EXPECT_FLOAT_EQ(device.GetLightAmbient()[1], 0.5f);
  EXPECT_FLOAT_EQ(device.GetLightDiffuse()[2], 0.7f);
  EXPECT_FLOAT_EQ(device.GetLightSpecular()[0], 0.7f);
}

TEST(RenderSystemTest, LightDirectionsAreStoredNormalisedWithTinyPartsDropped) {
  struct SCase {
    float in[3];
    float out[3];
  };
  // Worked row: (3, -4, 0) has length 5 and becomes (0.6, -0.8, 0). The zero vector must stay
  // zero; dividing by its length would give NaN, which fails the comparison.
  const SCase cases[] = {
      {{0.000001f, 0.0f, 2.0f}, {0.0f, 0.0f, 1.0f}},
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{3.0f, -4.0f, 0.0f}, {0.6f, -0.8f, 0.0f}},
      {{0.0005f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // too short to have a direction
      {{-1.0f, -1.0f, -1.0f}, {-0.57735f, -0.57735f, -0.57735f}},
  };
  for (const SCase& c : cases) {
    CHelperDevice device;
    device.StoreLightDirection(c.in[0], c.in[1], c.in[2]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(device.GetLightDirection()[i], c.out[i], 1e-5f) << c.in[0] << " " << c.in[1] << " " << c.in[2];
    }
  }
}

TEST(RenderSystemTest, UploadsKeepSidesUpToTheShiftedLargestButNeverBelow128) {
  struct SCase {
    int shift, width, height, side;
  };
  // The larger side is shifted right and then raised to at least 128: 1024 >> 1 is 512, while 1024
  // >> 4 is only 64. A negative shift counts as none, so 256 x 512 with -2 keeps 512.
  const SCase cases[] = {
      {0, 1024, 512, 1024}, {1, 1024, 512, 512}, {4, 1024, 512, 128},  // 64 is raised to 128
      {1, 64, 32, 128},     {40, 2048, 2048, 128},                      // no undefined shift
      {-2, 256, 512, 512},
  };
  for (const SCase& c : cases) {
    CHelperDevice device;
    device.SetShift(c.shift);
    EXPECT_EQ(device.GetLargestTextureSide(c.width, c.height), c.side) << "shift " << c.shift;
  }
}

TEST(RenderSystemTest, DrawsCountOneCallAndAThirdOfTheirElementsAsFaces) {
  CHelperDevice device;
  device.CountDraw(4);   // DrawArrays(0, 4): one face
  device.CountDraw(36);  // DrawElements with 36 indices
  device.CountDraw(-3);  // refused by GL: no faces
  EXPECT_EQ(device.GetDrawCalls(), 3);
  // Integer division per draw: 4 / 3 is 1, 36 / 3 is 12 and the negative count adds 0, which makes
  // 13. The refused draw still counts as a call.
  EXPECT_EQ(device.GetFaces(), 13);
  device.ResetStatistics();
  EXPECT_EQ(device.GetDrawCalls(), 0);
  EXPECT_EQ(device.GetFaces(), 0);
}

TEST(RenderSystemTest, VertexRecordsHaveTheSharedLayout) {
  // The fields follow each other without padding: three of 12 bytes, a colour of 16 and two
  // texture coordinates of 8 make 68. Anything that addresses the fields by byte offset relies on
  // these numbers.
  EXPECT_EQ(sizeof(SRenderVertex), 68u);
  EXPECT_EQ(offsetof(SRenderVertex, m_Position), 0u);
  EXPECT_EQ(offsetof(SRenderVertex, m_Normal), 12u);
  EXPECT_EQ(offsetof(SRenderVertex, m_Binormal), 24u);
  EXPECT_EQ(offsetof(SRenderVertex, m_Colour), 36u);
  EXPECT_EQ(offsetof(SRenderVertex, m_TexCoord0), 52u);
  EXPECT_EQ(offsetof(SRenderVertex, m_TexCoord1), 60u);
}

}  // namespace
