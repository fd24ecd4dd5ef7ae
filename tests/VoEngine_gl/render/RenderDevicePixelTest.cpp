/*
 * Runs the engine's real render devices on a headless context and checks the picture they draw,
 * the programs they link and the logs they give. The fixture is itself the engine's render hooks,
 * so the engine asks it for the device of the kind under test. Each test gives the shared one-pass
 * material its shaders where the device needs them, then draws a green texture over the middle of
 * a blue clear. The later tests repeat that draw after a lost context and with the program cache
 * on, where the picture must not change.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoEngineHooks.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/material/VoShader.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/render/VoProgramBinaryCache.h"
#include "VoEngine/src/render/VoRenderSystemGLES10.h"
#include "VoEngine/src/render/VoRenderSystemGLES20.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "VoEngine/support/CDeviceOnlyRenderHooks.h"
#include "support/CHeadlessGL.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "tools/lib/CTextureFileWriter.h"

namespace {

using Engine::CRenderSystem;

constexpr int kSide = 32;
// Alpha is 0 because the clear is given three colour components and the cleared pixels are
// expected to read back with none. Unlike the green, which is opaque, this tells untouched pixels
// from drawn ones.
const SPixel kClear{0, 0, 255, 0};
const SPixel kGreen{0, 255, 0, 255};

const char kVertexShader[] =
    "<Shader type=\"vertex\"><Source><![CDATA["
    "attribute vec4 _position;\n"
    "attribute vec2 _texcoord0;\n"
    "uniform mat4 _modelViewProjectionMatrix;\n"
    "varying vec2 v_uv;\n"
    "void main() { v_uv = _texcoord0; gl_Position = _modelViewProjectionMatrix * _position; }\n"
    "]]></Source></Shader>";
// The sampler's value 0 is the texture unit, the same channel that SetUp gives the texture on the
// pass.
const char kFragmentShader[] =
    "<Shader type=\"fragment\"><Parameters><Uniform1i name=\"u_texture\" scope=\"local\" value=\"0\" />"
    "</Parameters><Source><![CDATA["
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "varying vec2 v_uv;\n"
    "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n"
    "]]></Source></Shader>";
// The unknown name is chosen to turn up in the compiler's message, where the tests look for
// "undeclared".
const char kBrokenShader[] =
    "<Shader type=\"fragment\"><Source>void main() { gl_FragColor = undeclared; }</Source></Shader>";
// The pass names no shaders. That is enough for the fixed-function device; tests on the other
// device set them on the pass before drawing.
const char kMaterial[] =
    "<Material><Solution name=\"Default\"><PassGroup name=\"UI\"><Pass /></PassGroup></Solution></Material>";

// A 2x2 32-bit bitmap, every pixel opaque green (stored blue first).
std::vector<unsigned char> GreenBitmap() {
  tools::CTextureFileWriter writer;
  tools::CTextureFileWriter::Bytes pixels;
  for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {0, 255, 0, 255});
  tools::CTextureFileWriter::Bytes file;
  EXPECT_TRUE(writer.MakeBitmap(2, 2, 32, 1, pixels, &file)) << writer.GetError();
  return file;
}

// Reads the bytes into the resource as its file (again); the load's result.
int Fill(Engine::CResource* resource, const void* bytes, size_t size) {
  // Emptying the stream first lets the same resource be filled a second time, as the new context
  // test does. A failed allocation gives -1, which cannot be mistaken for the 0 of a failed load.
  // The log is thrown away, so a test that needs it must load by hand.
  resource->GetStream()->Clear();
  if (!resource->GetStream()->Allocate(uint32_t(size))) return -1;
  std::memcpy(resource->GetStream()->GetCurrentPointer(), bytes, size);
  testing::internal::CaptureStdout();
  const int result = resource->LoadFromStream();
  testing::internal::GetCapturedStdout();
  return result;
}

// The device of one kind as the engine's, on a headless context, with a
// texture, a camera the size of the surface and a one-pass material.
class RenderDevicePixelTest : public ::testing::TestWithParam<int>, public CDeviceOnlyRenderHooks {
 protected:
  void SetUp() override {
    const bool fixed = GetParam() == Engine::CEngine::kRenderDeviceGLES11;
    m_gl = CHeadlessGL::Create(kSide, kSide, fixed ? platform::EGlesVersion::kEs1_1 : platform::EGlesVersion::kEs2_0);
    ASSERT_NE(m_gl, nullptr);
    Engine::CEngine* engine = Engine::GetEngine();
    // The hooks have to be in place before Init, since the device comes from CreateRenderDevice
    // below.
    engine->SetRenderHooks(this);
    engine->Init(-1, GetParam(), 1, 0, 16);
    ASSERT_NE(Device(), nullptr);
    Quietly([&] { ASSERT_EQ(Device()->Init(), 1); });
    m_camera.SetViewport(0, 0, kSide, kSide);
    // The -1 leaves out the string's closing null, which is not part of the file.
    ASSERT_EQ(Fill(&m_material, kMaterial, sizeof(kMaterial) - 1), 1);
    ASSERT_EQ(LoadTexture(), 1);
    Engine::CMatPass* pass = Pass();
    ASSERT_EQ(pass->SetTexture(0, m_texture), 1);
    pass->SetFilter(0, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
  }

  void TearDown() override {
    // Texture, shaders and material are let go while the device and the context are still there.
    // The hooks are removed only after Shutdown, so that the device can still be handed to
    // DestroyRenderDevice.
    m_texture.Release();
    m_shaders.clear();
    m_material.Unload();
    Engine::GetEngine()->Shutdown();
    Engine::GetEngine()->SetRenderHooks(nullptr);
    Engine::GLConnectMatrixStacks(false);
  }


  CRenderSystem* Device() const { return Engine::GetEngine()->GetRenderSystem(); }
  // Follows the names in kMaterial without checking for null, so the two must be kept in step and
  // the material must be loaded first.
  Engine::CMatPass* Pass() const {
    return m_material.GetSolution(Engine::HashName("Default"))->GetPassGroup(Engine::HashName("UI"))->GetPass(0);
  }

  int LoadTexture() {
    // The object is made once and later calls refill it, so a pass that was given the texture
    // keeps pointing at the right one.
    if (m_texture.IsNull()) m_texture = Engine::CResourcePtr(new Engine::CTexture(nullptr));
    const std::vector<unsigned char> file = GreenBitmap();
    return Fill(m_texture.Get(), file.data(), file.size());
  }

  // The shader is also kept in m_shaders, which holds it until TearDown. The load result is not
  // returned; a test that cares looks at the handle or at the draw.
  Engine::CShaderPtr Shader(const char* text) {
    Engine::CShaderPtr shader(Engine::CResourcePtr(new Engine::CShader(nullptr)));
    m_shaders.push_back(shader);
    Fill(shader.Get(), text, std::strlen(text));
    return shader;
  }

  // Clears to blue and draws the texture over the middle half.
  void DrawFrame() {
    Device()->SetClearColour(0.0f, 0.0f, 1.0f);
    Device()->Clear(1, 1);
    Device()->SetCamera(&m_camera);
    // The rectangle runs from 8 to 24 on both axes of a 32-pixel surface, so the centre at 16 is
    // inside it and all four corners are outside.
    Device()->DrawTexturedRect(8, 8, 24, 24, nullptr, 0, 0, 1, 1, &m_material, Engine::HashName("Default"),
                               Engine::HashName("UI"));
    Device()->Finish();
  }

  void ExpectTextureInTheMiddle() {
    EXPECT_EQ(m_gl->ReadPixel(kSide / 2, kSide / 2), kGreen);
    EXPECT_EQ(m_gl->ReadPixel(0, 0), kClear);
    EXPECT_EQ(m_gl->ReadPixel(kSide - 1, kSide - 1), kClear);
    EXPECT_EQ(m_gl->ReadPixel(0, kSide - 1), kClear);
    EXPECT_EQ(m_gl->ReadPixel(kSide - 1, 0), kClear);
  }

  // The engine's device: the real one of the asked kind.
  CRenderSystem* CreateRenderDevice(int kind, int) override {
    if (kind == Engine::CEngine::kRenderDeviceGLES11) return new Engine::CRenderSystemGLES10();
    return new Engine::CRenderSystemGLES20();
  }
  void DestroyRenderDevice(CRenderSystem* device) override { delete device; }

  // Declared before the other members and so destroyed after them, which keeps the context alive
  // while they go.
  std::unique_ptr<CHeadlessGL> m_gl;
  Engine::CCamera2D m_camera;
  Engine::CMaterial m_material{nullptr};
  Engine::CTexturePtr m_texture;
  std::vector<Engine::CShaderPtr> m_shaders;
};

// A suite of its own, so that its tests can be instantiated for the GLES20 device alone while
// those of the base run on both.
class ProgrammablePixelTest : public RenderDevicePixelTest {};

TEST_P(RenderDevicePixelTest, ATexturedScreenRectangleShowsItsTextureOverTheClearColour) {
  // Only this device draws with shaders; the fixed-function one uses the pass as it was loaded.
  if (GetParam() == Engine::CEngine::kRenderDeviceGLES20) {
    ASSERT_EQ(Pass()->SetVertexShader(Shader(kVertexShader)), 1);
    ASSERT_EQ(Pass()->SetFragmentShader(Shader(kFragmentShader)), 1);
  }
  DrawFrame();
  ExpectTextureInTheMiddle();
  EXPECT_EQ(Device()->GetDrawCalls(), 2);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(BothDevices, RenderDevicePixelTest,
                         ::testing::Values(int(Engine::CEngine::kRenderDeviceGLES11),
                                           int(Engine::CEngine::kRenderDeviceGLES20)),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // gtest needs a different name for each parameter, made of letters,
                           // digits and underscores.
                           return std::string(info.param == 0 ? "GLES11" : "GLES20");
                         });

// GL's own compile log reaches the engine log, and the pass of the broken
// shader refuses to draw.
TEST_P(ProgrammablePixelTest, AShaderWithAGLSLErrorLogsTheCompilerAndItsPassFails) {
  // Loaded step by step instead of through Shader(), because Fill drops the log this test is
  // about.
  Engine::CShaderPtr broken(Engine::CResourcePtr(new Engine::CShader(nullptr)));
  m_shaders.push_back(broken);
  ASSERT_EQ(broken->GetStream()->Allocate(uint32_t(sizeof(kBrokenShader) - 1)), 1);
  std::memcpy(broken->GetStream()->GetCurrentPointer(), kBrokenShader, sizeof(kBrokenShader) - 1);
  const std::string log = Quietly([&] { EXPECT_EQ(broken->LoadFromStream(), 0); });
  // Position 0 means the message opens the log, so nothing else may be logged before it.
  EXPECT_EQ(log.find("Compile fail: \n"), 0u) << log;
  EXPECT_NE(log.find("undeclared"), std::string::npos) << log;
  EXPECT_EQ(broken->GetHandle(), 0u);

  Pass()->SetVertexShader(Shader(kVertexShader));
  Pass()->SetFragmentShader(broken);
  // A working vertex shader is set, so the refusal can only come from the broken fragment shader.
  EXPECT_EQ(Device()->ApplyPass(Pass()), 0);
}

// After the context is destroyed and made again, the device forgets its
// programs and the rebuilt shaders and texture draw the same picture.
TEST_P(ProgrammablePixelTest, ReloadAndRebuildAfterANewContextDrawTheSamePicture) {
  Engine::CShaderPtr vertex = Shader(kVertexShader);
  Engine::CShaderPtr fragment = Shader(kFragmentShader);
  ASSERT_EQ(Pass()->SetVertexShader(vertex), 1);
  ASSERT_EQ(Pass()->SetFragmentShader(fragment), 1);
  DrawFrame();
  ExpectTextureInTheMiddle();

  // The old context is destroyed before the new one is made. Assigning straight away would create
  // the second while the first still existed.
  m_gl.reset();
  m_gl = CHeadlessGL::Create(kSide, kSide, platform::EGlesVersion::kEs2_0);
  ASSERT_NE(m_gl, nullptr);
  Device()->Reload();
  // The cast holds because this suite runs with the GLES20 kind only, for which CreateRenderDevice
  // makes this class.
  auto* device = static_cast<Engine::CRenderSystemGLES20*>(Device());
  EXPECT_EQ(device->GetProgramCount(), 0);
  Engine::GLInvalidateStateCache();  // as every frame does: the new context starts from GL's defaults
  // The same shader and texture objects are filled again, so the pass still refers to them and
  // nothing has to be set on it anew.
  ASSERT_EQ(Fill(vertex.Get(), kVertexShader, sizeof(kVertexShader) - 1), 1);
  ASSERT_EQ(Fill(fragment.Get(), kFragmentShader, sizeof(kFragmentShader) - 1), 1);
  ASSERT_EQ(LoadTexture(), 1);

  DrawFrame();
  ExpectTextureInTheMiddle();
  // One pair of shaders was drawn with since the reload, so one program was linked for it.
  EXPECT_EQ(device->GetProgramCount(), 1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// With the program cache on, the second load of the same shaders compiles
// neither: their program is read back whole and draws the same picture. A
// source the cache wrongly holds for good is compiled at its link, fails
// there with its log, and is compiled at once from then on.
TEST_P(ProgrammablePixelTest, AKeptProgramDrawsTheSamePictureWithoutACompile) {
  TempFolder folder("program-cache");
  Engine::CProgramBinaryCache& cache = Engine::CProgramBinaryCache::Shared();
  cache.SetFolder(folder.path());
  cache.ForgetDriver();
  // The cache is shared by the whole process, so its folder must be changed back on every way out,
  // a failed ASSERT included. Locals are destroyed in reverse order, so this runs before the
  // temporary folder goes.
  struct SOff {
    ~SOff() { Engine::CProgramBinaryCache::Shared().SetFolder(""); }
  } off;
  ASSERT_EQ(Pass()->SetVertexShader(Shader(kVertexShader)), 1);
  ASSERT_EQ(Pass()->SetFragmentShader(Shader(kFragmentShader)), 1);
  // This first draw links the program and fills the cache that the second half of the test reads.
  DrawFrame();
  ExpectTextureInTheMiddle();

  // New shader objects with the same text, so the cache can recognise them only by their source.
  Engine::CShaderPtr vertex = Shader(kVertexShader);
  Engine::CShaderPtr fragment = Shader(kFragmentShader);
  for (GLuint handle : {vertex->GetHandle(), fragment->GetHandle()}) {
    ASSERT_NE(handle, 0u);
    GLint compiled = GL_TRUE;
    glGetShaderiv(handle, GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_FALSE);  // made with its source, not compiled
  }
  ASSERT_EQ(Pass()->SetVertexShader(vertex), 1);
  ASSERT_EQ(Pass()->SetFragmentShader(fragment), 1);
  // The draw must find the kept program for this pair, as neither shader has been compiled.
  DrawFrame();
  ExpectTextureInTheMiddle();
  auto* device = static_cast<Engine::CRenderSystemGLES20*>(Device());
  GLint attached = -1;
  glGetProgramiv(device->GetCurrentProgram(), GL_ATTACHED_SHADERS, &attached);
  // A program linked from source here would have its shaders attached. None attached shows that it
  // came from its stored binary.
  EXPECT_EQ(attached, 0);
  GLint compiled = GL_TRUE;
  glGetShaderiv(vertex->GetHandle(), GL_COMPILE_STATUS, &compiled);
  // Still not compiled after the draw, so the device did not fall back to building the program
  // from source.
  EXPECT_EQ(compiled, GL_FALSE);

  const char* broken = "void main() { gl_FragColor = undeclared; }";
  // Enters a source that cannot compile as if it had compiled before. CompileShader then reports 1
  // and hands out a handle without compiling.
  cache.KeepShader(GL_FRAGMENT_SHADER, broken);
  GLuint brokenHandle = 0;
  ASSERT_EQ(Device()->CompileShader(GL_FRAGMENT_SHADER, broken, &brokenHandle), 1);
  GLuint program = 0;
  // No program is kept for this pair, so the link has to compile the source after all, and the
  // compiler's error appears only now.
  const std::string log = Quietly([&] { Device()->LinkProgram(&program, vertex->GetHandle(), brokenHandle); });
  EXPECT_NE(log.find("Compile fail: \n"), std::string::npos) << log;
  EXPECT_NE(log.find("undeclared"), std::string::npos) << log;
  GLint linked = GL_TRUE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  EXPECT_EQ(linked, GL_FALSE);
  // The failed link must also remove the false entry. That is why the next CompileShader compiles
  // at once and returns 0.
  EXPECT_FALSE(cache.KnowsShader(GL_FRAGMENT_SHADER, broken));
  GLuint again = 0;
  Quietly([&] { EXPECT_EQ(Device()->CompileShader(GL_FRAGMENT_SHADER, broken, &again), 0); });
  // These two were made straight through the device, with no engine resource to delete them.
  Device()->DeleteShader(&brokenHandle);
  Device()->DeleteProgram(&program);
}

INSTANTIATE_TEST_SUITE_P(GLES20, ProgrammablePixelTest,
                         ::testing::Values(int(Engine::CEngine::kRenderDeviceGLES20)));

}  // namespace
