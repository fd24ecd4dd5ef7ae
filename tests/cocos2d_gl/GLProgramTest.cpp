/*
 * Tests shader programs, their record of sent uniforms, the shared store of built-in programs and
 * the on-disk store of linked binaries against a headless GL context, by reading back GL state and
 * pixels. A test starts with a fresh 32x32 context, then builds a program from its own sources or
 * fetches a built-in one by key, makes it current, sets uniforms and draws. DrawQuad uses whatever
 * program and texture are bound, so those come first. The GL state cache and the shader cache are
 * shared by the whole process, so the fixture resets them around each context.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VoEngine/src/render/VoProgramBinaryCache.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/TempFolder.h"

using namespace cocos2d;

namespace {

// Every kind of uniform the setters send, all of them active.
const char* const kUniformsVert =
    "attribute vec4 a_position;\n"
    "uniform mat4 u_m;\n"
    "uniform vec4 u_v4[2];\n"
    "uniform vec3 u_v3;\n"
    "uniform float u_f;\n"
    "uniform int u_i;\n"
    "void main() {\n"
    "  gl_Position = u_m * a_position + u_v4[0] + u_v4[1] + vec4(u_v3, u_f) + float(u_i);\n"
    "}\n";
// Reads no uniform and no varying, so the uniforms of a program built with it all come from the
// vertex stage.
const char* const kPlainFrag =
    "precision lowp float;\n"
    "void main() { gl_FragColor = vec4(1.0); }\n";

::testing::AssertionResult Near(const SPixel& actual, const SPixel& expected, int tolerance = 2) {
  // The tolerance applies to each channel separately. It absorbs rounding to 8 bits: half of 255
  // is 127.5, which may read back as 127 or 128.
  const int a[4] = {actual.r, actual.g, actual.b, actual.a};
  const int e[4] = {expected.r, expected.g, expected.b, expected.a};
  for (int i = 0; i < 4; ++i) {
    if (std::abs(a[i] - e[i]) > tolerance) {
      return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

// Leaves the new texture bound to the unit that is active at the call, which is how callers choose
// between units 0 and 1. The vector must hold width x height x 4 bytes, since GL reads that many
// without knowing its size. The caller deletes the texture.
GLuint MakeTexture(int width, int height, const std::vector<uint8_t>& rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's default minifying filter wants mipmaps, and without them the texture would be incomplete
  // and sample as black. ES 2 also demands edge clamping for sizes that are not powers of two,
  // such as the 400x1 row of the blur test. Nearest filtering keeps texel values unmixed.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GLuint MakeTexel(const SPixel& texel) { return MakeTexture(1, 1, {texel.r, texel.g, texel.b, texel.a}); }

// A quad from (x0, y0) to (x1, y1) with one colour and texture coordinates
// 0..1, drawn with whatever program is current.
void DrawQuad(float x0, float y0, float x1, float y1, const SPixel& colour) {
  // Strip order: the first three corners make one triangle, the last three the other. These arrays
  // live on the stack and GL reads them during glDrawArrays, so a later draw must set its own
  // pointers.
  const GLfloat positions[] = {x0, y0, x1, y0, x0, y1, x1, y1};
  const GLubyte colours[] = {colour.r, colour.g, colour.b, colour.a, colour.r, colour.g, colour.b, colour.a,
                             colour.r, colour.g, colour.b, colour.a, colour.r, colour.g, colour.b, colour.a};
  const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
  // All three arrays are enabled even for programs without a colour or texture coordinate, since
  // GL ignores arrays the program does not read.
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
  ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
  ccGLVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
  ccGLVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

class GLProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(32, 32); }

  // Replaces the context. The state cache is invalidated after the new one exists, because what it
  // remembers describes the old one and would make it skip calls the new context needs. Blending
  // is off so that a pixel read back is exactly what the fragment stage wrote.
  void Open(int width, int height) {
    m_gl.reset();
    m_gl = CHeadlessGL::Create(width, height);
    ASSERT_NE(m_gl, nullptr);
    ccGLInvalidateStateCache();
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void TearDown() override {
    // Done here rather than in a destructor: the members, and with them the context, are destroyed
    // only after TearDown, so the built-in programs can still be deleted in GL.
    CCShaderCache::purgeSharedShaderCache();
    ccGLInvalidateStateCache();
  }

  // A linked program of the test's own sources, attribute a_position at 0.
  CCGLProgram* Build(const char* vert, const char* frag) {
    // The reference that comes with new passes to m_owned, so callers must not release the result.
    // Attribute slots are bound before link because GL applies them only when linking, and
    // updateUniforms follows link because uniform locations do not exist earlier.
    CCGLProgram* program = new CCGLProgram();
    m_owned.emplace_back(program);
    EXPECT_TRUE(program->initWithVertexShaderByteArray(vert, frag));
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    EXPECT_TRUE(program->link());
    program->updateUniforms();
    return program;
  }

  // Programs are reference counted, so the smart pointer drops its reference instead of deleting
  // the object.
  struct Releaser {
    void operator()(CCGLProgram* program) const { program->release(); }
  };
  std::unique_ptr<CHeadlessGL> m_gl;
  // Declared after m_gl on purpose: members are destroyed in reverse order, so the programs are
  // released while their context still exists.
  std::vector<std::unique_ptr<CCGLProgram, Releaser>> m_owned;
};

TEST_F(GLProgramTest, EveryBuiltInProgramLinksWithTheFixedAttributesAndItsUniforms) {
  struct Case {
    const char* key;
    bool color;
    bool texCoords;
    bool sampler;
  };
  // Indexed by shader type in the loop below, so the rows must stay in the order of the type
  // numbers and a new type needs its row at the matching place. The blend row has no sampler
  // because that pass reads its two textures through other uniforms.
  const Case cases[] = {
      {"ShaderPositionTextureColor", true, true, true},
      {"ShaderPositionTextureColorAlphaTest", true, true, true},
      {"ShaderPositionColor", true, false, false},
      {"ShaderPositionTexture", false, true, true},
      {"ShaderPositionTexture_uColor", false, true, true},
      {"ShaderPositionTextureA8Color", true, true, true},
      {"ShaderPosition_uColor", false, false, false},
      {"ShaderPostProcessing_BlackWhite", false, true, true},
      {"ShaderPostProcessing_BlurH", false, true, true},
      {"ShaderPostProcessing_BlurV", false, true, true},
      {"ShaderPostProcessing_Blend", false, true, false},
      {"ShaderPostProcessing_Color", false, true, true},
  };
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  for (int type = 0; type < kCCShaderType_MAX; ++type) {
    const Case& c = cases[type];
    SCOPED_TRACE(c.key);
    EXPECT_STREQ(CCShaderCache::keyForType(type), c.key);
    CCGLProgram* program = cache->programForKey(c.key);
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isLinked());
    const GLuint name = program->getProgram();
    EXPECT_EQ(glGetAttribLocation(name, "a_position"), 0);
    // GL answers -1 for a name that is not an active attribute, so one comparison checks both that
    // the attribute exists and that it sits in its fixed slot: colour in 1, texture coordinates in
    // 2.
    EXPECT_EQ(glGetAttribLocation(name, "a_color"), c.color ? 1 : -1);
    EXPECT_EQ(glGetAttribLocation(name, "a_texCoord"), c.texCoords ? 2 : -1);
    EXPECT_NE(program->getUniformLocation(kCCUniformMVPMatrix), -1);
    const GLint sampler = program->getUniformLocation(kCCUniformSampler);
    EXPECT_EQ(sampler != -1, c.sampler);
    if (sampler != -1) {
      GLint unit = -1;
      glGetUniformiv(name, sampler, &unit);
      EXPECT_EQ(unit, 0);
    }
  }
  EXPECT_EQ(cache->programForKey("ShaderNoSuchProgram"), nullptr);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLProgramTest, CompileFailureIsLoggedWithTheInfoLogAndTheProgramIsRefused) {
  // Each row breaks one stage and leaves the other valid: the first lacks a semicolon, the second
  // uses an undeclared name. The stage is the word the log must contain.
  struct Case {
    const char* vert;
    const char* frag;
    const char* stage;
  };
  const Case cases[] = {
      {"attribute vec4 a_position;\nvoid main() { gl_Position = a_position }\n", kPlainFrag, "vertex"},
      {kUniformsVert, "void main() { gl_FragColor = vec4(undeclared); }\n", "fragment"},
  };
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    CCGLProgram* program = new CCGLProgram();
    ::testing::internal::CaptureStdout();
    const bool initialised = program->initWithVertexShaderByteArray(c.vert, c.frag);
    // The calls go on after the failed compile to show that a broken program can still be handed
    // to them, and that link and addProgram both refuse it.
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    const bool linked = program->link();
    const bool added = cache->addProgram(program, "Broken");
    // The results are checked only after the capture ends, since a failed check prints to the same
    // stream and its message would land in the captured log.
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(linked);
    EXPECT_FALSE(added);
    EXPECT_EQ(cache->programForKey("Broken"), nullptr);
    EXPECT_NE(log.find(std::string("the ") + c.stage + " shader did not compile"), std::string::npos) << log;
    // The compiler's own words follow.
    EXPECT_NE(log.find("error"), std::string::npos) << log;
    program->release();
  }
}

TEST_F(GLProgramTest, LinkFailureIsLoggedWithTheInfoLog) {
  // The stages disagree on the varying's type.
  const char* vert =
      "attribute vec4 a_position;\nvarying vec4 v_x;\n"
      "void main() { v_x = a_position; gl_Position = a_position; }\n";
  const char* frag = "precision lowp float;\nvarying vec3 v_x;\nvoid main() { gl_FragColor = vec4(v_x, 1.0); }\n";
  CCGLProgram* program = new CCGLProgram();
  ::testing::internal::CaptureStdout();
  // Each stage is valid by itself, so compiling succeeds, and the vec4 against vec3 mismatch shows
  // only when the two are joined.
  EXPECT_TRUE(program->initWithVertexShaderByteArray(vert, frag));
  EXPECT_FALSE(program->link());
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(program->isLinked());
  EXPECT_NE(log.find("did not link:\n"), std::string::npos) << log;
  // The marker is 14 characters long, so the log must hold at least two more after it. A lone
  // newline is not enough to pass for an info log.
  EXPECT_GT(log.size(), log.find("did not link:\n") + 15) << "no info log: " << log;
  program->release();
}

TEST_F(GLProgramTest, UnknownBuiltInTypeBuildsNothing) {
  CCGLProgram* program = new CCGLProgram();
  // Types run from 0 to kCCShaderType_MAX - 1, so these are the nearest values outside the range
  // at each end. The program must stay untouched, with GL name 0.
  EXPECT_FALSE(CCShaderCache::sharedShaderCache()->loadDefaultShader(program, kCCShaderType_MAX));
  EXPECT_FALSE(CCShaderCache::sharedShaderCache()->loadDefaultShader(program, -1));
  EXPECT_EQ(program->getProgram(), 0u);
  program->release();
}

// Each setter: the same value twice reaches GL once, a new value again. A
// value written into GL behind the cache's back survives the repeated set,
// which shows no GL call was made.
TEST_F(GLProgramTest, SameUniformValueTwiceIsSentOnce) {
  // One row per setter. The value travels as a float whatever the uniform's type, so a single loop
  // can drive them all; set goes through the program's cache, setBehindTheCache sends the same
  // shape straight to GL, and read returns the component that carries the value.
  struct Case {
    const char* name;
    void (*set)(CCGLProgram*, GLint, float);
    void (*setBehindTheCache)(GLint, float);
    float (*read)(GLuint, GLint);
  };
  const Case cases[] = {
      {"u_i", [](CCGLProgram* p, GLint l, float v) { p->setUniformLocationWith1i(l, static_cast<GLint>(v)); },
       [](GLint l, float v) { glUniform1i(l, static_cast<GLint>(v)); },
       [](GLuint p, GLint l) {
         GLint v = 0;
         glGetUniformiv(p, l, &v);
         return static_cast<float>(v);
       }},
      {"u_f", [](CCGLProgram* p, GLint l, float v) { p->setUniformLocationWith1f(l, v); },
       [](GLint l, float v) { glUniform1f(l, v); },
       [](GLuint p, GLint l) {
         GLfloat v = 0;
         glGetUniformfv(p, l, &v);
         return v;
       }},
      {"u_v3", [](CCGLProgram* p, GLint l, float v) { p->setUniformLocationWith3f(l, 0.5f, 0.25f, v); },
       [](GLint l, float v) { glUniform3f(l, 0.5f, 0.25f, v); },
       [](GLuint p, GLint l) {
         GLfloat v[3] = {};
         glGetUniformfv(p, l, v);
         return v[2];
       }},
      {"u_v4", [](CCGLProgram* p, GLint l, float v) {
         // Only the last component varies. A cache that compared just the first ones would take 3
         // and 4 for the same value and fail the test.
         const GLfloat values[4] = {1, 2, 3, v};
         p->setUniformLocationWith4fv(l, values, 1);
       },
       [](GLint l, float v) {
         const GLfloat values[4] = {1, 2, 3, v};
         glUniform4fv(l, 1, values);
       },
       [](GLuint p, GLint l) {
         GLfloat v[4] = {};
         glGetUniformfv(p, l, v);
         return v[3];
       }},
      {"u_m", [](CCGLProgram* p, GLint l, float v) {
         // Element 12 is the x translation of a column-major matrix, and again the only one that
         // changes.
         GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, v, 0, 0, 1};
         p->setUniformLocationWithMatrix4fv(l, m, 1);
       },
       [](GLint l, float v) {
         GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, v, 0, 0, 1};
         glUniformMatrix4fv(l, 1, GL_FALSE, m);
       },
       [](GLuint p, GLint l) {
         GLfloat m[16] = {};
         glGetUniformfv(p, l, m);
         return m[12];
       }},
  };
  CCGLProgram* program = Build(kUniformsVert, kPlainFrag);
  CCGLProgram* other = Build(kUniformsVert, kPlainFrag);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GLint location = program->getUniformLocationForName(c.name);
    ASSERT_NE(location, -1);
    // Plain glUniform calls write to the current program, so without this the write behind the
    // cache would reach the wrong one.
    program->use();
    const unsigned int before = program->getUniformUploadCount();
    c.set(program, location, 3);
    EXPECT_EQ(c.read(program->getProgram(), location), 3.0f);
    // In numbers: 3 is sent, GL is overwritten with 7, setting 3 again matches the remembered
    // value and sends nothing, so GL still reads 7. Setting 4 differs and is sent, making two
    // uploads in all.
    c.setBehindTheCache(location, 7);
    c.set(program, location, 3);
    EXPECT_EQ(program->getUniformUploadCount(), before + 1);
    EXPECT_EQ(c.read(program->getProgram(), location), 7.0f);
    c.set(program, location, 4);
    EXPECT_EQ(program->getUniformUploadCount(), before + 2);
    EXPECT_EQ(c.read(program->getProgram(), location), 4.0f);

    // The cache is per program.
    other->use();
    // The other program gets 4, the value the first one was just given. A cache shared between
    // programs would skip this upload.
    const unsigned int otherBefore = other->getUniformUploadCount();
    c.set(other, other->getUniformLocationForName(c.name), 4);
    EXPECT_EQ(other->getUniformUploadCount(), otherBefore + 1);
    EXPECT_EQ(c.read(other->getProgram(), other->getUniformLocationForName(c.name)), 4.0f);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLProgramTest, AfterResetTheFirstSetIsSentAgain) {
  CCGLProgram* program = Build(kUniformsVert, kPlainFrag);
  program->use();
  program->setUniformLocationWith1f(program->getUniformLocationForName("u_f"), 2.0f);
  const unsigned int uploads = program->getUniformUploadCount();

  // As after a lost context: forget, then load again.
  glDeleteProgram(program->getProgram());
  program->reset();
  EXPECT_EQ(program->getProgram(), 0u);
  ASSERT_TRUE(program->initWithVertexShaderByteArray(kUniformsVert, kPlainFrag));
  ASSERT_TRUE(program->link());
  program->updateUniforms();
  program->use();
  const GLint location = program->getUniformLocationForName("u_f");
  // The same 2.0 as before the reset. Had the old value been remembered, this set would be skipped
  // and the new program would keep GL's initial 0. The upload counter itself carries on through
  // the reset.
  program->setUniformLocationWith1f(location, 2.0f);
  EXPECT_EQ(program->getUniformUploadCount(), uploads + 1);
  GLfloat value = 0;
  glGetUniformfv(program->getProgram(), location, &value);
  EXPECT_EQ(value, 2.0f);
}

TEST_F(GLProgramTest, LongerArrayAtTheSameLocationIsKeptWhole) {
  CCGLProgram* program = Build(kUniformsVert, kPlainFrag);
  program->use();
  const GLint location = program->getUniformLocationForName("u_v4");
  const GLfloat two[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // One element is sent first, then two from the same location. The first four floats are equal,
  // so comparing only the length already stored would wrongly drop the second element.
  program->setUniformLocationWith4fv(location, two, 1);
  program->setUniformLocationWith4fv(location, two, 2);
  const unsigned int uploads = program->getUniformUploadCount();
  program->setUniformLocationWith4fv(location, two, 2);
  EXPECT_EQ(program->getUniformUploadCount(), uploads);
  // Differs only in the very last float, 9 instead of 8, so the comparison has to reach the end of
  // the longer array.
  const GLfloat other[8] = {1, 2, 3, 4, 5, 6, 7, 9};
  program->setUniformLocationWith4fv(location, other, 2);
  EXPECT_EQ(program->getUniformUploadCount(), uploads + 1);
  GLfloat second[4] = {};
  // GL returns one array element per query, so the second is read through its own name.
  glGetUniformfv(program->getProgram(), program->getUniformLocationForName("u_v4[1]"), second);
  EXPECT_EQ(second[3], 9.0f);
}

// Program, attributes and the MVP uniform end to end: a coloured quad in
// points lands where projection x model-view puts it.
TEST_F(GLProgramTest, PositionColorQuadIsDrawnWhereTheMatricesPutIt) {
  // The projection makes one unit one pixel on the 32x32 surface. The model-view shift by (8, 4)
  // moves the 16x8 quad to x 8 to 24 and y 4 to 12.
  kmMat4 ortho;
  kmGLMatrixMode(KM_GL_PROJECTION);
  kmGLLoadIdentity();
  kmGLMultMatrix(kmMat4OrthographicProjection(&ortho, 0, 32, 0, 32, -1, 1));
  kmGLMatrixMode(KM_GL_MODELVIEW);
  kmGLLoadIdentity();
  kmGLTranslatef(8, 4, 0);

  CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey("ShaderPositionColor");
  ASSERT_NE(program, nullptr);
  program->use();
  program->setUniformForModelViewProjectionMatrix();
  DrawQuad(0, 0, 16, 8, SPixel{255, 128, 0, 255});

  // The covered pixels run from (8, 4) to (23, 11), and both ends are read. The three reads after
  // them lie one pixel outside the left, right and top edges, so an error of a single pixel shows.
  EXPECT_TRUE(Near(m_gl->ReadPixel(8, 4), SPixel{255, 128, 0, 255}, 1));
  EXPECT_TRUE(Near(m_gl->ReadPixel(23, 11), SPixel{255, 128, 0, 255}, 1));
  EXPECT_EQ(m_gl->ReadPixel(7, 4), (SPixel{0, 0, 0, 0}));
  EXPECT_EQ(m_gl->ReadPixel(24, 11), (SPixel{0, 0, 0, 0}));
  EXPECT_EQ(m_gl->ReadPixel(8, 12), (SPixel{0, 0, 0, 0}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The program cache reads a kept program back instead of compiling it, and
// draws the same; a kept file that went bad, or one bound elsewhere, is
// compiled again and kept anew.
TEST_F(GLProgramTest, KeptProgramIsReadBackUnlessItsFileWentBadOrItWasBoundElsewhere) {
  const char* vert =
      "attribute vec4 a_position;\n"
      "attribute vec4 a_color;\n"
      "varying lowp vec4 v_color;\n"
      "void main() { gl_Position = a_position; v_color = a_color; }\n";
  const char* frag =
      "varying lowp vec4 v_color;\n"
      "void main() { gl_FragColor = v_color; }\n";
  // What happens to the kept file, or to the second build, between the two builds of a case.
  enum class EFile { kKept, kByteFlipped, kCutShort, kBoundElsewhere };
  struct SCase {
    const char* name;
    EFile file;
    bool readBack;
  };
  const SCase cases[] = {{"kept", EFile::kKept, true},
                         {"a byte of the binary flipped", EFile::kByteFlipped, false},
                         {"cut short", EFile::kCutShort, false},
                         {"bound elsewhere", EFile::kBoundElsewhere, false}};
  Engine::CProgramBinaryCache& cache = Engine::CProgramBinaryCache::Shared();
  // Resets the shared cache's folder on every way out, including an assertion's early return,
  // since the cache outlives the temporary folders it was pointed at.
  struct SOff {
    ~SOff() { Engine::CProgramBinaryCache::Shared().SetFolder(""); }
  } off;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("program-cache");
    cache.SetFolder(folder.path());
    cache.ForgetDriver();
    // The sources are the same each time and only the colour attribute's slot can differ, so a
    // second build with the same slot asks for the very program the first one kept.
    auto build = [&](GLuint colorLocation) {
      CCGLProgram* program = new CCGLProgram();
      m_owned.emplace_back(program);
      EXPECT_TRUE(program->initWithVertexShaderByteArray(vert, frag));
      program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
      program->addAttribute(kCCAttributeNameColor, colorLocation);
      EXPECT_TRUE(program->link());
      return program;
    };
    // The folder is new, so this build has to compile, and it leaves the one file the case then
    // works on.
    build(kCCVertexAttrib_Color);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().filename().string().rfind("program-", 0) == 0) files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The exclusive or changes one bit, so the byte is sure to differ. The position is just past
    // the middle: byte 508 of a 1000-byte file.
    if (c.file == EFile::kByteFlipped) bytes[bytes.size() / 2 + 8] ^= 0x40;
    if (c.file == EFile::kCutShort) bytes.resize(bytes.size() - 1);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the second build looks for them. Undamaged cases write back what they read.
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << bytes;

    // Bound elsewhere, the colour comes from the texture coordinates' array.
    const bool elsewhere = c.file == EFile::kBoundElsewhere;
    CCGLProgram* program = build(elsewhere ? kCCVertexAttrib_TexCoords : kCCVertexAttrib_Color);
    // Tells the two paths apart: a program loaded from a binary has no shaders attached, while a
    // compiled one still has its vertex and fragment shader.
    GLint attached = -1;
    glGetProgramiv(program->getProgram(), GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, c.readBack ? 0 : 2);
    program->use();
    glClear(GL_COLOR_BUFFER_BIT);
    const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLubyte colours[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // Only the slot expected to carry the colour is enabled. A program reading the other one would
    // get GL's constant attribute value, black by default, and the green check would fail.
    ccGLEnableVertexAttribs(elsewhere ? kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords
                                      : kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
    ccGLVertexAttribPointer(elsewhere ? kCCVertexAttrib_TexCoords : kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                            0, colours);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    EXPECT_EQ(m_gl->ReadPixel(16, 16), (SPixel{0, 255, 0, 255}));
    // The pointers refer to arrays of this pass of the loop, so they must not stay enabled.
    ccGLEnableVertexAttribs(0);

    // What is kept now reads back as a whole file.
    std::ifstream again(files[0], std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    Engine::CProgramBinaryCache::SProgramFile parsed;
    EXPECT_TRUE(Engine::CProgramBinaryCache::ParseProgramFile(reinterpret_cast<const uint8_t*>(kept.data()),
                                                              kept.size(), &parsed));
  }
}

// What each built-in fragment stage makes of a one-texel texture, the vertex
// colour and its uniforms, drawn over the whole surface.
TEST_F(GLProgramTest, BuiltInProgramsComputeTheirColours) {
  struct Uniform {
    const char* name;
    int count;  // 1, 3 or 4 floats
    float v[4];
  };
  struct Case {
    const char* key;
    SPixel texel;
    SPixel texel1;  // bound to unit 1 for the blend pass
    SPixel vertexColour;
    std::vector<Uniform> uniforms;
    SPixel expected;
  };
  // Overlay is set in red only and the added colour in green only, so the remaining channels show
  // the result without them. The expected values agree with the usual overlay formula: a texel of
  // 0.4 gives 2 x 0.4 x 0.502, about 0.4 or 102, and one of 0.8 with no overlay gives 1 - 2 x 0.2
  // = 0.6, or 153.
  auto grading = [](float expand, float scale, float overlayR, float addG, float addAlpha, float gray) {
    return std::vector<Uniform>{{"expand", 1, {expand}},       {"expandScale", 1, {scale}},
                                {"overlayColor", 3, {overlayR, 0, 0}}, {"addColor", 3, {0, addG, 0}},
                                {"addColorAlpha", 1, {addAlpha}}, {"grayAlpha", 1, {gray}}};
  };
  // Four distinct values, none of them zero, so a discarded fragment cannot be mistaken for one
  // that wrote black or transparent.
  const SPixel clear{10, 20, 30, 40};
  const SPixel none{};
  // Expected colours follow from the inputs. In the first row red is 255 x 128 / 255 = 128; in the
  // blend row the two texels are added and clamped, so 100 + 100 = 200 while 200 + 100 stops at
  // 255.
  const Case cases[] = {
      {"ShaderPositionTextureColor", {255, 128, 64, 255}, none, {128, 255, 255, 255}, {}, {128, 128, 64, 255}},
      // A fully transparent texel is discarded; anything above u_alpha_value 0 is drawn.
      {"ShaderPositionTextureColorAlphaTest", {255, 255, 255, 0}, none, {255, 255, 255, 255}, {}, clear},
      {"ShaderPositionTextureColorAlphaTest", {200, 100, 50, 1}, none, {255, 255, 255, 255}, {}, {200, 100, 50, 1}},
      {"ShaderPositionColor", {255, 255, 255, 255}, none, {12, 34, 56, 78}, {}, {12, 34, 56, 78}},
      {"ShaderPositionTexture", {200, 100, 50, 25}, none, {0, 0, 0, 0}, {}, {200, 100, 50, 25}},
      {"ShaderPositionTexture_uColor", {255, 255, 128, 255}, none, {0, 0, 0, 0},
       {{"u_color", 4, {0.5f, 1, 1, 0.5f}}}, {128, 255, 128, 128}},
      {"ShaderPositionTextureA8Color", {50, 60, 70, 128}, none, {255, 0, 128, 255}, {}, {255, 0, 128, 128}},
      {"ShaderPosition_uColor", {0, 0, 0, 0}, none, {0, 0, 0, 0}, {{"u_color", 4, {0.2f, 0.4f, 0.6f, 0.8f}}},
       {51, 102, 153, 204}},
      // Bright pass at the default luminance: 0.8 -> 0.157, 1.0 -> 0.340, 0.5 -> nothing.
      {"ShaderPostProcessing_BlackWhite", {204, 255, 128, 0}, none, {0, 0, 0, 0}, {{"luminance", 1, {0.08f}}},
       {40, 87, 0, 255}},
      {"ShaderPostProcessing_BlurH", {200, 100, 50, 255}, none, {0, 0, 0, 0}, {}, {200, 100, 50, 255}},
      {"ShaderPostProcessing_BlurV", {200, 100, 50, 255}, none, {0, 0, 0, 0}, {}, {200, 100, 50, 255}},
      {"ShaderPostProcessing_Blend", {100, 50, 200, 10}, {100, 60, 100, 20}, {0, 0, 0, 0}, {},
       {200, 110, 255, 30}},
      // Grading with the game's defaults; dark and bright sides of the overlay.
      {"ShaderPostProcessing_Color", {102, 102, 102, 255}, none, {0, 0, 0, 0},
       grading(0, 1, 128.0f / 255, 0, 0, 0), {102, 0, 0, 255}},
      {"ShaderPostProcessing_Color", {204, 204, 204, 255}, none, {0, 0, 0, 0},
       grading(0, 1, 128.0f / 255, 0, 0, 0), {204, 153, 153, 255}},
      {"ShaderPostProcessing_Color", {0, 0, 0, 255}, none, {0, 0, 0, 0}, grading(0, 1, 128.0f / 255, 0.5f, 1, 0),
       {0, 128, 0, 255}},
      {"ShaderPostProcessing_Color", {102, 0, 0, 255}, none, {0, 0, 0, 0}, grading(0, 2, 0.5f, 0, 0, 0),
       {204, 0, 0, 255}},
      // Full desaturation shows the texel's grey level whatever else is set.
      {"ShaderPostProcessing_Color", {51, 102, 153, 255}, none, {0, 0, 0, 0}, grading(0.1f, 3, 1, 1, 1, 1),
       {102, 102, 102, 255}},
  };
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CCGLProgram* program = cache->programForKey(c.key);
    ASSERT_NE(program, nullptr);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // Unit 1 is filled first so that unit 0 is the active one afterwards. MakeTexel binds to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    const GLuint texture1 = MakeTexel(c.texel1);
    glActiveTexture(GL_TEXTURE0);
    const GLuint texture = MakeTexel(c.texel);

    program->use();
    program->setUniformForModelViewProjectionMatrix();
    // Set for every program, though not all have both samplers. A missing one has location -1,
    // which must pass without a GL error, as the check after the loop confirms.
    program->setUniformLocationWith1i(program->getUniformLocationForName("u_texture0"), 0);
    program->setUniformLocationWith1i(program->getUniformLocationForName("u_texture1"), 1);
    for (const Uniform& u : c.uniforms) {
      const GLint location = program->getUniformLocationForName(u.name);
      // A uniform named in the table must exist, otherwise its value would be dropped and the
      // colour check would fail without a clear reason.
      ASSERT_NE(location, -1) << u.name;
      if (u.count == 1) program->setUniformLocationWith1f(location, u.v[0]);
      if (u.count == 3) program->setUniformLocationWith3f(location, u.v[0], u.v[1], u.v[2]);
      if (u.count == 4) program->setUniformLocationWith4fv(location, u.v, 1);
    }
    DrawQuad(-1, -1, 1, 1, c.vertexColour);

    EXPECT_TRUE(Near(m_gl->ReadPixel(16, 16), c.expected));
    ccGLDeleteTexture(texture);
    ccGLDeleteTexture(texture1);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// On a 400-texel row one blur tap (0.0025) is exactly one texel, so a single
// white texel spreads into the Gaussian weights along u and stays put along v.
TEST_F(GLProgramTest, BlurSpreadsAlongItsOwnAxis) {
  // The surface is as wide as the texture, so pixel x samples the centre of texel x and the
  // positions below can be read as texel numbers.
  Open(400, 4);
  std::vector<uint8_t> row(400 * 4, 0);
  for (int i = 0; i < 4; ++i) row[200 * 4 + i] = 255;
  const GLuint texture = MakeTexture(400, 1, row);
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();

  struct Expect {
    int x;
    int value;
  };
  // The weights are symmetric and end five texels from the centre. They add up to 50 + 2 x (45 +
  // 31 + 17 + 7 + 3) = 256, which is 255 but for rounding, so the blur keeps the total brightness.
  const Expect horizontal[] = {{200, 50}, {199, 45}, {201, 45}, {198, 31}, {197, 17}, {196, 7},
                               {195, 3},  {205, 3},  {194, 0},  {206, 0}};
  cache->programForKey("ShaderPostProcessing_BlurH")->use();
  cache->programForKey("ShaderPostProcessing_BlurH")->setUniformForModelViewProjectionMatrix();
  DrawQuad(-1, -1, 1, 1, SPixel{});
  for (const Expect& e : horizontal) {
    SCOPED_TRACE(e.x);
    const uint8_t v = static_cast<uint8_t>(e.value);
    EXPECT_TRUE(Near(m_gl->ReadPixel(e.x, 2), SPixel{v, v, v, v}));
  }

  cache->programForKey("ShaderPostProcessing_BlurV")->use();
  cache->programForKey("ShaderPostProcessing_BlurV")->setUniformForModelViewProjectionMatrix();
  // No clear is needed before the second pass: with blending off, the quad replaces the horizontal
  // result.
  DrawQuad(-1, -1, 1, 1, SPixel{});
  // The texture is one texel high and clamped, so every vertical tap reads the same texel. The
  // white one stays fully white and its neighbours stay empty.
  EXPECT_TRUE(Near(m_gl->ReadPixel(200, 2), SPixel{255, 255, 255, 255}));
  EXPECT_EQ(m_gl->ReadPixel(199, 2), (SPixel{0, 0, 0, 0}));
  EXPECT_EQ(m_gl->ReadPixel(201, 2), (SPixel{0, 0, 0, 0}));
  ccGLDeleteTexture(texture);
}

// After the context is lost the cache rebuilds its programs in place: the
// pointer a node holds draws again, and the MVP matrix is sent anew even
// though its value did not change.
TEST_F(GLProgramTest, ReloadRebuildsEveryProgramInPlaceInTheNewContext) {
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  CCGLProgram* held = cache->programForKey("ShaderPositionColor");
  ASSERT_NE(held, nullptr);
  // Sends the matrix once in the old context, so the program has a remembered value that the
  // reload must forget.
  held->use();
  held->setUniformForModelViewProjectionMatrix();

  Open(32, 32);  // a new context; the old one and its programs are gone
  EXPECT_TRUE(cache->reloadDefaultShaders());
  // The address must not change, since whoever fetched the program earlier keeps using this
  // pointer.
  EXPECT_EQ(cache->programForKey("ShaderPositionColor"), held);
  for (int type = 0; type < kCCShaderType_MAX; ++type) {
    EXPECT_TRUE(cache->programForKey(CCShaderCache::keyForType(type))->isLinked()) << type;
  }

  held->use();
  // If this were skipped as unchanged, the new program's matrix would still be GL's initial zeros,
  // the quad would collapse and the centre pixel would keep the clear colour instead of green.
  held->setUniformForModelViewProjectionMatrix();
  DrawQuad(-1, -1, 1, 1, SPixel{0, 255, 0, 255});
  EXPECT_EQ(m_gl->ReadPixel(16, 16), (SPixel{0, 255, 0, 255}));
}

}  // namespace
