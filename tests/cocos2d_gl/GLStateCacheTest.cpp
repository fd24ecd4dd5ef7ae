/*
 * Checks that the GL state cache drops calls it believes redundant, and that it can be brought
 * back in step after something else has touched GL. The tests change state through the ccGL
 * functions, then alter it with raw gl calls, and read the result from the context itself rather
 * than from the cache. The same pattern is applied to the director's 2D restore and to its extra
 * 3D pass. The last two tests compare CCConfiguration's limits and extension checks with what the
 * context reports. Cache and shader programs are shared between tests, so the fixture resets them
 * around each context.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <string>

#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;

namespace {

class GLStateCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(16, 16);
    ASSERT_NE(m_gl, nullptr);
    // The cache outlives a single context; remembered programs or arrays from the previous one
    // would make it skip calls the new context needs.
    ccGLInvalidateStateCache();
  }
  void TearDown() override {
    // m_gl is destroyed after TearDown, so the shared programs are dropped while the context they
    // belong to still exists.
    CCShaderCache::purgeSharedShaderCache();
    ccGLInvalidateStateCache();
  }

  // Asks the context, not the cache, which is what lets the tests see the two disagree.
  static bool AttribEnabled(GLuint index) {
    GLint enabled = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled != 0;
  }
  static GLint Integer(GLenum name) {
    // Starts at -1 so that a query that writes nothing cannot be taken for a valid 0, such as no
    // program or no texture bound.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
  }

  std::unique_ptr<CHeadlessGL> m_gl;
};

TEST_F(GLStateCacheTest, VertexAttribsTouchOnlyArraysWhoseCachedStateDiffers) {
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
  EXPECT_TRUE(AttribEnabled(0) && AttribEnabled(1) && AttribEnabled(2));

  // Leaves out the texture coordinates: arrays 0 and 1 are wanted and already on, and array 2 is
  // the one that has to change.
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
  EXPECT_TRUE(AttribEnabled(0));
  EXPECT_TRUE(AttribEnabled(1));
  EXPECT_FALSE(AttribEnabled(2));

  // Switched off behind the cache's back: the cache believes it is on and
  // makes no call.
  glDisableVertexAttribArray(0);
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
  EXPECT_FALSE(AttribEnabled(0));

  // After invalidation everything counts as off, so the next call enables
  // all three again.
  ccGLInvalidateStateCache();
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
  EXPECT_TRUE(AttribEnabled(0) && AttribEnabled(1) && AttribEnabled(2));

  ccGLEnableVertexAttribs(kCCVertexAttribFlag_None);
  EXPECT_FALSE(AttribEnabled(0) || AttribEnabled(1) || AttribEnabled(2));
}

// Program, blend function and blending are cached: a repeat does not reach
// GL, so a change behind the module's back stays until the cache is told
// to forget. Texture binds reach GL every time.
TEST_F(GLStateCacheTest, ProgramAndBlendRepeatsWaitForTheCacheToForgetWhileTexturesAlwaysBind) {
  // A real linked program is needed, since glUseProgram rejects a name that is not one and
  // GL_CURRENT_PROGRAM would not change.
  const GLuint program = CCShaderCache::sharedShaderCache()->programForKey("ShaderPositionColor")->getProgram();
  GLuint texture = 0;
  glGenTextures(1, &texture);

  // One kind of state per row. The lambdas capture nothing so that they convert to plain function
  // pointers, which is why program and texture come in as arguments.
  struct Case {
    const char* name;
    // Whether the cache drops a repeated request for this state; it decides the outcome expected
    // after the change behind its back.
    bool cached;
    void (*throughCache)(GLuint program, GLuint texture);
    // Changes the same state with a raw GL call, to a value for which applied() returns false.
    void (*behindTheBack)();
    // Reads the context and tells whether the state asked for through the cache is in force.
    bool (*applied)(GLuint program, GLuint texture);
  };
  const Case cases[] = {
      {"use program", true, [](GLuint p, GLuint) { ccGLUseProgram(p); }, [] { glUseProgram(0); },
       [](GLuint p, GLuint) { return Integer(GL_CURRENT_PROGRAM) == static_cast<GLint>(p); }},
      {"bind texture", false, [](GLuint, GLuint t) { ccGLBindTexture2D(t); },
       [] { glBindTexture(GL_TEXTURE_2D, 0); },
       [](GLuint, GLuint t) { return Integer(GL_TEXTURE_BINDING_2D) == static_cast<GLint>(t); }},
      {"blend function", true, [](GLuint, GLuint) { ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); },
       [] { glBlendFunc(GL_SRC_ALPHA, GL_ZERO); },
       [](GLuint, GLuint) {
         return Integer(GL_BLEND_SRC_RGB) == GL_ONE && Integer(GL_BLEND_DST_RGB) == GL_ONE_MINUS_SRC_ALPHA;
       }},
      {"blend on", true, [](GLuint, GLuint) { ccGLEnable(CC_GL_BLEND); }, [] { glDisable(GL_BLEND); },
       [](GLuint, GLuint) { return glIsEnabled(GL_BLEND) == GL_TRUE; }},
      {"blend off", true, [](GLuint, GLuint) { ccGLEnable(0); }, [] { glEnable(GL_BLEND); },
       [](GLuint, GLuint) { return glIsEnabled(GL_BLEND) == GL_FALSE; }},
      // Only the blend flag counts: other bits still mean blending off.
      {"other flags", true, [](GLuint, GLuint) { ccGLEnable(kCCVertexAttribFlag_PosColorTex); },
       [] { glEnable(GL_BLEND); }, [](GLuint, GLuint) { return glIsEnabled(GL_BLEND) == GL_FALSE; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgetting first makes each row independent of the one before; "blend off", for example,
    // follows a row that left blending on.
    ccGLForgetCachedState();
    c.throughCache(program, texture);
    EXPECT_TRUE(c.applied(program, texture));
    c.throughCache(program, texture);  // a repeat
    EXPECT_TRUE(c.applied(program, texture));
    c.behindTheBack();
    // Proves that the raw call really changed the state, so the next check tells a dropped call
    // from one that was made.
    EXPECT_FALSE(c.applied(program, texture));
    c.throughCache(program, texture);
    // For "use program" cached is true, so the repeat is dropped and program 0 stays current:
    // applied is false. For "bind texture" cached is false, the bind goes through and applied is
    // true.
    EXPECT_EQ(c.applied(program, texture), !c.cached) << "a repeat of what the cache knows is dropped";
    ccGLForgetCachedState();
    c.throughCache(program, texture);
    EXPECT_TRUE(c.applied(program, texture));
  }
  ccGLDeleteTexture(texture);
  EXPECT_EQ(glIsTexture(texture), GL_FALSE);
  // GL keeps an error until it is read, so this one check covers the calls of all rows.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLStateCacheTest, InvalidationFreesTheMatrixStacks) {
  kmGLMatrixMode(KM_GL_MODELVIEW);
  kmGLPushMatrix();
  // Makes the top of the stack differ from identity, so that a stack surviving the invalidation
  // would show.
  kmGLTranslatef(5, 6, 7);
  ccGLInvalidateStateCache();
  kmMat4 modelView;
  // Reading after the invalidation has to work without any setup by the caller and give a fresh
  // stack whose top is the identity.
  kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
  kmMat4 identity;
  kmMat4Identity(&identity);
  // Compares bit for bit, which is fair because neither matrix should have gone through any
  // arithmetic.
  EXPECT_EQ(std::memcmp(modelView.mat, identity.mat, sizeof(identity.mat)), 0);
}

// A view over the test's context, enough for the director to restore state.
class PlainView : public CCEGLViewProtocol {
 public:
  explicit PlainView(const CHeadlessGL& gl) {
    // The frame takes the context's own size, so the sizes the director works with match the
    // surface it draws on.
    setFrameSize(static_cast<float>(gl.GetWidth()), static_cast<float>(gl.GetHeight()));
  }
  void end() override {}
  // The context exists before the view does, so the view can report ready from the start.
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override {}
  void setIMEKeyboardState(bool) override {}
};

TEST_F(GLStateCacheTest, DirectorRestoreLeavesGLAndTheCacheInTheTwoDState) {
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(new PlainView(*m_gl));
  const GLuint program = CCShaderCache::sharedShaderCache()->programForKey("ShaderPositionColor")->getProgram();
  GLuint texture = 0;
  glGenTextures(1, &texture);

  // What a 3D pass leaves behind, none of it known to the cache.
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
  // The cache now knows of array 0 alone. A restore that merely asked it for no arrays would
  // switch off 0 and leave 1 and 2 on, because the cache believes those are off already.
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glUseProgram(program);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDisable(GL_BLEND);
  // Differs from the premultiplied blend function expected below, so the check cannot pass on a
  // value left from before.
  glBlendFunc(GL_SRC_ALPHA, GL_ZERO);

  director->restore2DGLState();

  // From here to the blend factors the context is read directly; whether the cache agrees with it
  // is a separate question, settled by the last request.
  EXPECT_FALSE(AttribEnabled(0) || AttribEnabled(1) || AttribEnabled(2));
  EXPECT_EQ(Integer(GL_CURRENT_PROGRAM), 0);
  EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(Integer(GL_BLEND_SRC_RGB), GL_ONE);
  EXPECT_EQ(Integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);

  // The cache agrees with GL afterwards: asking for the colour array alone
  // switches exactly that one on.
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Color);
  EXPECT_FALSE(AttribEnabled(0));
  // Array 1 was on before the restore. A cache that still counted it as on would skip the call and
  // leave it off.
  EXPECT_TRUE(AttribEnabled(1));
  EXPECT_FALSE(AttribEnabled(2));

  // The director is shared and outlives the test, while the context behind this view goes with the
  // fixture.
  director->setOpenGLView(nullptr);
  ccGLDeleteTexture(texture);
}

// The extra 3D pass drawn inside the 2D scene changes program and blending
// behind the cache; the 2D drawing after it reaches GL again.
TEST_F(GLStateCacheTest, TheExtraThreeDPassMakesTheCacheForget) {
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(new PlainView(*m_gl));
  const GLuint program = CCShaderCache::sharedShaderCache()->programForKey("ShaderPositionColor")->getProgram();
  // These three calls teach the cache the very values requested again after the pass. If the pass
  // did not make it forget, the later calls would count as repeats and be dropped.
  ccGLUseProgram(program);
  ccGLEnable(CC_GL_BLEND);
  ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Sets the opposite of each value with raw calls, so the cache does not see the changes.
  director->setRender3DExtraHook([](float, int) {
    glUseProgram(0);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ZERO);
  });
  director->render3DExtra(false, false);
  director->setRender3DExtraHook(nullptr);
  ccGLUseProgram(program);
  ccGLEnable(CC_GL_BLEND);
  ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(Integer(GL_CURRENT_PROGRAM), static_cast<GLint>(program));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(Integer(GL_BLEND_SRC_RGB), GL_ONE);
  // Program 0 goes in through the cache, so context and cache agree on it when the test ends.
  ccGLUseProgram(0);
  director->setOpenGLView(nullptr);
}

TEST_F(GLStateCacheTest, ConfigurationReadsTheContextsLimitsWithoutLeavingAGLError) {
  CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
  // Comes before the first Integer() call, so an error found here stems from reading the
  // configuration and not from the test's own queries.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(configuration->getMaxTextureSize(), Integer(GL_MAX_TEXTURE_SIZE));
  EXPECT_GT(configuration->getMaxTextureSize(), 0);
  EXPECT_EQ(configuration->getMaxTextureUnits(), Integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
  EXPECT_TRUE(configuration->supportsNPOT());
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  ASSERT_NE(extensions, nullptr);
  // Searched without a vendor prefix, so a name such as GL_OES_vertex_array_object matches.
  EXPECT_EQ(configuration->supportsShareableVAO(), std::strstr(extensions, "vertex_array_object") != nullptr);
  EXPECT_EQ(configuration->supportsPVRTC(), std::strstr(extensions, "GL_IMG_texture_compression_pvrtc") != nullptr);
  // The shared object holds the limits of this context; dropping it makes the next user read them
  // from its own.
  CCConfiguration::purgeConfiguration();
}

TEST_F(GLStateCacheTest, CheckForGLExtensionMatchesAnyPartOfTheExtensionString) {
  // A separate object rather than the shared one, because the state before init() has to be
  // observable.
  CCConfiguration* configuration = new CCConfiguration();
  EXPECT_FALSE(configuration->checkForGLExtension("GL_"));  // nothing read yet
  ASSERT_TRUE(configuration->init());

  const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // Names are separated by spaces. With a single name find() returns npos, and substr then takes
  // the whole string.
  const std::string first = extensions.substr(0, extensions.find(' '));
  // Guarantees that the slice taken below is not empty: the shortest name let through has 7
  // characters and gives a slice of 3.
  ASSERT_GT(first.size(), 6u);
  EXPECT_TRUE(configuration->checkForGLExtension(first));
  // Drops the three characters of the "GL_" prefix and the last character, leaving a part from the
  // middle of the name. That it still matches shows a plain substring search, not a comparison of
  // whole names.
  EXPECT_TRUE(configuration->checkForGLExtension(first.substr(3, first.size() - 4)));
  EXPECT_FALSE(configuration->checkForGLExtension("GL_ZORVO_no_such_extension"));
  configuration->release();
}

}  // namespace
