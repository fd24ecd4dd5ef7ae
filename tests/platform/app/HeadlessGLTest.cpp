/*
 * Clears colours into a GL context without a window and reads the pixels back, once under ES 2 and
 * once under ES 1.1. The first test paints two areas differently, so a flipped or shifted
 * read-back would show. The second also draws into a framebuffer object through functions fetched
 * at run time, then returns to the default framebuffer to see that the two kept separate contents.
 */
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/app/CGlLoader.h"
#include "tests/support/CHeadlessGL.h"

using platform::CGlLoader;
using platform::EGlesVersion;

namespace {

std::string GlVersion() {
  // glGetString gives null on failure, for instance without a current context, and a std::string
  // must not be built from null.
  const GLubyte* version = glGetString(GL_VERSION);
  return version != nullptr ? reinterpret_cast<const char*>(version) : "";
}

TEST(HeadlessGLTest, Es2ClearColourReadsBack) {
  auto gl = CHeadlessGL::Create(32, 16);
  ASSERT_NE(gl, nullptr);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(GlVersion().rfind("OpenGL ES ", 0), 0u) << GlVersion();
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Only the lower-left quarter turns green: the read-back is oriented.
  glEnable(GL_SCISSOR_TEST);
  // glClear obeys the scissor box: x 0 to 15 and y 0 to 7 turn green, and the rest stays magenta.
  glScissor(0, 0, 16, 8);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  EXPECT_EQ(gl->ReadPixel(0, 0), (SPixel{0, 255, 0, 255}));
  EXPECT_EQ(gl->ReadPixel(31, 15), (SPixel{255, 0, 255, 255}));
  // Four bytes per pixel, rows bottom first, no row padding: pixel (x, y) starts at (y * 32 + x) *
  // 4, so (31, 15) starts at 2044.
  std::vector<uint8_t> all = gl->ReadPixels();
  ASSERT_EQ(all.size(), 32u * 16u * 4u);
  EXPECT_EQ(all[1], 255);                      // row 0 (bottom), green
  EXPECT_EQ(all[(15 * 32 + 31) * 4 + 0], 255);  // top right, magenta
}

// ES 1.1 draws into framebuffer objects only through the OES extension, whose
// functions must come from the loader.
TEST(HeadlessGLTest, Es11ClearsDefaultAndOesFramebuffer) {
  auto gl = CHeadlessGL::Create(8, 8, EGlesVersion::kEs1_1);
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(GlVersion().rfind("OpenGL ES-CM 1.", 0), 0u) << GlVersion();
  // This blue is the reference for the end of the test, where it must have survived the drawing
  // into the other framebuffer.
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(gl->ReadPixel(4, 4), (SPixel{0, 0, 255, 255}));

  auto genFramebuffers = CGlLoader::Get<PFNGLGENFRAMEBUFFERSOESPROC>("glGenFramebuffersOES");
  auto bindFramebuffer = CGlLoader::Get<PFNGLBINDFRAMEBUFFEROESPROC>("glBindFramebufferOES");
  auto genRenderbuffers = CGlLoader::Get<PFNGLGENRENDERBUFFERSOESPROC>("glGenRenderbuffersOES");
  auto bindRenderbuffer = CGlLoader::Get<PFNGLBINDRENDERBUFFEROESPROC>("glBindRenderbufferOES");
  auto renderbufferStorage =
      CGlLoader::Get<PFNGLRENDERBUFFERSTORAGEOESPROC>("glRenderbufferStorageOES");
  auto framebufferRenderbuffer =
      CGlLoader::Get<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>("glFramebufferRenderbufferOES");
  auto checkStatus =
      CGlLoader::Get<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>("glCheckFramebufferStatusOES");
  // A function that was not found would be a null pointer, and calling it would crash the whole
  // test program.
  ASSERT_TRUE(genFramebuffers && bindFramebuffer && genRenderbuffers && bindRenderbuffer &&
              renderbufferStorage && framebufferRenderbuffer && checkStatus);

  GLuint framebuffer = 0;
  GLuint colour = 0;
  genFramebuffers(1, &framebuffer);
  bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
  genRenderbuffers(1, &colour);
  bindRenderbuffer(GL_RENDERBUFFER_OES, colour);
  // A framebuffer object has no storage of its own. This renderbuffer supplies it, and a colour
  // attachment alone is enough for completeness.
  renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, 8, 8);
  framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                          colour);
  ASSERT_EQ(checkStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
  glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(gl->ReadPixel(2, 2), (SPixel{255, 255, 0, 255}));

  bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
  // Still blue: the yellow clear reached only the framebuffer object, and ReadPixel follows the
  // current binding.
  EXPECT_EQ(gl->ReadPixel(2, 2), (SPixel{0, 0, 255, 255}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
