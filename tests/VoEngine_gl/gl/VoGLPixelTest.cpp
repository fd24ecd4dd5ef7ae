#include <GLES/gl.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "VoEngine/src/gl/VoGL.h"
#include "support/CHeadlessGL.h"

using namespace Engine;

// The cached scissor switch reaches real GL: after a frame's invalidation the
// first enable is sent again, and a clear is confined to the scissor box.
TEST(GLPixelTest, CachedScissorSwitchReachesGL) {
  auto gl = CHeadlessGL::Create(32, 32, platform::EGlesVersion::kEs2_0);
  ASSERT_NE(gl, nullptr);
  GLInitState(1);
  GLClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  GLClear(GL_COLOR_BUFFER_BIT);

  GLEnable(GL_SCISSOR_TEST);
  GLInvalidateStateCache();
  GLEnable(GL_SCISSOR_TEST);
  GLScissor(0, 0, 8, 8);
  GLClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  GLClear(GL_COLOR_BUFFER_BIT);
  GLDisable(GL_SCISSOR_TEST);
  GLFinish();

  EXPECT_EQ(gl->ReadPixel(2, 2), (SPixel{255, 0, 0, 255}));
  EXPECT_EQ(gl->ReadPixel(20, 20), (SPixel{0, 255, 0, 255}));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A texture uploaded through the mip chain routine reads back its texels
// when attached to a framebuffer.
TEST(GLPixelTest, UploadedLevelHoldsTheData) {
  auto gl = CHeadlessGL::Create(8, 8, platform::EGlesVersion::kEs2_0);
  ASSERT_NE(gl, nullptr);
  GLInitState(1);
  GLuint texture = 0;
  GLGenTextures(1, &texture);
  GLBindTexture(GL_TEXTURE_2D, texture);
  // 2x2 RGBA, then 1x1; the rows are 8 bytes so no padding.
  const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 9, 9, 9, 9};
  ASSERT_EQ(GLUploadMipmaps(GL_TEXTURE_2D, 1024, 2, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, 32, texels,
                            sizeof(texels)),
            int64_t(sizeof(texels)));
  GLuint framebuffer = 0;
  GLGenFramebuffers(1, &framebuffer);
  GLBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  GLFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  ASSERT_EQ(GLCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(gl->ReadPixel(0, 0), (SPixel{255, 0, 0, 255}));
  EXPECT_EQ(gl->ReadPixel(1, 0), (SPixel{0, 255, 0, 255}));
  EXPECT_EQ(gl->ReadPixel(0, 1), (SPixel{0, 0, 255, 255}));
  GLBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLDeleteFramebuffers(1, &framebuffer);
  GLDeleteTextures(1, &texture);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// In fixed-function mode the OpenGL ES 1.1 entry points, fetched through the
// GL loader, reach GL, and every switch of the start-up list is valid there.
TEST(GLPixelTest, FixedFunctionCallsReachAnEs11Context) {
  auto gl = CHeadlessGL::Create(8, 8, platform::EGlesVersion::kEs1_1);
  ASSERT_NE(gl, nullptr);
  ASSERT_NE(GetGLRealFunctions().Fogf, nullptr);
  GLInitState(0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  GLFogf(GL_FOG_DENSITY, 0.5f);
  GLfloat density = 0.0f;
  glGetFloatv(GL_FOG_DENSITY, &density);
  EXPECT_FLOAT_EQ(density, 0.5f);
  EXPECT_FLOAT_EQ(GLGetFogDensity(), 0.5f);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
