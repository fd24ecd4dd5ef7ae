/*
 * Runs shader files, held as text in memory, through CShader and checks what comes out. Load
 * copies a text into the stream of a fresh shader and calls LoadFromStream, which parses it, sets
 * global parameters and asks the render device to compile the source. The device is a recording
 * fake, so a test can compare the shader's own state, the recorded calls and the engine log. SetUp
 * has to install the hooks that supply this device before the engine starts, and TearDown undoes
 * this in reverse order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "VoEngine/support/CDeviceOnlyRenderHooks.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceFactory.h"
#include "VoEngine/src/material/VoShader.h"

namespace {

using Engine::CShader;
using Engine::CShaderParameter;

// Stands in for the programmable device: hands out shader names and records
// what the shader asks of it.
class CShaderDevice : public Engine::CRenderSystem {
 public:
  // hasSource keeps a null source apart from an empty one, since both are stored as an empty
  // string in source.
  struct SCompile {
    GLenum type;
    bool hasSource;
    std::string source;
  };

  // Setting this to 0 before a load makes the compile fail and leaves the caller's handle as it
  // was.
  int compileResult = 1;
  // Starts above 0 because 0 means no shader. The first build of a test gets 7, and a rebuild
  // after an unload gets 8.
  GLuint nextHandle = 7;
  std::vector<SCompile> compiles;
  std::vector<GLuint> deleted;
  std::vector<std::string> globals;  // "setter name: values"

  // A new name is given only when the compile succeeds and the caller's handle is still 0; a
  // handle that is already set is kept.
  int CompileShader(GLenum type, const char* source, GLuint* handle) override {
    compiles.push_back({type, source != nullptr, source != nullptr ? source : ""});
    if (compileResult && *handle == 0) *handle = nextHandle++;
    return compileResult;
  }
  void DeleteShader(GLuint* handle) override {
    // The name has to be recorded before the handle is cleared, or the list would hold only zeros.
    deleted.push_back(*handle);
    *handle = 0;
  }
  // Multiplying by 1.0f turns the integers into floats, which the braced float list needs, as it
  // accepts no narrowing from int. An integer 4 is therefore recorded as "4.00".
  void SetGlobalParameter(const char* name, int x, int y) override { Global("2i", name, {1.0f * x, 1.0f * y}); }
  void SetGlobalParameter(const char* name, float x) override { Global("1f", name, {x}); }
  void SetGlobalParameter(const char* name, float x, float y, float z, float w) override {
    Global("4f", name, {x, y, z, w});
  }
  void SetGlobalMatrix2(const char* name, const float* v) override { Global("m2", name, {v[0], v[1], v[2], v[3]}); }
  // Records only the first and last of the 16 elements, enough to tell a given number from one
  // filled in with 0.
  void SetGlobalMatrix4(const char* name, const float* v) override { Global("m4", name, {v[0], v[15]}); }

 private:
  // Each number keeps the first four characters of its six-decimal text: 0.5 becomes "0.50" and -1
  // becomes "-1.0". Values that differ only further along look the same here, so tests should use
  // short numbers.
  void Global(const char* setter, const char* name, std::vector<float> values) {
    std::string text = std::string(setter) + " " + name + ":";
    for (float v : values) text += " " + std::to_string(v).substr(0, 4);
    globals.push_back(text);
  }
};

// The device is a member of the hooks, so the engine only borrows it. That is why destroying it
// does nothing, and why its records can still be read after a shader is gone.
class CDeviceHooks : public CDeviceOnlyRenderHooks {
 public:
  CShaderDevice device;
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return &device; }
  void DestroyRenderDevice(Engine::CRenderSystem*) override {}
};

class ShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::CEngine* engine = Engine::GetEngine();
    // The hooks must be in place before Init, which is when the engine gets its render system. The
    // assertion below stops the test if another device, or none, was picked up.
    engine->SetRenderHooks(&m_hooks);
    engine->Init(-1, 1, 1, 0, 16);
    ASSERT_EQ(engine->GetRenderSystem(), &m_hooks.device);
  }
  void TearDown() override {
    // Shaders of the test go before the device does.
    m_shader.reset();
    Engine::GetEngine()->Shutdown();
    // The hooks die with the fixture while the engine lives on into the next test, so the engine
    // must not keep a pointer to them.
    Engine::GetEngine()->SetRenderHooks(nullptr);
  }

  CShaderDevice& Device() { return m_hooks.device; }

  // A fresh shader holding the text as its file's bytes, loaded; the result
  // of the load.
  int Load(const std::string& text) {
    // A second Load in one test destroys the previous shader here, before the new text is parsed.
    // The device and its records carry on, so compile counts add up over loads.
    m_shader = std::make_unique<CShader>(nullptr);
    Engine::CStream* stream = m_shader->GetStream();
    // The -1 keeps a failed allocation apart from the 0 and 1 that LoadFromStream returns.
    if (!stream->Allocate(static_cast<uint32_t>(text.size()))) return -1;
    std::memcpy(stream->GetCurrentPointer(), text.data(), text.size());
    return m_shader->LoadFromStream();
  }

  // Saves to a temporary file and reads it back. The file position after Save serves as the
  // length, so Save must leave the position at the end of what it wrote. The rewind is also
  // required by the C library between writing and reading the same file.
  std::string Saved() {
    FILE* file = std::tmpfile();
    EXPECT_EQ(m_shader->Save(file), 1);
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
    return text;
  }

  const CShaderParameter& Parameters() { return m_shader->GetParameters(); }

  CDeviceHooks m_hooks;
  std::unique_ptr<CShader> m_shader;
};

// Exactly what the writer produces, every kind and both scopes.
const char kSavedShader[] =
    "<Shader type=\"fragment\">\n"
    "<Parameters>\n"
    "\t<Uniform1i name=\"u_texture\" scope=\"local\" value=\"0\" />\n"
    "\t<Uniform1i name=\"u_texture\" scope=\"local\" value=\"1\" />\n"
    "\t<Uniform4i name=\"u_mask\" scope=\"local\" value=\"1 -2 3 2147483647\" />\n"
    "\t<Uniform3f name=\"u_tint\" scope=\"local\" value=\"1.000000 2.000000 0.000000\" />\n"
    "\t<UniformMatrix3x3 name=\"u_uv\" scope=\"local\" value=\"1.000000 0.000000 0.000000 0.000000 1.000000 "
    "0.000000 0.500000 0.250000 1.000000\" />\n"
    "\t<Attrib2f name=\"a_offset\" scope=\"local\" value=\"0.125000 -3.500000\" />\n"
    "\t<Uniform2i name=\"g_count\" scope=\"global\" value=\"4 5\" />\n"
    "\t<Uniform1f name=\"g_time\" scope=\"global\" value=\"0.500000\" />\n"
    "\t<UniformMatrix2x2 name=\"g_rot\" scope=\"global\" value=\"0.000000 1.000000 -1.000000 0.000000\" />\n"
    "</Parameters>\n"
    "<Source>\n"
    "<![CDATA[\n"
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "void main() { gl_FragColor = vec4(1.0); }\n"
    "]]>\n"
    "</Source>\n"
    "</Shader>";

// Compares the whole text, so spacing, number format, entry order and the absence of a final line
// break are all part of what the writer must keep.
TEST_F(ShaderTest, AShaderFileLoadsItsParametersAndSavesBackToTheSameText) {
  ASSERT_EQ(Load(kSavedShader), 1);
  EXPECT_EQ(m_shader->IsBuilt(), 1);
  EXPECT_EQ(m_shader->GetHandle(), 7u);
  EXPECT_EQ(m_shader->GetShaderType(), static_cast<GLenum>(GL_FRAGMENT_SHADER));
  EXPECT_EQ(m_shader->GetType(), static_cast<uint32_t>(Engine::kResourceShader));

  // The device compiled the source without the CDATA framing's first line break.
  ASSERT_EQ(Device().compiles.size(), 1u);
  EXPECT_EQ(Device().compiles[0].type, static_cast<GLenum>(GL_FRAGMENT_SHADER));
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(Device().compiles[0].source.rfind("precision mediump float;\n", 0), 0u);

  // Same names make separate entries; values land in their slots.
  const auto& samplers = Parameters().GetLocal(Engine::kUniform1i);
  ASSERT_EQ(samplers.size(), 2u);
  EXPECT_EQ(samplers[1].m_Ints[0], 1);
  EXPECT_EQ(samplers[1].m_uNameHash, Engine::HashName("u_texture"));
  // The largest 32-bit integer would turn into 2147483648 if it passed through a float on the way,
  // so this shows that integer kinds keep their exact value.
  EXPECT_EQ(Parameters().GetLocal(Engine::kUniform4i)[0].m_Ints[3], 2147483647);
  EXPECT_FLOAT_EQ(Parameters().GetLocal(Engine::kUniformMatrix3x3)[0].m_Floats[7], 0.25f);
  EXPECT_FLOAT_EQ(Parameters().GetLocal(Engine::kAttrib2f)[0].m_Floats[1], -3.5f);
  EXPECT_EQ(Parameters().GetGlobal(Engine::kUniform2i).size(), 1u);

  EXPECT_EQ(Saved(), kSavedShader);

  // And once more through a second load of the saved text.
  const std::string again = Saved();
  ASSERT_EQ(Load(again), 1);
  EXPECT_EQ(Saved(), kSavedShader);
}

TEST_F(ShaderTest, GlobalEntriesSetTheDevicesGlobalValuesAsTheyLoad) {
  ASSERT_EQ(Load(kSavedShader), 1);
  // The order is that of the file, and the local entries of the same file must not show up.
  const std::vector<std::string> expected = {"2i g_count: 4.00 5.00", "1f g_time: 0.50",
                                             "m2 g_rot: 0.00 1.00 -1.0 0.00"};
  EXPECT_EQ(Device().globals, expected);
}

// A skipped entry does not fail the load: the result is 1 and only the entries a, g and h are
// kept. The unknown Comment element between the parameters and the source is passed over in the
// same way.
TEST_F(ShaderTest, EntriesOutsideTheKnownKindsAndScopesAreSkipped) {
  ASSERT_EQ(Load("<Shader type=\"VERTEX\"><Parameters>"
                 "<uniform1F name=\"a\" scope=\"LOCAL\" value=\"2\" />"      // case does not matter
                 "<Uniform1f scope=\"Local\" value=\"2\" />"                 // no name
                 "<Uniform1f name=\"b\" value=\"2\" />"                      // no scope
                 "<Uniform1f name=\"c\" scope=\"Local\" />"                  // no value
                 "<Uniform1f name=\"d\" scope=\"Shared\" value=\"2\" />"     // unknown scope
                 "<Uniform5f name=\"e\" scope=\"Local\" value=\"2\" />"      // unknown kind
                 "<Attrib2f name=\"f\" scope=\"Global\" value=\"1 2\" />"    // attributes are never global
                 "<Attrib2f name=\"g\" scope=\"Local\" value=\"1 2\" />"
                 "<UniformMatrix4x4 name=\"h\" scope=\"global\" value=\"1\" />"
                 "</Parameters><Comment/><Source>void main() {}</Source></Shader>"),
            1);
  EXPECT_EQ(m_shader->GetShaderType(), static_cast<GLenum>(GL_VERTEX_SHADER));
  ASSERT_EQ(Parameters().GetLocal(Engine::kUniform1f).size(), 1u);
  EXPECT_EQ(Parameters().GetLocal(Engine::kUniform1f)[0].m_strName, "a");
  ASSERT_EQ(Parameters().GetLocal(Engine::kAttrib2f).size(), 1u);
  EXPECT_EQ(Parameters().GetLocal(Engine::kAttrib2f)[0].m_strName, "g");
  EXPECT_TRUE(Parameters().GetGlobal(Engine::kAttrib2f).empty());
  ASSERT_EQ(Parameters().GetGlobal(Engine::kUniformMatrix4x4).size(), 1u);
  // The value "1" fills the first of the 16 elements and the rest become 0, hence 1.00 and 0.00
  // for the first and the last.
  EXPECT_EQ(Device().globals, std::vector<std::string>{"m4 h: 1.00 0.00"});
  EXPECT_EQ(m_shader->GetSource(), std::string("void main() {}"));
}

// loads is both the expected result of the load and the choice of which half of the test runs.
// Only as many expected numbers are compared as the kind has.
struct SValueCase {
  const char* element;
  const char* value;
  int loads;
  float expected[4];
};

// Google Test finds this by argument type, so it must stay in the namespace of the struct. It
// makes a failing case print its element and value instead of raw bytes.
void PrintTo(const SValueCase& c, std::ostream* out) { *out << c.element << " \"" << c.value << "\""; }

class ShaderValueTest : public ShaderTest, public ::testing::WithParamInterface<SValueCase> {};

TEST_P(ShaderValueTest, ValuesReadUpToTheirCountAndRejectWhatIsNoNumber) {
  const SValueCase& c = GetParam();
  const std::string text = std::string("<Shader type=\"vertex\"><Parameters><") + c.element +
                           " name=\"v\" scope=\"Local\" value=\"" + c.value + "\" /></Parameters></Shader>";
  ASSERT_EQ(Load(text), c.loads);
  // One bad number fails the whole shader, not just its entry. No entry is left behind and the
  // device is not asked to compile, so the values must be read before the build starts.
  if (!c.loads) {
    EXPECT_EQ(std::string(Engine::GetLogText())
                  .find("CShaderParameter::LoadFromStream Error: Invalid parameter value. VoShaderParameter.cpp"),
              0u)
        << Engine::GetLogText();
    EXPECT_EQ(m_shader->IsBuilt(), 0);
    EXPECT_TRUE(Parameters().IsEmpty());
    EXPECT_TRUE(Device().compiles.empty());
    return;
  }
  const int kind = CShaderParameter::FindKind(c.element);
  const CShaderParameter::SKind* info = CShaderParameter::GetKind(kind);
  ASSERT_EQ(Parameters().GetLocal(kind).size(), 1u);
  const CShaderParameter::SEntry& entry = Parameters().GetLocal(kind)[0];
  for (int i = 0; i < info->m_nCount; ++i) {
    // Integer kinds are converted so that one float table serves both; the numbers used are small
    // enough to convert exactly.
    EXPECT_FLOAT_EQ(info->m_bInteger ? static_cast<float>(entry.m_Ints[i]) : entry.m_Floats[i], c.expected[i])
        << i;
  }
}

// The rejected values cover different reasons: "1 x" fails although its first number is good,
// "2.5" is no integer, 99999999999 is beyond 2147483647, and "nan" is refused even though C's own
// float parsing accepts it.
INSTANTIATE_TEST_SUITE_P(
    Values, ShaderValueTest,
    ::testing::Values(SValueCase{"Uniform3f", "1 2", 1, {1.0f, 2.0f, 0.0f}},  // missing numbers are 0
                      SValueCase{"Uniform2i", "5 -7 9", 1, {5, -7}},           // extra ones are ignored
                      SValueCase{"Uniform1f", "", 1, {0.0f}},
                      SValueCase{"Uniform4f", " 0.5  1e2 ", 1, {0.5f, 100.0f, 0.0f, 0.0f}},
                      SValueCase{"Uniform2f", "1 x", 0, {}}, SValueCase{"Uniform1f", "1.5x", 0, {}},
                      SValueCase{"Uniform1i", "2.5", 0, {}}, SValueCase{"Uniform1i", "99999999999", 0, {}},
                      SValueCase{"Uniform1f", "nan", 0, {}}));

// message is only the part after the prefix that the test puts in front of it.
struct SFailureCase {
  const char* text;
  int compileResult;
  const char* message;
};

void PrintTo(const SFailureCase& c, std::ostream* out) { *out << c.text; }

class ShaderFailureTest : public ShaderTest, public ::testing::WithParamInterface<SFailureCase> {};

TEST_P(ShaderFailureTest, BrokenFilesFailWithTheirMessageAndBuildNothing) {
  const SFailureCase& c = GetParam();
  // Must be set before Load, because the compile happens during the load.
  Device().compileResult = c.compileResult;
  ASSERT_EQ(Load(c.text), 0);
  EXPECT_EQ(m_shader->IsBuilt(), 0);
  EXPECT_EQ(m_shader->GetHandle(), 0u);
  EXPECT_EQ(std::string(Engine::GetLogText()).find(std::string("CShader::LoadFromStream Error: ") + c.message), 0u)
      << Engine::GetLogText();
  // The bytes stay for a later rebuild.
  EXPECT_EQ(m_shader->IsValid(), 1);
}

// The lower-case shader element shows that the root name is matched by case, unlike the shader
// type and the parameter names. Only the last case lets the device fail; the others must be
// stopped by the parser.
INSTANTIATE_TEST_SUITE_P(
    Failures, ShaderFailureTest,
    ::testing::Values(SFailureCase{"<Shader type=\"vertex\">", 1, "Shader file format."},
                      SFailureCase{"<Program type=\"vertex\"/>", 1, "It is not shader program."},
                      SFailureCase{"<shader type=\"vertex\"/>", 1, "It is not shader program."},
                      SFailureCase{"<Shader/>", 1, "Invalid shader type."},
                      SFailureCase{"<Shader type=\"geometry\"/>", 1, "Invalid shader type."},
                      SFailureCase{"<Shader type=\"vertex\"><Source>x</Source></Shader>", 0, "Build shader fail."}));

TEST_F(ShaderTest, UnloadDeletesTheDeviceShaderAndKeepsTheBytesForARebuild) {
  ASSERT_EQ(Load(kSavedShader), 1);
  m_shader->Unload();
  EXPECT_EQ(Device().deleted, std::vector<GLuint>{7});
  EXPECT_EQ(m_shader->GetHandle(), 0u);
  EXPECT_EQ(m_shader->IsBuilt(), 0);
  EXPECT_EQ(m_shader->GetShaderType(), 0u);
  EXPECT_EQ(m_shader->GetSource(), nullptr);
  EXPECT_TRUE(Parameters().IsEmpty());
  EXPECT_EQ(m_shader->IsValid(), 1);

  // The stream is not filled again, so this load has to start from the beginning of the kept bytes
  // by itself. It builds a new device shader, hence the next name, 8.
  ASSERT_EQ(m_shader->LoadFromStream(), 1);
  EXPECT_EQ(m_shader->GetHandle(), 8u);
  EXPECT_EQ(Saved(), kSavedShader);
}

TEST_F(ShaderTest, SourceIsNoneWithoutAnElementAndEmptyForAnEmptyOne) {
  ASSERT_EQ(Load("<Shader type=\"vertex\"><Source>a</Source><Source/></Shader>"), 1);
  EXPECT_STREQ(m_shader->GetSource(), "");  // the later element wins
  ASSERT_EQ(Load("<Shader type=\"vertex\"></Shader>"), 1);
  EXPECT_EQ(m_shader->GetSource(), nullptr);
  // One compile from each of the two loads. A shader without a Source element still reaches the
  // device, with a null source.
  ASSERT_EQ(Device().compiles.size(), 2u);
  EXPECT_TRUE(Device().compiles[0].hasSource);
  EXPECT_FALSE(Device().compiles[1].hasSource);
}

// Nothing is allocated here, so the stream has no bytes. Both the load and the save must then
// return 0 without reaching the device.
TEST_F(ShaderTest, AnEmptyStreamLoadsNothing) {
  m_shader = std::make_unique<CShader>(nullptr);
  EXPECT_EQ(m_shader->LoadFromStream(), 0);
  EXPECT_EQ(m_shader->IsValid(), 0);
  EXPECT_TRUE(Device().compiles.empty());
  EXPECT_EQ(m_shader->Save(nullptr), 0);
}

TEST_F(ShaderTest, TheFactoryMakesShaders) {
  // The caller owns the returned resource and gives it back through the factory.
  Engine::CResource* resource = Engine::CResourceFactory::CreateResource(Engine::kResourceShader, nullptr);
  EXPECT_TRUE(Engine::IsKindOf(resource, &CShader::s_ClassInfo));
  Engine::CResourceFactory::DestroyResource(resource);
}

// Uses no fixture and so sets no hooks, which leaves the engine without a render system. This
// relies on TearDown of the tests above having cleared theirs.
TEST(ShaderNoDeviceTest, WithoutARenderDeviceNothingIsBuilt) {
  Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
  ASSERT_EQ(Engine::GetEngine()->GetRenderSystem(), nullptr);
  CShader shader(nullptr);
  const char text[] = "<Shader type=\"vertex\"><Source>x</Source></Shader>";
  // The size leaves out the terminating zero, so the stream holds the text alone, as a file would.
  ASSERT_EQ(shader.GetStream()->Allocate(sizeof(text) - 1), 1);
  std::memcpy(shader.GetStream()->GetCurrentPointer(), text, sizeof(text) - 1);
  EXPECT_EQ(shader.LoadFromStream(), 0);
  EXPECT_EQ(shader.IsBuilt(), 0);
}

}  // namespace
