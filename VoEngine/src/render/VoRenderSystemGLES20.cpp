/*
 * Draws materials through linked shader programs while the GL call layer only stores
 * fixed-function state. ApplyPass binds the pass's textures, finds or links the program for its
 * shader pair, makes it current and sends the fog, texture-matrix and material uniforms.
 * SetVertexArrays then sends matrices, camera and light 0, and points the vertex attributes at the
 * vertices. Both look locations up under m_uCurrentProgram in maps that Locate fills at link time,
 * so a program must be located and selected before uniforms or arrays reach it. Compiles may be
 * put off until a link, because the program binary cache can supply the whole program.
 */
#include "VoEngine/src/render/VoRenderSystemGLES20.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/gl/VoMatrixStacks.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/material/VoShader.h"
#include "VoEngine/src/material/VoShaderParameter.h"
#include "VoEngine/src/render/VoProgramBinaryCache.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CRenderSystemGLES20, CRenderSystemGLES10)

namespace {

// Init stores this as m_nMaxTextureUnits, so it bounds the texture loop in ApplyPass whatever
// count the driver reports.
constexpr int kShaderTextureUnits = 4;

// Ties a shader input to a member of SRenderVertex. The name is what GL is asked for, the hash is
// the key in the location maps, and the flag tells whether the caller's vertices carry the member.
// The component count is in floats, since SetVertexArrays sends each attribute as GL_FLOAT.
struct SAttribute {
  const char* m_szName;
  uint32_t m_uHash;
  uint32_t m_uFlag;
  GLint m_nComponents;
  size_t m_uOffset;
};

// In the order a location is matched when two share one.
constexpr SAttribute kAttributes[] = {
    {"_position", HashName("_position"), kVertexPosition, 3, offsetof(SRenderVertex, m_Position)},
    {"_normal", HashName("_normal"), kVertexNormal, 3, offsetof(SRenderVertex, m_Normal)},
    {"_binormal", HashName("_binormal"), kVertexBinormal, 3, offsetof(SRenderVertex, m_Binormal)},
    {"_color", HashName("_color"), kVertexColour, 4, offsetof(SRenderVertex, m_Colour)},
    {"_texcoord0", HashName("_texcoord0"), kVertexTexCoord0, 2, offsetof(SRenderVertex, m_TexCoord0)},
    {"_texcoord1", HashName("_texcoord1"), kVertexTexCoord1, 2, offsetof(SRenderVertex, m_TexCoord1)},
};

// Locate asks GL for exactly these names. A built-in uniform missing from this list has no stored
// location, so its lookup gives -1 and its value is not sent, even if a hash constant for it
// exists below.
const char* const kBuiltinUniforms[] = {
    "_modelWorldMatrix", "_modelViewMatrix", "_modelViewInverseTransposeMatrix", "_modelViewProjectionMatrix",
    "_cameraPosition",   "_textureMatrix0",  "_textureMatrix1",                  "_fogMode",
    "_fogStart",         "_fogEnd",          "_fogInvDistance",                  "_fogDensity",
    "_fogColor",         "_fogMin",          "_fogMax",                          "_lightPosition",
    "_lightAmbient",     "_lightDiffuse",    "_lightSpecular",                   "_lightAttenuation",
};

// Hashes of the names above, computed at compile time so that a uniform lookup while drawing
// hashes no strings. Each spelling must match its entry in kBuiltinUniforms, or the lookup misses.
constexpr uint32_t kModelWorldMatrix = HashName("_modelWorldMatrix");
constexpr uint32_t kModelViewMatrix = HashName("_modelViewMatrix");
constexpr uint32_t kNormalMatrix = HashName("_modelViewInverseTransposeMatrix");
constexpr uint32_t kModelViewProjectionMatrix = HashName("_modelViewProjectionMatrix");
constexpr uint32_t kCameraPosition = HashName("_cameraPosition");
constexpr uint32_t kTextureMatrix[2] = {HashName("_textureMatrix0"), HashName("_textureMatrix1")};
constexpr uint32_t kFogMode = HashName("_fogMode");
constexpr uint32_t kFogStart = HashName("_fogStart");
constexpr uint32_t kFogEnd = HashName("_fogEnd");
constexpr uint32_t kFogInvDistance = HashName("_fogInvDistance");
constexpr uint32_t kFogDensity = HashName("_fogDensity");
constexpr uint32_t kFogColor = HashName("_fogColor");
constexpr uint32_t kFogMin = HashName("_fogMin");
constexpr uint32_t kFogMax = HashName("_fogMax");
constexpr uint32_t kLightPosition = HashName("_lightPosition");
constexpr uint32_t kLightAmbient = HashName("_lightAmbient");
constexpr uint32_t kLightDiffuse = HashName("_lightDiffuse");
constexpr uint32_t kLightSpecular = HashName("_lightSpecular");
constexpr uint32_t kLightAttenuation = HashName("_lightAttenuation");

// The same whether read by rows or by columns, so it needs no care about matrix layout.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Looks up with find rather than operator[], so asking about an unknown program or name adds no
// empty entry. The -1 for a miss is also what GL returns for an inactive name, so callers need one
// test, location >= 0, for both cases.
GLint FindLocation(const std::map<GLuint, std::map<uint32_t, GLint>>& maps, GLuint program, uint32_t hash) {
  auto locations = maps.find(program);
  if (locations == maps.end()) return -1;
  auto found = locations->second.find(hash);
  return found != locations->second.end() ? found->second : -1;
}

// Reads an info log of `length` bytes and logs it under `title`. The log is
// data: a '%' in a GL message must not reach the format.
template <typename ReadLog>
void LogInfo(const char* title, GLint length, ReadLog readLog) {
  LogMessage("%s", title);
  if (length <= 0) return;
  char* text = static_cast<char*>(EngineMalloc(size_t(length)));
  // The title is already logged by now, so running out of memory loses only the detail.
  if (text == nullptr) return;
  // Leaves an empty string if readLog writes nothing, and the terminator set after the read bounds
  // the text if it fills the buffer. With a length of 1 both writes hit the same byte.
  text[0] = '\0';
  readLog(length, text);
  text[length - 1] = '\0';
  LogMessage("%s", text);
  EngineFree(text);
}

// 1 when the shader's or program's status (`statusName`) says it passed;
// else its info log is logged under `title` and 0 returned.
int PassedOrLogged(GLuint object, GLenum statusName, void (*getInteger)(GLuint, GLenum, GLint*),
                   void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), const char* title) {
  // Starts as a failure, so a query that writes nothing, as GL does for an invalid name, is not
  // taken for success.
  GLint status = GL_FALSE;
  getInteger(object, statusName, &status);
  if (status != GL_FALSE) return 1;
  GLint length = 0;
  getInteger(object, GL_INFO_LOG_LENGTH, &length);
  LogInfo(title, length, [object, getLog](GLint size, char* text) { getLog(object, size, nullptr, text); });
  return 0;
}

}  // namespace

CRenderSystemGLES20::CRenderSystemGLES20() = default;

// DeleteProgram leaves m_Programs alone, so the loop stays valid, and it zeroes the handle it is
// given, so it gets a copy. After Shutdown or Reload the map is empty and nothing is deleted here.
CRenderSystemGLES20::~CRenderSystemGLES20() {
  for (auto& entry : m_Programs) {
    GLuint program = entry.second;
    DeleteProgram(&program);
  }
}

int CRenderSystemGLES20::GetType() const { return kTypeGLES20; }

// Sets up the GL layer for programmable mode and reads the driver's limits. Most limits are only
// logged; the attribute count is the one kept, for SetVertexArrays. The variables start at 0 so
// that a query that writes nothing leaves a defined value.
int CRenderSystemGLES20::Init() {
  GLConnectMatrixStacks(true);
  GLInitState(1);
  m_nMaxTextureUnits = kShaderTextureUnits;
  GLint textureUnits = 0;
  GLint vertexUniforms = 0;
  GLint fragmentUniforms = 0;
  GLint varyings = 0;
  GLint attributes = 0;
  GLGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &textureUnits);
  GLGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
  GLGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vertexUniforms);
  GLGetIntegerv(GL_MAX_FRAGMENT_UNIFORM_VECTORS, &fragmentUniforms);
  GLGetIntegerv(GL_MAX_VARYING_VECTORS, &varyings);
  // Bounded by kGLCacheSize as well as by the driver, and never negative. A driver reporting 16
  // gives the smaller of 16 and kGLCacheSize; a result of 0 makes SetVertexArrays touch no
  // attribute.
  m_nMaxVertexAttribs = std::max(0, std::min<int>(attributes, kGLCacheSize));
  LogGLStrings(true);
  LogMessage("GL Shader Max Texture Units: %d\n", int(textureUnits));
  LogMessage("GL Shader Max Vertex Attribs: %d\n", int(attributes));
  LogMessage("GL Shader Max Vertex Uniform Vectors: %d\n", int(vertexUniforms));
  LogMessage("GL Shader Max Fragment Uniform Vectors: %d\n", int(fragmentUniforms));
  LogMessage("GL Shader Max Varying Vectors: %d\n", int(varyings));
  LogMessage("GL Max Texture Units: %d\n", m_nMaxTextureUnits);
  LogMessage("GL Max FBO Attachments: %d\n", m_nMaxFBOAttachments);
  LogMessage("GL Max FBO Draw Buffers: %d\n", m_nMaxFBODrawBuffers);
  LogMessage("\n");
  return 1;
}

// Drops everything keyed by a GL name, since a new context may hand out the same numbers for other
// objects. A stale waiting compile or location would then be applied to the wrong shader or
// program. Global parameter values go too, so callers have to set them again.
void CRenderSystemGLES20::Forget() {
  m_uCurrentProgram = 0;
  m_WaitingCompiles.clear();
  m_Programs.clear();
  m_OwnPrograms.clear();
  ForgetAllTextureParameters();
  m_AttribLocations.clear();
  m_UniformLocations.clear();
  for (auto& values : m_GlobalInts) values.clear();
  for (auto& values : m_GlobalFloats) values.clear();
  for (auto& values : m_GlobalMatrices) values.clear();
}

void CRenderSystemGLES20::Shutdown() {
  Forget();
  CRenderSystemGLES10::Shutdown();
}

void CRenderSystemGLES20::Reload() {
  Forget();
  CProgramBinaryCache::Shared().ForgetDriver();
  // The GL objects are new: nothing the GL layer kept holds.
  GLInvalidateStateCache();
}

// Recording the name lets UseProgram accept it later without asking GL. A failed creation returns
// 0 and is not recorded.
GLuint CRenderSystemGLES20::CreateProgram() {
  const GLuint program = GLCreateProgram();
  if (program != 0) m_OwnPrograms.insert(program);
  return program;
}

// The name leaves m_OwnPrograms before GL is asked about it, so a later UseProgram of that name
// checks with GL instead of trusting the set. The handle is zeroed only when a program was really
// deleted.
void CRenderSystemGLES20::DeleteProgram(GLuint* handle) {
  if (handle == nullptr || *handle == 0) return;
  m_OwnPrograms.erase(*handle);
  if (!GLIsProgram(*handle)) return;
  GLDeleteProgram(*handle);
  *handle = 0;
}

// The waiting compile is dropped even when GL no longer knows the name. GL can reuse names, and a
// leftover entry would make CompileIfWaiting compile a different shader again and, on failure,
// forget the wrong source.
void CRenderSystemGLES20::DeleteShader(GLuint* handle) {
  if (handle != nullptr) m_WaitingCompiles.erase(*handle);
  if (handle == nullptr || *handle == 0 || !GLIsShader(*handle)) return;
  GLDeleteShader(*handle);
  *handle = 0;
}

// Returns 1 with a shader in `handle`, or 0 with nothing usable. A handle that already names a
// shader is kept as it is and `source` is not looked at, so new source needs DeleteShader first. A
// return of 1 may mean the compile was only put off; an error then shows up at the link.
int CRenderSystemGLES20::CompileShader(GLenum shaderType, const char* source, GLuint* handle) {
  if (source == nullptr || handle == nullptr) return 0;
  if (*handle != 0 && GLIsShader(*handle)) return 1;
  *handle = GLCreateShader(shaderType);
  const GLchar* sources[1] = {source};
  // The null length array means the source ends at its terminator. GL copies the text during the
  // call, so the local array need not outlive it.
  GLShaderSource(*handle, 1, sources, nullptr);
  CProgramBinaryCache& cache = CProgramBinaryCache::Shared();
  if (*handle != 0 && cache.KnowsShader(shaderType, source)) {
    // It compiled before with this driver; its program is likely kept whole.
    m_WaitingCompiles[*handle] = {shaderType, source};
    return 1;
  }
  // Only a source that compiled is recorded in the cache, which is what allows its next compile to
  // be put off. A failed shader is deleted and the handle zeroed, so IsUsable later rejects it.
  if (Compile(*handle)) {
    cache.KeepShader(shaderType, source);
    return 1;
  }
  GLDeleteShader(*handle);
  *handle = 0;
  return 0;
}

// The eight overloads store into separate maps by type and component count, at index count minus
// one, with unused components zero. ApplyParameters searches only the map of the parameter's own
// kind, so setting an int does not feed a float uniform of the same name. Setting a name again
// replaces its value.
void CRenderSystemGLES20::SetGlobalParameter(const char* name, int x) {
  if (name != nullptr) m_GlobalInts[0][HashName(name)] = {x, 0, 0, 0};
}
void CRenderSystemGLES20::SetGlobalParameter(const char* name, int x, int y) {
  if (name != nullptr) m_GlobalInts[1][HashName(name)] = {x, y, 0, 0};
}
void CRenderSystemGLES20::SetGlobalParameter(const char* name, int x, int y, int z) {
  if (name != nullptr) m_GlobalInts[2][HashName(name)] = {x, y, z, 0};
}
void CRenderSystemGLES20::SetGlobalParameter(const char* name, int x, int y, int z, int w) {
  if (name != nullptr) m_GlobalInts[3][HashName(name)] = {x, y, z, w};
}
void CRenderSystemGLES20::SetGlobalParameter(const char* name, float x) {
  if (name != nullptr) m_GlobalFloats[0][HashName(name)] = {x, 0.0f, 0.0f, 0.0f};
}
void CRenderSystemGLES20::SetGlobalParameter(const char* name, float x, float y) {
  if (name != nullptr) m_GlobalFloats[1][HashName(name)] = {x, y, 0.0f, 0.0f};
}
void CRenderSystemGLES20::SetGlobalParameter(const char* name, float x, float y, float z) {
  if (name != nullptr) m_GlobalFloats[2][HashName(name)] = {x, y, z, 0.0f};
}
void CRenderSystemGLES20::SetGlobalParameter(const char* name, float x, float y, float z, float w) {
  if (name != nullptr) m_GlobalFloats[3][HashName(name)] = {x, y, z, w};
}

// `values` must hold 4 floats here, 9 for SetGlobalMatrix3 and 16 for SetGlobalMatrix4. They are
// copied tightly packed to the front of a 16-float array, the layout the matching glUniformMatrix
// call reads, so the caller's array may go away afterwards.
void CRenderSystemGLES20::SetGlobalMatrix2(const char* name, const float* values) {
  if (name == nullptr || values == nullptr) return;
  std::array<float, 16> matrix = {};
  std::copy(values, values + 4, matrix.begin());
  m_GlobalMatrices[0][HashName(name)] = matrix;
}
void CRenderSystemGLES20::SetGlobalMatrix3(const char* name, const float* values) {
  if (name == nullptr || values == nullptr) return;
  std::array<float, 16> matrix = {};
  std::copy(values, values + 9, matrix.begin());
  m_GlobalMatrices[1][HashName(name)] = matrix;
}
void CRenderSystemGLES20::SetGlobalMatrix4(const char* name, const float* values) {
  if (name == nullptr || values == nullptr) return;
  std::array<float, 16> matrix = {};
  std::copy(values, values + 16, matrix.begin());
  m_GlobalMatrices[2][HashName(name)] = matrix;
}

// Declaring this overload hides the base class's IsUsable for textures, which is why the texture
// checks in this class name CRenderSystemGLES10 explicitly.
bool CRenderSystemGLES20::IsUsable(const CShader* shader, const int* count) {
  // A shader whose compile failed has no GL name and can draw nothing.
  return shader != nullptr && count != nullptr && shader->IsValid() != 0 && shader->GetHandle() != 0;
}

// Makes `pass` current and sends all of its state. Returns 1 when the pass was applied or when
// passes are disabled, in which case nothing is touched, and 0 for a null pass or unusable
// shaders. On unusable shaders the pass states and textures have already changed, but the previous
// program stays selected.
int CRenderSystemGLES20::ApplyPass(CMatPass* pass) {
  if (pass == nullptr) return 0;
  if (m_bPassEnabled == 0) return 1;
  // Must be set before ApplyBuiltinUniforms runs, which reads the texture matrices from it.
  m_pCurrentPass = pass;
  ApplyPassStates(pass);

  for (int i = 0; i < m_nMaxTextureUnits; ++i) {
    // The device's unit count may exceed what a pass can hold, so GetTextureUnit is asked only
    // within the pass's range; units beyond it count as having no texture.
    const CTextureUnit* unit = i < CMatPass::kMaxTextureUnits ? pass->GetTextureUnit(i) : nullptr;
    const CTexturePtr* texture = unit != nullptr ? &unit->GetTexture() : nullptr;
    // Binding acts on the active unit, so the unit is selected before either branch.
    GLActiveTexture(GL_TEXTURE0 + GLenum(i));
    if (texture != nullptr && CRenderSystemGLES10::IsUsable(texture->Get(), texture->GetCountPointer())) {
      const GLuint handle = (*texture)->GetHandle();
      GLBindTexture(GL_TEXTURE_2D, handle);
      SendTextureParameters(handle, GLint(unit->GetMinFilter()), GLint(unit->GetMagFilter()),
                            GLint(unit->GetWrapS()), GLint(unit->GetWrapT()));
      SetTextureMatrix(pass->GetTextureMatrix(i));
    } else {
      // Clears the unit so that a texture left by an earlier pass is not sampled by this one.
      GLBindTexture(GL_TEXTURE_2D, 0);
    }
  }
  // Each unit was selected once; unit 0 is the one left active.
  GLActiveTexture(GL_TEXTURE0);

  const CShaderPtr& vertexShader = pass->GetVertexShader();
  const CShaderPtr& fragmentShader = pass->GetFragmentShader();
  if (!IsUsable(vertexShader.Get(), vertexShader.GetCountPointer()) ||
      !IsUsable(fragmentShader.Get(), fragmentShader.GetCountPointer())) {
    return 0;
  }
  const GLuint vertexName = vertexShader->GetHandle();
  const GLuint fragmentName = fragmentShader->GetHandle();
  // 0 stands for an unregistered pair and also for a pair registered when no program could be
  // created, so the latter is tried again at the next draw. A program that exists but failed to
  // link has a nonzero name and is found here.
  GLuint program = FindProgram(vertexName, fragmentName);
  if (program == 0) {
    // Registered even when the link failed, so a broken pair is not relinked every draw.
    LinkProgram(&program, vertexShader.Get(), fragmentShader.Get());
    RegisterProgram(program, vertexName, fragmentName);
  }
  // Comes before the uniforms because glUniform calls write to the program in use and Uniform()
  // reads m_uCurrentProgram.
  UseProgram(program);
  ApplyBuiltinUniforms();
  // Later sets overwrite earlier ones at the same location, so values from the pass win over those
  // of the shaders. Names outside the shaders' own sets and the built-ins were not located at link
  // time, so the pass can override shader parameters but not add new ones.
  ApplyParameters(vertexShader->GetParameters());
  ApplyParameters(fragmentShader->GetParameters());
  ApplyParameters(pass->GetVertexParameters());
  ApplyParameters(pass->GetFragmentParameters());
  return 1;
}

void CRenderSystemGLES20::EnableLightmap(int enabled) { m_bLightmapEnabled = enabled; }

// Uses texture unit 1 and works only while EnableLightmap is on. ApplyPass rebinds every unit, so
// a lightmap has to be set after the pass it belongs to.
void CRenderSystemGLES20::SetLightmap(CTexture* texture, int linearFilter) {
  if (texture == nullptr || texture->IsValid() == 0 || m_bLightmapEnabled == 0) return;
  // Serves as both the minifying and magnifying filter; neither value samples mipmaps, so the
  // texture needs only its base level.
  const GLint filter = linearFilter != 0 ? GL_LINEAR : GL_NEAREST;
  GLActiveTexture(GL_TEXTURE1);
  GLBindTexture(GL_TEXTURE_2D, texture->GetHandle());
  SendTextureParameters(texture->GetHandle(), filter, filter, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
  GLTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  SetTextureMatrix(kIdentity);
  // Unit 0 is left active, the same state ApplyPass leaves behind.
  GLActiveTexture(GL_TEXTURE0);
}

void CRenderSystemGLES20::EnableLighting(int enabled) { m_bLightingEnabled = enabled; }

// Stores the light in the GL layer's kept state; SetVertexArrays later reads it back for the
// uniforms, and only for light 0. A null vector leaves that part of the light as it was, while the
// three attenuation factors are written each time.
void CRenderSystemGLES20::SetLight(int index, const float* position, const float* ambient, const float* diffuse,
                                   const float* specular, float constantAttenuation, float linearAttenuation,
                                   float quadraticAttenuation) {
  if (m_bLightingEnabled == 0 || index < 0 || index >= GetMaxLights()) return;
  // The GL light names are consecutive, so index 2 gives GL_LIGHT2.
  const GLenum light = GL_LIGHT0 + GLenum(index);
  if (position != nullptr) GLLightfv(light, GL_POSITION, position);
  if (ambient != nullptr) GLLightfv(light, GL_AMBIENT, ambient);
  if (diffuse != nullptr) GLLightfv(light, GL_DIFFUSE, diffuse);
  if (specular != nullptr) GLLightfv(light, GL_SPECULAR, specular);
  GLLightf(light, GL_CONSTANT_ATTENUATION, constantAttenuation);
  GLLightf(light, GL_LINEAR_ATTENUATION, linearAttenuation);
  GLLightf(light, GL_QUADRATIC_ATTENUATION, quadraticAttenuation);
}

// Clears the same flag as EnableLighting(0), so SetLight calls are ignored until lighting is
// enabled again.
void CRenderSystemGLES20::DisableLights() { m_bLightingEnabled = 0; }

// Uniform() and SetVertexArrays find locations through the name stored here. Selecting a program
// in GL without this method would pair one program with another's locations. The requested name is
// stored even when GL is given 0 in its place.
void CRenderSystemGLES20::UseProgram(GLuint program) {
  m_uCurrentProgram = program;
  // The programs this device made are programs until it deletes them; any
  // other name is asked. The GL layer drops a repeat of the program in use.
  const bool usable = program != 0 && (m_OwnPrograms.count(program) != 0 || GLIsProgram(program));
  GLUseProgram(usable ? program : 0);
}

// With vertex shader 3 and fragment shader 4 the key is (3 << 32) | 4 = 12884901892, while the
// swapped pair gives 4 << 32 | 3. The widening cast must come before the shift, since shifting a
// 32-bit value by 32 is undefined.
uint64_t CRenderSystemGLES20::ProgramKey(GLuint vertexShader, GLuint fragmentShader) {
  return (uint64_t(vertexShader) << 32) | uint64_t(fragmentShader);
}

// Registering a pair again replaces the program stored for it; the earlier one is not deleted.
void CRenderSystemGLES20::RegisterProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) {
  m_Programs[ProgramKey(vertexShader, fragmentShader)] = program;
}

GLuint CRenderSystemGLES20::FindProgram(GLuint vertexShader, GLuint fragmentShader) {
  auto found = m_Programs.find(ProgramKey(vertexShader, fragmentShader));
  return found != m_Programs.end() ? found->second : 0;
}

// Gives 1 at once for a shader that is not waiting, which includes one compiled earlier. On
// failure the source is struck from the cache, so the next CompileShader with it compiles straight
// away and reports the error there. The link callers ignore the result because linking an
// uncompiled shader fails and is logged by itself.
int CRenderSystemGLES20::CompileIfWaiting(GLuint shader) {
  auto waiting = m_WaitingCompiles.find(shader);
  if (waiting == m_WaitingCompiles.end()) return 1;
  // A copy, because erasing the entry destroys the original and the source is still needed if the
  // compile fails.
  const std::pair<GLenum, std::string> stage = waiting->second;
  m_WaitingCompiles.erase(waiting);
  if (Compile(shader)) return 1;
  CProgramBinaryCache::Shared().ForgetShader(stage.first, stage.second.c_str());
  return 0;
}

int CRenderSystemGLES20::Compile(GLuint shader) {
  GLCompileShader(shader);
  return PassedOrLogged(shader, GL_COMPILE_STATUS, GLGetShaderiv, GLGetShaderInfoLog, "Compile fail: \n");
}

int CRenderSystemGLES20::Link(GLuint program) {
  GLLinkProgram(program);
  return PassedOrLogged(program, GL_LINK_STATUS, GLGetProgramiv, GLGetProgramInfoLog, "Link shader fail: \n");
}

// Locations are gathered even after a failed link. GL then answers -1 for each name, so later
// draws with that program skip its uniforms and attributes without a special case.
int CRenderSystemGLES20::LinkAndLocate(GLuint program, const CShaderParameter* vertexParameters,
                                       const CShaderParameter* fragmentParameters) {
  const int linked = Link(program);
  Locate(program, vertexParameters, fragmentParameters);
  return linked;
}

// Must run again after a new link, since linking may move locations. A name the shader lacks, or
// that the GLSL compiler removed as unused, is stored as -1.
void CRenderSystemGLES20::Locate(GLuint program, const CShaderParameter* vertexParameters,
                                 const CShaderParameter* fragmentParameters) {
  LocationMap& attributes = m_AttribLocations[program];
  for (const SAttribute& attribute : kAttributes) {
    attributes[attribute.m_uHash] = GLGetAttribLocation(program, attribute.m_szName);
  }
  LocationMap& uniforms = m_UniformLocations[program];
  for (const char* name : kBuiltinUniforms) uniforms[HashName(name)] = GLGetUniformLocation(program, name);
  if (vertexParameters != nullptr) LocateParameters(program, *vertexParameters);
  if (fragmentParameters != nullptr) LocateParameters(program, *fragmentParameters);
}

// Stores under the hash of the name, while ApplyParameters searches by the entry's m_uNameHash, so
// the two must agree. Local and global parameters share one map; a name in both has one location.
void CRenderSystemGLES20::LocateParameters(GLuint program, const CShaderParameter& parameters) {
  LocationMap& uniforms = m_UniformLocations[program];
  for (int kind = 0; kind < kShaderUniformKindCount; ++kind) {
    for (const CShaderParameter::SEntry& entry : parameters.GetLocal(kind)) {
      uniforms[HashName(entry.m_strName.c_str())] = GLGetUniformLocation(program, entry.m_strName.c_str());
    }
  }
  for (int kind = 0; kind < kShaderUniformKindCount; ++kind) {
    for (const CShaderParameter::SEntry& entry : parameters.GetGlobal(kind)) {
      uniforms[HashName(entry.m_strName.c_str())] = GLGetUniformLocation(program, entry.m_strName.c_str());
    }
  }
}

// Has no source text to look up, so it does not use the program cache and compiles waiting shaders
// at once. If either name is not a shader, `program` is left untouched.
void CRenderSystemGLES20::LinkProgram(GLuint* program, GLuint vertexShader, GLuint fragmentShader) {
  if (program == nullptr || !GLIsShader(vertexShader) || !GLIsShader(fragmentShader)) return;
  if (*program == 0 || !GLIsProgram(*program)) *program = CreateProgram();
  CompileIfWaiting(vertexShader);
  CompileIfWaiting(fragmentShader);
  GLAttachShader(*program, vertexShader);
  GLAttachShader(*program, fragmentShader);
  LinkAndLocate(*program, nullptr, nullptr);
}

// Tries the binary cache first and compiles only on a miss. It does not register the program;
// ApplyPass does that with the name left in `program`.
void CRenderSystemGLES20::LinkProgram(GLuint* program, CShader* vertexShader, CShader* fragmentShader) {
  if (program == nullptr || vertexShader == nullptr || fragmentShader == nullptr || !vertexShader->IsValid() ||
      !fragmentShader->IsValid()) {
    return;
  }
  if (*program == 0 || !GLIsProgram(*program)) *program = CreateProgram();
  CProgramBinaryCache& cache = CProgramBinaryCache::Shared();
  const char* vertexSource = vertexShader->GetSource();
  const char* fragmentSource = fragmentShader->GetSource();
  // On a hit the program arrives already linked, so the shaders are neither compiled nor attached,
  // and a waiting compile stays waiting for another pair that may need it. Locations are still
  // asked for, because the maps are keyed by this program's name.
  if (cache.LoadProgram(*program, vertexSource, fragmentSource, {})) {
    Locate(*program, &vertexShader->GetParameters(), &fragmentShader->GetParameters());
    return;
  }
  CompileIfWaiting(vertexShader->GetHandle());
  CompileIfWaiting(fragmentShader->GetHandle());
  GLAttachShader(*program, vertexShader->GetHandle());
  GLAttachShader(*program, fragmentShader->GetHandle());
  // Only a program that linked goes into the cache, so a broken one is not loaded in place of a
  // link next time.
  if (LinkAndLocate(*program, &vertexShader->GetParameters(), &fragmentShader->GetParameters())) {
    cache.KeepProgram(*program, vertexSource, fragmentSource, {});
  }
}

// Swaps one stage of a program and relinks it; `attachedShader` is the caller's record of what
// that stage holds and is updated here. Passing the shader already attached does no relink, though
// a missing program is still created.
void CRenderSystemGLES20::ReplaceShader(GLuint* program, GLuint* attachedShader, GLuint shader) {
  if (program == nullptr || attachedShader == nullptr || shader == 0 || !GLIsShader(shader)) return;
  if (*program == 0 || !GLIsProgram(*program)) *program = CreateProgram();
  if (shader == *attachedShader) return;
  if (*attachedShader != 0 && GLIsShader(*attachedShader)) {
    // OpenGL ES 2.0 allows one shader of each type per program, so the old one must be detached
    // before its replacement is attached.
    GLDetachShader(*program, *attachedShader);
    *attachedShader = 0;
  }
  CompileIfWaiting(shader);
  GLAttachShader(*program, shader);
  *attachedShader = shader;
  Link(*program);
}

void CRenderSystemGLES20::ReplaceShader(GLuint* program, GLuint* attachedShader, CShader* shader) {
  if (program == nullptr || attachedShader == nullptr || shader == nullptr || !shader->IsValid()) return;
  if (*program == 0 || !GLIsProgram(*program)) *program = CreateProgram();
  // The GL name alone does not tell whether the code changed. With shader 7 attached and the built
  // flag clear this returns; with the flag set, 7 is detached, attached again and relinked,
  // because a linked program keeps running its old code until then.
  if (!shader->IsBuilt() && shader->GetHandle() == *attachedShader) return;
  if (*attachedShader != 0 && GLIsShader(*attachedShader)) {
    GLDetachShader(*program, *attachedShader);
    *attachedShader = 0;
  }
  if (shader->GetHandle() != 0 && GLIsShader(shader->GetHandle())) {
    CompileIfWaiting(shader->GetHandle());
    GLAttachShader(*program, shader->GetHandle());
    *attachedShader = shader->GetHandle();
    Link(*program);
  }
  // Without this, the next call with the same shader would pass the early return above and relink
  // for nothing.
  shader->ClearBuilt();
}

GLint CRenderSystemGLES20::Uniform(uint32_t nameHash) const {
  return FindLocation(m_UniformLocations, m_uCurrentProgram, nameHash);
}

GLint CRenderSystemGLES20::GetAttribLocation(GLuint program, const char* name) const {
  return FindLocation(m_AttribLocations, program, HashName(name));
}

GLint CRenderSystemGLES20::GetUniformLocation(GLuint program, const char* name) const {
  return FindLocation(m_UniformLocations, program, HashName(name));
}

// Sends the texture matrices of units 0 and 1 and the fog values to the program in use, so
// UseProgram comes first. A unit without a usable texture is skipped and its uniform keeps its
// last value, as uniforms belong to the program. Fog values are sent only while fog is enabled;
// with start 10 and end 60 the inverse distance is 1 / 50 = 0.02.
void CRenderSystemGLES20::ApplyBuiltinUniforms() {
  if (m_pCurrentPass != nullptr) {
    for (int i = 0; i < 2; ++i) {
      const CTextureUnit* unit = m_pCurrentPass->GetTextureUnit(i);
      if (unit == nullptr || !CRenderSystemGLES10::IsUsable(unit->GetTexture().Get(),
                                                            unit->GetTexture().GetCountPointer())) {
        continue;
      }
      const GLint location = Uniform(kTextureMatrix[i]);
      const float* matrix = m_pCurrentPass->GetTextureMatrix(i);
      if (location >= 0 && matrix != nullptr) GLUniformMatrix4fv(location, 1, GL_FALSE, matrix);
    }
  }
  if (GLGetFogEnabled() == 0) return;
  GLint location = Uniform(kFogMode);
  if (location >= 0) GLUniform1i(location, GLGetFogMode());
  if ((location = Uniform(kFogStart)) >= 0) GLUniform1f(location, GLGetFogStart());
  if ((location = Uniform(kFogEnd)) >= 0) GLUniform1f(location, GLGetFogEnd());
  // Equal start and end give infinity, which a linear fog shader clamps.
  if ((location = Uniform(kFogInvDistance)) >= 0) GLUniform1f(location, 1.0f / (GLGetFogEnd() - GLGetFogStart()));
  if ((location = Uniform(kFogDensity)) >= 0) GLUniform1f(location, GLGetFogDensity());
  if ((location = Uniform(kFogColor)) >= 0) GLUniform4fv(location, 1, GLGetFogColor());
  if ((location = Uniform(kFogMin)) >= 0) GLUniform1f(location, GLGetFogMin());
  if ((location = Uniform(kFogMax)) >= 0) GLUniform1f(location, GLGetFogMax());
}

void CRenderSystemGLES20::SendUniform(int kind, GLint location, const int32_t* ints, const float* floats) {
  switch (kind) {
    case kUniform1i: GLUniform1i(location, ints[0]); break;
    case kUniform2i: GLUniform2i(location, ints[0], ints[1]); break;
    case kUniform3i: GLUniform3i(location, ints[0], ints[1], ints[2]); break;
    case kUniform4i: GLUniform4i(location, ints[0], ints[1], ints[2], ints[3]); break;
    case kUniform1f: GLUniform1f(location, floats[0]); break;
    case kUniform2f: GLUniform2f(location, floats[0], floats[1]); break;
    case kUniform3f: GLUniform3f(location, floats[0], floats[1], floats[2]); break;
    case kUniform4f: GLUniform4f(location, floats[0], floats[1], floats[2], floats[3]); break;
    case kUniformMatrix2x2: GLUniformMatrix2fv(location, 1, GL_FALSE, floats); break;
    case kUniformMatrix3x3: GLUniformMatrix3fv(location, 1, GL_FALSE, floats); break;
    case kUniformMatrix4x4: GLUniformMatrix4fv(location, 1, GL_FALSE, floats); break;
    default: break;
  }
}

// Local parameters send their own value. A global one sends the device-wide value set under the
// same name and kind, and falls back to its own value when none was set. Globals go after locals,
// so they win at a shared location.
void CRenderSystemGLES20::ApplyParameters(const CShaderParameter& parameters) {
  for (int kind = 0; kind < kShaderUniformKindCount; ++kind) {
    for (const CShaderParameter::SEntry& entry : parameters.GetLocal(kind)) {
      const GLint location = Uniform(entry.m_uNameHash);
      if (location >= 0) SendUniform(kind, location, entry.m_Ints, entry.m_Floats);
    }
  }
  for (int kind = 0; kind < kShaderUniformKindCount; ++kind) {
    for (const CShaderParameter::SEntry& entry : parameters.GetGlobal(kind)) {
      const GLint location = Uniform(entry.m_uNameHash);
      if (location < 0) continue;
      const int32_t* ints = entry.m_Ints;
      const float* floats = entry.m_Floats;
      // The tests and subtractions rely on the kinds being numbered in order: ints, floats, then
      // matrices, each run without gaps. For example, kUniform3f gives index 2 in m_GlobalFloats,
      // the map filled by the three-float SetGlobalParameter.
      if (kind <= kUniform4i) {
        const auto& values = m_GlobalInts[kind - kUniform1i];
        auto found = values.find(entry.m_uNameHash);
        if (found != values.end()) ints = found->second.data();
      } else if (kind <= kUniform4f) {
        const auto& values = m_GlobalFloats[kind - kUniform1f];
        auto found = values.find(entry.m_uNameHash);
        if (found != values.end()) floats = found->second.data();
      } else {
        const auto& values = m_GlobalMatrices[kind - kUniformMatrix2x2];
        auto found = values.find(entry.m_uNameHash);
        if (found != values.end()) floats = found->second.data();
      }
      SendUniform(kind, location, ints, floats);
    }
  }
}

// Sends the values that can change between draws of one pass, then sets up every attribute index.
// `flags` says which members the vertices carry. It works on the program last given to UseProgram;
// with no known program the lookups give -1, so no uniform is sent and the arrays are disabled.
void CRenderSystemGLES20::SetVertexArrays(uint32_t flags, const SRenderVertex* vertices) {
  GLint location = Uniform(kModelWorldMatrix);
  if (location >= 0) GLUniformMatrix4fv(location, 1, GL_FALSE, GLGetWorldMatrix());
  if ((location = Uniform(kModelViewMatrix)) >= 0) GLUniformMatrix4fv(location, 1, GL_FALSE, GLGetModelViewMatrix());
  if ((location = Uniform(kNormalMatrix)) >= 0) GLUniformMatrix4fv(location, 1, GL_FALSE, GLGetNormalMatrix());
  if ((location = Uniform(kModelViewProjectionMatrix)) >= 0) {
    GLUniformMatrix4fv(location, 1, GL_FALSE, GLGetModelViewProjectionMatrix());
  }
  if ((location = Uniform(kCameraPosition)) >= 0) GLUniform3fv(location, 1, GLGetCameraPosition());
  if ((location = Uniform(kLightPosition)) >= 0) GLUniform4fv(location, 1, GLGetLightPosition(0));
  if ((location = Uniform(kLightAmbient)) >= 0) GLUniform3fv(location, 1, GLGetLightAmbient(0));
  if ((location = Uniform(kLightDiffuse)) >= 0) GLUniform3fv(location, 1, GLGetLightDiffuse(0));
  if ((location = Uniform(kLightSpecular)) >= 0) GLUniform3fv(location, 1, GLGetLightSpecular(0));
  if ((location = Uniform(kLightAttenuation)) >= 0) {
    GLUniform3f(location, GLGetLightConstantAttenuation(0), GLGetLightLinearAttenuation(0),
                GLGetLightQuadraticAttenuation(0));
  }

  // Looked up once here, so the nested loops below compare integers instead of searching the maps
  // for each index.
  GLint locations[std::size(kAttributes)];
  for (size_t a = 0; a < std::size(kAttributes); ++a) {
    locations[a] = FindLocation(m_AttribLocations, m_uCurrentProgram, kAttributes[a].m_uHash);
  }
  // Goes over GL's indices rather than the attribute table, so that arrays enabled by an earlier
  // draw are switched off. With _position at 0, _texcoord0 at 2 and only those two flags set, 0
  // and 2 are enabled and all other indices disabled. An input of the shader that the vertices
  // lack then reads GL's constant attribute value instead of old memory.
  for (int i = 0; i < m_nMaxVertexAttribs; ++i) {
    const SAttribute* match = nullptr;
    for (size_t a = 0; a < std::size(kAttributes) && match == nullptr; ++a) {
      if ((flags & kAttributes[a].m_uFlag) != 0 && locations[a] == i) match = &kAttributes[a];
    }
    if (match == nullptr) {
      GLDisableVertexAttribArray(GLuint(i));
      continue;
    }
    GLEnableVertexAttribArray(GLuint(i));
    // Added as integers because `vertices` need not be a real address: with a vertex buffer bound,
    // GL takes the pointer as a byte offset into it, and a null base then gives just the member's
    // offset.
    const void* pointer =
        reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(vertices) + match->m_uOffset);
    GLVertexAttribPointer(GLuint(i), match->m_nComponents, GL_FLOAT, GL_FALSE, kRenderVertexStride, pointer);
  }
}

}  // namespace Engine
