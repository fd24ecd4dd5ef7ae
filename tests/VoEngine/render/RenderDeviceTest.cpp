/*
 * Runs the real GLES10 and GLES20 render devices against a recording GL and checks which GL calls
 * they make, with which arguments and how often. The fixture is also the engine's render hooks:
 * Start registers it, lets the engine create the device of the asked kind, then initialises that
 * device. Helpers build shaders, textures and passes from in-memory files and keep them until
 * TearDown. Tests prepare GL's answers in the recorder, usually clear its calls just before the
 * step of interest, and count what follows. Many expectations rest on caches in the engine, so the
 * order of steps within a test matters.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/support/CDeviceOnlyRenderHooks.h"
#include "support/Quietly.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoEngineHooks.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/gl/VoMatrixStacks.h"
#include "VoEngine/src/render/VoRenderSystemGLES10.h"
#include "VoEngine/src/render/VoRenderSystemGLES20.h"
#include "VoEngine/src/material/VoShader.h"
#include "VoEngine/src/material/VoTexture.h"
#include "tools/lib/CTextureFileWriter.h"

namespace {

using Engine::CGLRecorder;
using Engine::CMatPass;
using Engine::CRenderSystem;
using Engine::CRenderSystemGLES10;
using Engine::CRenderSystemGLES20;
using Engine::SGLCall;

// Compile and link results come from what the recorder was told to answer, so these sources only
// need to be text that can be passed along.
const char kVertexSource[] = "attribute vec4 _position; void main() { gl_Position = _position; }";
const char kFragmentSource[] = "void main() { gl_FragColor = vec4(1.0); }";

// A 2x2 32-bit bitmap of one grey.
std::vector<unsigned char> Bitmap() {
  tools::CTextureFileWriter writer;
  tools::CTextureFileWriter::Bytes file;
  // The 16 bytes are 2 * 2 pixels of 4 bytes each.
  EXPECT_TRUE(writer.MakeBitmap(2, 2, 32, 1, tools::CTextureFileWriter::Bytes(16, 0x80), &file)) << writer.GetError();
  return file;
}

// The engine's device is the device under test, on a recording GL.
class RenderDeviceTest : public ::testing::Test, public CDeviceOnlyRenderHooks {
 protected:
  void TearDown() override {
    // The order is needed: passes go before the shaders and textures they refer to, and all of
    // them go while the device still exists. Shutdown has to run before the hooks are removed,
    // because DestroyRenderDevice on this fixture is what deletes the device. The matrix stack
    // connection belongs to no fixture object, so it is undone by hand.
    m_passes.clear();
    m_shaders.clear();
    m_textures.clear();
    Engine::GetEngine()->Shutdown();
    Engine::GetEngine()->SetRenderHooks(nullptr);
    Engine::GLConnectMatrixStacks(false);
  }

  // Makes the device of that kind the engine's and starts it; the start-up log.
  std::string Start(int kind) {
    Engine::CEngine* engine = Engine::GetEngine();
    // The hooks must be in place before the engine's Init, so that the device comes from
    // CreateRenderDevice below. Limits and strings a test wants reported have to be set in the
    // recorder before calling Start, because the device reads them in its own Init.
    engine->SetRenderHooks(this);
    engine->Init(-1, kind, 1, 0, 16);
    // Eight attributes is a number later tests count on: the start-up log prints it, and two
    // arrays switched on leave six to switch off.
    m_recorder.SetInteger(GL_MAX_VERTEX_ATTRIBS, {8});
    return Quietly([&] { EXPECT_EQ(Device()->Init(), 1); });
  }
  CRenderSystem* Device() const { return Engine::GetEngine()->GetRenderSystem(); }
  // The cast is unchecked, so this may be used only after Start was called with
  // kRenderDeviceGLES20.
  CRenderSystemGLES20* Device20() const { return static_cast<CRenderSystemGLES20*>(Device()); }


  // Wraps the source in a shader file and loads it through the stream, as a file's contents would
  // be. CDATA lets the source contain < and & unescaped, but type and parameters go into the
  // markup as they are. Each call makes a separate shader object even for equal text, and the copy
  // kept in m_shaders holds it until TearDown.
  Engine::CShaderPtr Shader(const std::string& type, const std::string& parameters, const char* source) {
    const std::string text = "<Shader type=\"" + type + "\"><Parameters>" + parameters +
                             "</Parameters><Source><![CDATA[" + source + "]]></Source></Shader>";
    Engine::CShader* shader = new Engine::CShader(nullptr);
    Engine::CShaderPtr pointer(Engine::CResourcePtr(shader, nullptr));
    EXPECT_EQ(shader->GetStream()->Allocate(uint32_t(text.size())), 1);
    std::memcpy(shader->GetStream()->GetCurrentPointer(), text.data(), text.size());
    Quietly([&] { EXPECT_EQ(shader->LoadFromStream(), 1); });
    m_shaders.push_back(pointer);
    return pointer;
  }

  // Every call makes a new texture from the same grey bitmap, so two calls give two separate
  // textures. The fixture keeps a reference until TearDown.
  Engine::CTexturePtr Texture() {
    const std::vector<unsigned char> file = Bitmap();
    Engine::CTexture* texture = new Engine::CTexture(nullptr);
    Engine::CTexturePtr pointer(Engine::CResourcePtr(texture, nullptr));
    EXPECT_EQ(texture->GetStream()->Allocate(uint32_t(file.size())), 1);
    std::memcpy(texture->GetStream()->GetCurrentPointer(), file.data(), file.size());
    Quietly([&] { EXPECT_EQ(texture->LoadFromStream(), 1); });
    m_textures.push_back(pointer);
    return pointer;
  }

  CMatPass* Pass() {
    // Passes are held through unique_ptr so that the returned address stays valid when the vector
    // grows.
    m_passes.push_back(std::make_unique<CMatPass>());
    return m_passes.back().get();
  }
  // A pass drawing with the shader pair.
  CMatPass* ShadedPass(const Engine::CShaderPtr& vertex, const Engine::CShaderPtr& fragment) {
    CMatPass* pass = Pass();
    EXPECT_EQ(pass->SetVertexShader(vertex), 1);
    EXPECT_EQ(pass->SetFragmentShader(fragment), 1);
    return pass;
  }

  // Values of the glUniform1f calls made for a location, in order.
  std::vector<double> Uniform1f(GLint location) const {
    // Collects over all calls since the recorder was last cleared, so values from several applied
    // passes line up in one list. The recorder keeps arguments as doubles, which is why expected
    // values are written as float literals: 0.9f widened to double is not 0.9.
    std::vector<double> values;
    for (const SGLCall& call : m_recorder.GetCalls()) {
      if (call.m_name == "glUniform1f" && call.m_args[0] == location) values.push_back(call.m_args[1]);
    }
    return values;
  }

  // The engine's device: the real one of the asked kind.
  CRenderSystem* CreateRenderDevice(int kind, int) override {
    // Any kind other than GLES11 gets the programmable device.
    if (kind == Engine::CEngine::kRenderDeviceGLES11) return new CRenderSystemGLES10();
    return new CRenderSystemGLES20();
  }
  void DestroyRenderDevice(CRenderSystem* device) override { delete device; }

  // Declared ahead of the pointers below, so it is destroyed after them and can still take GL
  // calls made while they are released.
  CGLRecorder m_recorder;
  std::vector<Engine::CShaderPtr> m_shaders;
  std::vector<Engine::CTexturePtr> m_textures;
  std::vector<std::unique_ptr<CMatPass>> m_passes;
};

// The shading language version is left unset, so the GL string is missing and the log has to print
// "(none)" for it.
TEST_F(RenderDeviceTest, StartUpLogsTheGLStringsWithAPlaceholderForTheMissingShaderVersion) {
  m_recorder.SetString(GL_VENDOR, "Mesa");
  m_recorder.SetString(GL_VERSION, "OpenGL ES-CM 1.1");
  m_recorder.SetString(GL_RENDERER, "llvmpipe");
  const std::string log = Start(Engine::CEngine::kRenderDeviceGLES11);
  EXPECT_EQ(log,
            "GL Vendor: Mesa\nGL Version: OpenGL ES-CM 1.1\nGL Renderer: llvmpipe\nGL Shader Version: (none)\n"
            "GL Max Texture Units: 2\nGL Max FBO Attachments: 0\nGL Max FBO Draw Buffers: 0\n\n");
  EXPECT_EQ(Device()->GetType(), 0);
  EXPECT_EQ(Device()->GetMaxTextureUnits(), 2);
  EXPECT_EQ(Engine::GLIsProgrammable(), 0);
}

TEST_F(RenderDeviceTest, TheProgrammableDeviceLogsItsShaderLimits) {
  m_recorder.SetString(GL_SHADING_LANGUAGE_VERSION, "OpenGL ES GLSL ES 1.0.16");
  m_recorder.SetInteger(GL_MAX_TEXTURE_IMAGE_UNITS, {16});
  m_recorder.SetInteger(GL_MAX_VARYING_VECTORS, {32});
  const std::string log = Start(Engine::CEngine::kRenderDeviceGLES20);
  // Only parts of the log are compared, so lines between them may change freely. The device's own
  // texture unit count is 4 although GL was set to report 16 image units.
  EXPECT_NE(log.find("GL Shader Version: OpenGL ES GLSL ES 1.0.16\nGL Shader Max Texture Units: 16\n"
                     "GL Shader Max Vertex Attribs: 8\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("GL Shader Max Varying Vectors: 32\nGL Max Texture Units: 4\n"), std::string::npos) << log;
  EXPECT_EQ(Device()->GetType(), 1);
  EXPECT_EQ(Engine::GLIsProgrammable(), 1);
}

// The GL log is data: a '%' in it is printed, not read as a conversion.
TEST_F(RenderDeviceTest, ACompileFailureLogsTheGLLogAsTextAndLeavesNoShader) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  m_recorder.SetCompileStatus(GL_FALSE);
  m_recorder.SetInfoLog("0:1(5): error: %s %n syntax error");
  GLuint handle = 0;
  // A failed compile must clean up after itself: the shader object made for it is deleted and the
  // caller's handle stays 0, so a later attempt with the same handle starts afresh.
  const std::string log = Quietly([&] { EXPECT_EQ(Device()->CompileShader(GL_VERTEX_SHADER, "vec4", &handle), 0); });
  EXPECT_EQ(log, "Compile fail: \n0:1(5): error: %s %n syntax error");
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(m_recorder.Count("glDeleteShader"), 1);
  EXPECT_EQ(m_recorder.FindLast("glShaderSource")->m_text, "vec4");

  // A null source is refused before GL is asked to compile anything. The final count of 2 comes
  // from the failed "vec4" and the successful one; neither this call nor the one with an existing
  // handle adds to it.
  EXPECT_EQ(Device()->CompileShader(GL_VERTEX_SHADER, nullptr, &handle), 0);
  m_recorder.SetCompileStatus(GL_TRUE);
  ASSERT_EQ(Device()->CompileShader(GL_VERTEX_SHADER, "vec4", &handle), 1);
  const GLuint made = handle;
  // A handle that names a shader is kept as it is.
  EXPECT_EQ(Device()->CompileShader(GL_VERTEX_SHADER, "other", &handle), 1);
  EXPECT_EQ(handle, made);
  EXPECT_EQ(m_recorder.Count("glCompileShader"), 2);
}

TEST_F(RenderDeviceTest, ALinkFailureIsLoggedAsTextAndTheProgramStaysRegistered) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  CMatPass* pass = ShadedPass(Shader("vertex", "", kVertexSource), Shader("fragment", "", kFragmentSource));
  m_recorder.SetLinkStatus(GL_FALSE);
  m_recorder.SetInfoLog("link error: 100%d");
  // ApplyPass answers 1 even though linking failed; the failure shows only in the log. As the
  // program stays registered for its shader pair, the second apply finds it and does not link or
  // log again on every frame.
  const std::string log = Quietly([&] { EXPECT_EQ(Device()->ApplyPass(pass), 1); });
  EXPECT_EQ(log, "Link shader fail: \nlink error: 100%d");
  EXPECT_EQ(Device20()->GetProgramCount(), 1);
  Quietly([&] { Device()->ApplyPass(pass); });
  EXPECT_EQ(m_recorder.Count("glLinkProgram"), 1);
}

TEST_F(RenderDeviceTest, PassesSharingAShaderPairShareOneProgram) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  Engine::CShaderPtr vertex = Shader("vertex", "", kVertexSource);
  Engine::CShaderPtr fragment = Shader("fragment", "", kFragmentSource);
  // The same text as the other fragment shader but a separate object. Programs are looked up by
  // shader handles, not by source, so this pair needs a program of its own.
  Engine::CShaderPtr other = Shader("fragment", "", kFragmentSource);
  m_recorder.SetLocation("_position", 3);
  ASSERT_EQ(Device()->ApplyPass(ShadedPass(vertex, fragment)), 1);
  const GLuint program = Device20()->GetCurrentProgram();
  ASSERT_NE(program, 0u);
  EXPECT_EQ(Device20()->GetAttribLocation(program, "_position"), 3);
  EXPECT_EQ(Device20()->GetAttribLocation(program, "_normal"), -1);

  // A different pass object with the same two shaders: the program is found again, and the link
  // count stays at 1.
  ASSERT_EQ(Device()->ApplyPass(ShadedPass(vertex, fragment)), 1);
  EXPECT_EQ(m_recorder.Count("glLinkProgram"), 1);
  EXPECT_EQ(Device20()->GetCurrentProgram(), program);
  EXPECT_EQ(Device()->ApplyPass(ShadedPass(vertex, other)), 1);
  EXPECT_EQ(m_recorder.Count("glLinkProgram"), 2);
  EXPECT_EQ(Device20()->GetProgramCount(), 2);
  EXPECT_EQ(Device()->FindProgram(vertex->GetHandle(), fragment->GetHandle()), program);
}

// Each name keeps all its bits: no two pairs share a key.
TEST_F(RenderDeviceTest, ProgramKeysKeepWholeShaderNames) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  // The looked-up pairs are chosen to collide if a key packed two names into 16 bits each. (1, 2)
  // would give 0x10002; (0, 0x10002) gives the same when the second name spills over, and
  // (0x10001, 2) gives it when the top bits of the first are shifted out.
  Device()->RegisterProgram(10, 1, 2);
  EXPECT_EQ(Device()->FindProgram(1, 2), 10u);
  EXPECT_EQ(Device()->FindProgram(0, 0x10002), 0u);
  EXPECT_EQ(Device()->FindProgram(0x10001, 2), 0u);
  Device()->RegisterProgram(11, 0x10001, 2);
  EXPECT_EQ(Device()->FindProgram(1, 2), 10u);
  EXPECT_EQ(Device()->FindProgram(0x10001, 2), 11u);
}

TEST_F(RenderDeviceTest, APassWithoutTwoUsableShadersFailsAfterSettingItsStates) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  CMatPass* pass = Pass();
  pass->SetVertexShader(Shader("vertex", "", kVertexSource));
  pass->SetBlendEnable(1);
  // Only a vertex shader is set, so there is nothing to link and the answer is 0. The blend state
  // has reached GL by then, so a failed apply does not mean that GL is unchanged.
  EXPECT_EQ(Device()->ApplyPass(pass), 0);
  EXPECT_EQ(m_recorder.Count("glEnable", GL_BLEND), 1);
  EXPECT_EQ(m_recorder.Count("glLinkProgram"), 0);
  EXPECT_EQ(Device()->ApplyPass(nullptr), 0);
  // With passes disabled the same incomplete pass answers 1 and makes no GL call, so callers carry
  // on as if it had been applied. The recorder is cleared after the switch so that only the apply
  // is measured.
  Device()->SetPassEnabled(0);
  m_recorder.ClearCalls();
  EXPECT_EQ(Device()->ApplyPass(pass), 1);
  EXPECT_TRUE(m_recorder.GetCalls().empty());
}

// Shader globals take the device's value of their name; locals and the
// pass's own values keep theirs; names no shader declares are never sent.
TEST_F(RenderDeviceTest, GlobalValuesOverrideGlobalEntriesOnly) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  // The two names have opposite scopes in the shader and in the pass: u_fade is global in the
  // shader and local in the pass, u_tint the reverse. Each source can thus be seen to follow its
  // own scope.
  Engine::CShaderPtr vertex = Shader("vertex",
                                     "<Uniform1f name=\"u_fade\" scope=\"global\" value=\"0.25\" />"
                                     "<Uniform1f name=\"u_tint\" scope=\"local\" value=\"0.5\" />",
                                     kVertexSource);
  CMatPass* pass = ShadedPass(vertex, Shader("fragment", "", kFragmentSource));
  TiXmlDocument document;
  document.Parse(
      "<Parameters><Uniform1f name=\"u_fade\" scope=\"local\" value=\"0.75\" />"
      "<Uniform1f name=\"u_tint\" scope=\"global\" value=\"0.125\" />"
      "<Uniform1f name=\"u_extra\" scope=\"local\" value=\"1\" /></Parameters>");
  ASSERT_EQ(Quietly([&] { pass->GetFragmentParameters().LoadFromStream(document.RootElement()); }), "");
  m_recorder.SetLocation("u_fade", 5);
  m_recorder.SetLocation("u_tint", 6);
  m_recorder.SetLocation("u_extra", 7);

  Device()->SetGlobalParameter("u_fade", 0.9f);
  Device()->SetGlobalParameter("u_tint", 0.3f);
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  // Each location is sent twice, first from the shader's entry and then from the pass's. For
  // u_fade the shader's global 0.25 becomes the device's 0.9 and the pass's local 0.75 stays; for
  // u_tint the shader's local 0.5 stays and the pass's global 0.125 becomes 0.3. The later call is
  // the one GL draws with.
  EXPECT_EQ(Uniform1f(5), (std::vector<double>{0.9f, 0.75f}));
  EXPECT_EQ(Uniform1f(6), (std::vector<double>{0.5f, 0.3f}));
  EXPECT_TRUE(Uniform1f(7).empty());

  // Forgotten on reload: the next pass relinks and the files' values return.
  Device()->Reload();
  EXPECT_EQ(Device20()->GetProgramCount(), 0);
  EXPECT_EQ(Device20()->GetCurrentProgram(), 0u);
  m_recorder.ClearCalls();
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  EXPECT_EQ(m_recorder.Count("glLinkProgram"), 1);
  // The device's 0.9 is gone after the reload, so the shader's own 0.25 is sent again, followed by
  // the pass's 0.75 as before.
  EXPECT_EQ(Uniform1f(5), (std::vector<double>{0.25f, 0.75f}));
}

TEST_F(RenderDeviceTest, FogUniformsAreSentOnlyWhileFogIsOn) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  CMatPass* pass = ShadedPass(Shader("vertex", "", kVertexSource), Shader("fragment", "", kFragmentSource));
  m_recorder.SetLocation("_fogStart", 20);
  m_recorder.SetLocation("_fogInvDistance", 21);
  m_recorder.SetLocation("_fogMode", 22);
  // Start and end are equal on purpose: the inverse distance is 1 / (10 - 10), which is infinity
  // in float arithmetic. The test pins that this value is sent as it is.
  Device()->SetFogStart(10.0f);
  Device()->SetFogEnd(10.0f);
  Device()->SetFogMode(GL_LINEAR);
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  EXPECT_TRUE(Uniform1f(20).empty());

  Device()->SetFogEnabled(1);
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  // The recorder is not cleared between the two applies, so a single value here also confirms that
  // the first one, with fog off, sent none.
  EXPECT_EQ(Uniform1f(20), (std::vector<double>{10.0}));
  ASSERT_EQ(Uniform1f(21).size(), 1u);
  EXPECT_TRUE(std::isinf(Uniform1f(21)[0]));
  EXPECT_EQ(m_recorder.FindLast("glUniform1i")->m_args, (std::vector<double>{22, GL_LINEAR}));
}

TEST_F(RenderDeviceTest, UsingANameThatIsNoProgramUnbindsButRecordsIt) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  Device()->UseProgram(99);
  // GL is given 0 because 99 names no program, yet the device still reports 99 as current.
  // GetCurrentProgram therefore tells what was asked for, not what GL has bound.
  EXPECT_EQ(m_recorder.FindLast("glUseProgram")->m_args, (std::vector<double>{0}));
  EXPECT_EQ(Device20()->GetCurrentProgram(), 99u);
  // A program the device made is used without asking GL, once while GL
  // has it; the frame's cache reset sends it again.
  const GLuint program = Device()->CreateProgram();
  m_recorder.ClearCalls();
  Device()->UseProgram(program);
  Device()->UseProgram(program);
  EXPECT_EQ(m_recorder.Count("glUseProgram"), 1);
  EXPECT_EQ(m_recorder.Count("glIsProgram") + m_recorder.Count("glGetIntegerv"), 0);
  Engine::GLInvalidateStateCache();
  Device()->UseProgram(program);
  EXPECT_EQ(m_recorder.Count("glUseProgram"), 2);
  // Deleted, its name is asked about again.
  GLuint deleted = program;
  Device()->DeleteProgram(&deleted);
  m_recorder.ClearCalls();
  Device()->UseProgram(program);
  EXPECT_EQ(m_recorder.FindLast("glUseProgram")->m_args, (std::vector<double>{0}));
}

// Sampling parameters belong to the texture: the programmable device sends
// them when a texture first meets a pass or its parameters change, not on
// every pass; a name made anew starts over.
TEST_F(RenderDeviceTest, TextureParametersReachGLOnlyWhenTheTextureLacksThem) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  Engine::CTexturePtr texture = Texture();
  CMatPass* pass = ShadedPass(Shader("vertex", "", kVertexSource), Shader("fragment", "", kFragmentSource));
  ASSERT_EQ(pass->SetTexture(0, texture), 1);
  ASSERT_EQ(pass->SetTexture(1, texture), 1);
  CMatPass* clamped = ShadedPass(Shader("vertex", "", kVertexSource), Shader("fragment", "", kFragmentSource));
  ASSERT_EQ(clamped->SetTexture(0, texture), 1);
  ASSERT_EQ(clamped->SetFilter(0, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE), 1);
  // The steps build on one another and must run in this order. The four parameters are the two
  // filters and the two wraps. One texture on two units costs 4 calls, not 8, since the values
  // belong to the texture. A new frame resets the state cache but not the memory of what a texture
  // holds, so it costs nothing. Switching to the clamped pass and back costs 4 each way, as the
  // texture remembers just the last set.
  const struct {
    const char* step;
    CMatPass* pass;
    bool newFrame;
    int parameters;
  } steps[] = {
      {"first pass, the same texture on two units", pass, false, 4},
      {"the pass again", pass, false, 0},
      {"the pass in the next frame", pass, true, 0},
      {"another wrap", clamped, false, 4},
      {"back to the first", pass, true, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    if (step.newFrame) Engine::GLInvalidateStateCache();
    m_recorder.ClearCalls();
    ASSERT_EQ(Device()->ApplyPass(step.pass), 1);
    EXPECT_EQ(m_recorder.Count("glTexParameteri"), step.parameters);
  }
  // A parameter set by another way: the next pass sends all four.
  Device()->SetTextureParameter(texture->GetHandle(), GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  m_recorder.ClearCalls();
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  EXPECT_EQ(m_recorder.Count("glTexParameteri"), 4);
  // After a reload the textures are new objects.
  Device()->Reload();
  m_recorder.ClearCalls();
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  EXPECT_EQ(m_recorder.Count("glTexParameteri"), 4);
}

// Attributes go to the locations the program gave them; the rest of the
// arrays are switched off; a null block passes the record offsets.
TEST_F(RenderDeviceTest, VertexAttributesFollowTheProgramsLocations) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  m_recorder.SetLocation("_position", 2);
  m_recorder.SetLocation("_texcoord0", 0);
  m_recorder.SetLocation("_color", 5);
  // Uniform and attribute locations are numbered separately in GL, so the matrix at uniform
  // location 1 does not clash with attribute 1, which is among the arrays switched off.
  m_recorder.SetLocation("_modelViewProjectionMatrix", 1);
  ASSERT_EQ(Device()->ApplyPass(ShadedPass(Shader("vertex", "", kVertexSource),
                                           Shader("fragment", "", kFragmentSource))),
            1);
  m_recorder.ClearCalls();
  Device()->SetVertexArrays(Engine::kVertexPosition | Engine::kVertexTexCoord0, nullptr);

  std::vector<std::vector<double>> pointers;
  for (const SGLCall& call : m_recorder.GetCalls()) {
    if (call.m_name == "glVertexAttribPointer") {
      std::vector<double> args = call.m_args;
      // The recorder keeps pointers apart from numeric arguments. The pointer is appended as a
      // number so that one comparison covers the whole call, with the record offset as its last
      // entry.
      args.push_back(double(reinterpret_cast<uintptr_t>(call.m_pointers[0])));
      pointers.push_back(args);
    }
  }
  // Each row is location, component count, type, normalised flag, stride and offset. Texture
  // coordinates come first because their location is 0 and the position's is 2. A record is 68
  // bytes long, with the position at 0 and the first texture coordinates at 52.
  EXPECT_EQ(pointers, (std::vector<std::vector<double>>{{0, 2, GL_FLOAT, GL_FALSE, 68, 52},
                                                        {2, 3, GL_FLOAT, GL_FALSE, 68, 0}}));
  EXPECT_EQ(m_recorder.Count("glEnableVertexAttribArray"), 2);
  // Of the eight attributes, locations 0 and 2 are on and the other six are off. The colour's
  // location 5 is one of them: the program has it, but the caller did not request it.
  EXPECT_EQ(m_recorder.Count("glDisableVertexAttribArray"), 6);  // colour is not asked for
  // The calls were cleared after ApplyPass, so this matrix was sent by SetVertexArrays, which
  // means a caller must set its matrices before setting the arrays.
  const SGLCall* mvp = m_recorder.FindLast("glUniformMatrix4fv");
  ASSERT_NE(mvp, nullptr);
  EXPECT_EQ(mvp->m_args[0], 1);
  EXPECT_EQ(mvp->m_floats.size(), 16u);
}

// The fixed-function device uses both its units, skips the third, and a
// second apply of the same pass switches nothing.
TEST_F(RenderDeviceTest, FixedFunctionPassUsesItsTwoUnits) {
  Start(Engine::CEngine::kRenderDeviceGLES11);
  CMatPass* pass = Pass();
  ASSERT_EQ(pass->SetTexture(0, Texture()), 1);
  ASSERT_EQ(pass->SetTexture(1, Texture()), 1);
  ASSERT_EQ(pass->SetTexture(2, Texture()), 0);  // the device has two units
  // Creating the textures has already gone through the state cache. Resetting it makes the first
  // apply send its states in full, so that the counts below do not depend on the set-up.
  Engine::GLInvalidateStateCache();  // as at the start of a frame
  m_recorder.ClearCalls();
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  EXPECT_EQ(m_recorder.Count("glEnable", GL_TEXTURE_2D), 2);
  EXPECT_EQ(m_recorder.Count("glActiveTexture", GL_TEXTURE2), 0);
  // Four sampling parameters for each of the two units.
  EXPECT_EQ(m_recorder.Count("glTexParameteri"), 8);
  EXPECT_EQ(m_recorder.Count("glShadeModel", GL_FLAT), 1);
  EXPECT_EQ(m_recorder.Count("glHint"), 4);
  EXPECT_EQ(m_recorder.Count("glDisable", GL_LIGHTING), 1);
  EXPECT_EQ(m_recorder.Count("glEnable", GL_DEPTH_TEST), 1);

  m_recorder.ClearCalls();
  // The state cache is not reset this time, so all switches already stand as the pass wants them
  // and none is sent.
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  EXPECT_EQ(m_recorder.Count("glEnable"), 0);
  EXPECT_EQ(m_recorder.Count("glDisable"), 0);
}

TEST_F(RenderDeviceTest, AUnitWithoutTextureIsOffAndUnbound) {
  Start(Engine::CEngine::kRenderDeviceGLES11);
  CMatPass* pass = Pass();
  ASSERT_EQ(pass->SetTexture(0, Texture()), 1);
  m_recorder.ClearCalls();
  ASSERT_EQ(Device()->ApplyPass(pass), 1);
  // Unit 1: selected, texturing off, texture 0 bound, then unit 0 again.
  const std::vector<SGLCall>& calls = m_recorder.GetCalls();
  // Finds where unit 1 is selected and checks the calls right after it, because their order
  // carries the meaning: texturing is switched off and texture 0 bound while unit 1 is active, and
  // only then is unit 0 selected again.
  size_t at = 0;
  while (at < calls.size() && !(calls[at].m_name == "glActiveTexture" && calls[at].m_args[0] == GL_TEXTURE1)) ++at;
  // Covers both a missing selection, where `at` equals the size, and a list too short for the
  // three entries indexed below.
  ASSERT_LT(at + 3, calls.size());
  EXPECT_EQ(calls[at + 1].m_name, "glDisable");
  EXPECT_EQ(calls[at + 1].m_args[0], GL_TEXTURE_2D);
  EXPECT_EQ(calls[at + 2].m_name, "glBindTexture");
  EXPECT_EQ(calls[at + 2].m_args, (std::vector<double>{GL_TEXTURE_2D, 0}));
  EXPECT_EQ(calls[at + 3].m_args[0], GL_TEXTURE0);
}

TEST_F(RenderDeviceTest, ALightmapWhileTheLightmapIsOffChangesNothing) {
  Start(Engine::CEngine::kRenderDeviceGLES11);
  Engine::CTexturePtr texture = Texture();
  Device()->EnableLightmap(0);
  // EnableLightmap may itself call GL, so the recorder is cleared after it, here and in the second
  // half, and only SetLightmap is measured.
  m_recorder.ClearCalls();
  Device()->SetLightmap(texture.Get(), 1);
  EXPECT_TRUE(m_recorder.GetCalls().empty());
  Device()->EnableLightmap(1);
  m_recorder.ClearCalls();
  Device()->SetLightmap(texture.Get(), 1);
  EXPECT_EQ(m_recorder.Count("glTexParameteri"), 4);
  EXPECT_EQ(m_recorder.FindLast("glTexEnvi")->m_args, (std::vector<double>{GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
                                                                           GL_MODULATE}));
  // Unit 0 must be active again afterwards, since code that binds a texture without choosing a
  // unit acts on whichever one is active.
  EXPECT_EQ(m_recorder.FindLast("glActiveTexture")->m_args[0], GL_TEXTURE0);
}

TEST_F(RenderDeviceTest, FixedFunctionArraysUseTheRecordLayout) {
  Start(Engine::CEngine::kRenderDeviceGLES11);
  Engine::SRenderVertex vertices[2] = {};
  m_recorder.ClearCalls();
  Device()->SetVertexArrays(Engine::kVertexPosition | Engine::kVertexColour | Engine::kVertexTexCoord1, vertices);
  // Gives the distance in bytes from the start of the vertex block to the pointer last passed to
  // that GL function, or -1 if it was not called, which no real offset can equal.
  const auto offset = [&](const char* name) {
    const SGLCall* call = m_recorder.FindLast(name);
    return call != nullptr ? static_cast<const char*>(call->m_pointers[0]) - reinterpret_cast<char*>(vertices) : -1;
  };
  EXPECT_EQ(offset("glVertexPointer"), 0);
  EXPECT_EQ(offset("glColorPointer"), 36);
  // The second set of texture coordinates starts at byte 60 of the record. It is the only set
  // requested, so glTexCoordPointer is called once, and the client's active texture must end up
  // back at unit 0.
  EXPECT_EQ(offset("glTexCoordPointer"), 60);
  EXPECT_EQ(m_recorder.Count("glDisableClientState", GL_NORMAL_ARRAY), 1);
  EXPECT_EQ(m_recorder.Count("glTexCoordPointer"), 1);
  EXPECT_EQ(m_recorder.FindLast("glClientActiveTexture")->m_args[0], GL_TEXTURE0);
}

TEST_F(RenderDeviceTest, AnUnknownOrientationKeepsAnIdentityProjectionButSetsTheView) {
  Start(Engine::CEngine::kRenderDeviceGLES11);
  Engine::CCamera3D camera;
  // 5 is an orientation the device does not know.
  camera.SetOrientation(5);
  camera.SetPosition(0.0f, 0.0f, 5.0f);
  Device()->SetCamera(&camera);
  EXPECT_EQ(Device()->GetCamera(), &camera);
  const float* projection = Engine::GetMatrixStacks().GetTop(Engine::kStackProjection);
  // Entries 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so i % 5 == 0 picks the ones.
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(projection[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  // Entry 14 is the z translation in GL's column order. The view moves the world opposite to the
  // camera, so a camera at z = 5 gives -5.
  EXPECT_FLOAT_EQ(Engine::GLGetModelViewMatrix()[14], -5.0f);
  EXPECT_FLOAT_EQ(Engine::GLGetCameraPosition()[2], 5.0f);

  Engine::CCamera3D other;
  // While cameras are disabled, SetCamera ignores both another camera and null, and the earlier
  // one stays current.
  Device()->SetCameraEnabled(0);
  Device()->SetCamera(&other);
  Device()->SetCamera(nullptr);
  EXPECT_EQ(Device()->GetCamera(), &camera);
}

TEST_F(RenderDeviceTest, ScreenRectanglesNeedACameraAndCountTheirPasses) {
  Start(Engine::CEngine::kRenderDeviceGLES11);
  const float red[4] = {1, 0, 0, 1};
  // No camera has been set yet, so the rectangle is dropped without a draw call.
  Device()->DrawRect(0, 0, 10, 10, red);
  EXPECT_EQ(m_recorder.Count("glDrawElements"), 0);

  Engine::CCamera2D camera;
  Device()->SetCamera(&camera);
  // The rectangle is drawn once for each pass of the chosen group, so three empty passes are
  // enough to test the counting.
  const std::string text =
      "<Material><Solution name=\"Default\"><PassGroup name=\"UI\"><Pass /><Pass /><Pass /></PassGroup>"
      "</Solution></Material>";
  Engine::CMaterial material(nullptr);
  ASSERT_EQ(material.GetStream()->Allocate(uint32_t(text.size())), 1);
  std::memcpy(material.GetStream()->GetCurrentPointer(), text.data(), text.size());
  ASSERT_EQ(Quietly([&] { EXPECT_EQ(material.LoadFromStream(), 1); }), "");

  Device()->ResetStatistics();
  Device()->DrawTexturedRect(0, 0, 10, 10, nullptr, 0, 0, 1, 1, &material, Engine::HashName("Default"),
                             Engine::HashName("UI"));
  EXPECT_EQ(m_recorder.Count("glDrawElements"), 3);
  // The statistics do not mirror the GL calls one to one: each rectangle pass adds 2 draw calls
  // and 3 faces for a single glDrawElements. Three passes give 6 and 9, and the plain DrawRect
  // below brings them to 8 and 12.
  EXPECT_EQ(Device()->GetDrawCalls(), 6);
  EXPECT_EQ(Device()->GetFaces(), 9);

  // The material has no group named "None", so no pass runs and the counters stay where they are.
  Device()->DrawTexturedRect(0, 0, 10, 10, nullptr, 0, 0, 1, 1, &material, Engine::HashName("Default"),
                             Engine::HashName("None"));
  EXPECT_EQ(Device()->GetDrawCalls(), 6);
  Device()->DrawRect(0, 0, 10, 10, red);
  EXPECT_EQ(Device()->GetDrawCalls(), 8);
  EXPECT_EQ(Device()->GetFaces(), 12);
}

TEST_F(RenderDeviceTest, ClearWithNothingToClearMakesNoCall) {
  Start(Engine::CEngine::kRenderDeviceGLES11);
  m_recorder.ClearCalls();
  Device()->Clear(0, 0);
  EXPECT_TRUE(m_recorder.GetCalls().empty());
  Device()->SetClearColour(0.25f, 0.5f, 0.75f);
  Device()->Clear(1, 1);
  // These fractions are exact in binary, so the floats compare equal to the double literals. The
  // clear alpha is 0.
  EXPECT_EQ(m_recorder.FindLast("glClearColor")->m_args, (std::vector<double>{0.25, 0.5, 0.75, 0}));
  // Colour and depth go into one glClear call with both bits set.
  EXPECT_EQ(m_recorder.FindLast("glClear")->m_args[0], GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Bitmap rows are packed: the upload must not assume GL's 4-byte rows.
TEST_F(RenderDeviceTest, TextureUploadsUnpackPackedRowsAndExistingTexturesAreOnlyBound) {
  Start(Engine::CEngine::kRenderDeviceGLES20);
  // Room for 4-byte rows too: the recorder copies what GL's default would read.
  const unsigned char rgb[48] = {};
  GLuint handle = 0;
  ASSERT_EQ(Device()->CreateTexture(GL_TEXTURE_2D, 1, GL_RGB, 3, 3, 0, GL_RGB, GL_UNSIGNED_BYTE, 24, rgb, &handle), 1);
  ASSERT_NE(handle, 0u);
  const std::vector<SGLCall>& calls = m_recorder.GetCalls();
  // Finds the first call of each kind, since the order is what matters: the alignment has to be
  // set before the image is uploaded. A row of three RGB pixels is 9 bytes, while GL's default
  // alignment of 4 would step 12 and read every row after the first from the wrong place.
  size_t store = 0;
  while (store < calls.size() && calls[store].m_name != "glPixelStorei") ++store;
  size_t image = 0;
  while (image < calls.size() && calls[image].m_name != "glTexImage2D") ++image;
  ASSERT_LT(image, calls.size());
  EXPECT_LT(store, image);
  EXPECT_EQ(calls[store].m_args, (std::vector<double>{GL_UNPACK_ALIGNMENT, 1}));

  m_recorder.ClearCalls();
  const GLuint made = handle;
  // The handle already names a texture, so the same request only binds it and the pixels are not
  // sent again. New pixels under an old handle need DeleteTexture first, which also sets the
  // handle back to 0.
  ASSERT_EQ(Device()->CreateTexture(GL_TEXTURE_2D, 1, GL_RGB, 3, 3, 0, GL_RGB, GL_UNSIGNED_BYTE, 24, rgb, &handle), 1);
  EXPECT_EQ(handle, made);
  EXPECT_EQ(m_recorder.Count("glTexImage2D"), 0);
  EXPECT_EQ(m_recorder.Count("glBindTexture"), 1);
  Device()->DeleteTexture(&handle);
  EXPECT_EQ(handle, 0u);
}

}  // namespace
