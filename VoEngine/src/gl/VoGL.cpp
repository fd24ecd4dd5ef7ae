/*
 * Stands between the engine and a table of GL functions, dropping calls that would repeat the
 * state GL already has. Switches, vertex arrays and render states are compared with what was last
 * sent; light and fog values are stored for the getters and forwarded only on a fixed-function
 * device. The remaining functions are generated from a list by macros. Everything shares one
 * global state, so the hooks and GLInitState come first, and code that changes GL around this
 * layer must call GLInvalidateStateCache afterwards. A null entry in the function table is
 * skipped.
 */
#include "VoEngine/src/gl/VoGL.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

struct SKeptLight {
  float m_ambient[4];
  float m_diffuse[4];
  float m_specular[4];
  // With a world matrix hook set, this is the position already transformed by the matrix current
  // at the time of the call.
  float m_position[4];
  float m_constantAttenuation;
  float m_linearAttenuation;
  float m_quadraticAttenuation;
};

// The attenuation 1, 0, 0 means no falloff: 1 / (1 + 0 * d + 0 * d * d) is 1 at any distance.
const SKeptLight kDefaultLight = {
    {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, 1.0f, 0.0f, 0.0f,
};

// Slots from here to the end of the cache belong to the texture units, so kGLCacheSize - 35 units
// are cached.
constexpr int kTexture2DSlot = 35;
constexpr int kKeptLightCount = 2;

// Render state that a frame sets, cached like the switches: what GL last got
// through this layer, up to four words, or unknown.
enum ERenderState {
  kStateActiveTexture,
  kStateBlendFunc,
  kStateClearColor,
  kStateClearDepth,
  kStateCullFace,
  kStateDepthFunc,
  kStateDepthMask,
  kStateFrontFace,
  kStateProgram,
  kRenderStateCount
};

// A state uses as many words as its setter passes, such as two for the blend factors and four for
// the clear colour. Only those are compared, so the number must stay the same for a given state.
struct SKeptState {
  bool m_known = false;
  uint32_t m_words[4] = {0, 0, 0, 0};
};

struct SGLState {
  int m_programmable = 0;
  int m_capabilities[Engine::kGLCacheSize];
  int m_attribArrays[Engine::kGLCacheSize];
  // 0 until GLActiveTexture is first called; CapabilitySlot takes that as unit 0, which is also
  // where GL starts.
  GLenum m_activeTexture = 0;
  int m_fogEnabled = 0;
  int m_fogMode = GL_EXP;
  float m_fogStart = 0.0f;
  float m_fogEnd = 1.0f;
  float m_fogDensity = 1.0f;
  float m_fogMin = 0.0f;
  float m_fogMax = 1.0f;
  float m_fogColor[4] = {0, 0, 0, 0};
  SKeptLight m_lights[kKeptLightCount] = {kDefaultLight, kDefaultLight};
  SKeptState m_renderState[kRenderStateCount];
  Engine::GLResetMatrixStacksHook m_resetMatrixStacks = nullptr;
  Engine::GLWorldMatrixTopHook m_worldMatrixTop = nullptr;

  SGLState() {
    // Unknown matches neither 0 nor 1, so the first switch of a slot does reach GL.
    std::fill(std::begin(m_capabilities), std::end(m_capabilities), Engine::kGLStateUnknown);
    std::fill(std::begin(m_attribArrays), std::end(m_attribArrays), Engine::kGLStateUnknown);
  }
};

SGLState g_state;

const Engine::SGLFunctions& Gl() { return Engine::GetGLFunctions(); }

// The cache slot of a cached capability, or -1 for one that passes straight
// through. GL_TEXTURE_2D has one slot per texture unit (the active one); a
// unit beyond the cache is not cached.
int CapabilitySlot(GLenum capability) {
  // The numbers index m_capabilities and must stay distinct; two capabilities in one slot would
  // suppress each other's calls.
  switch (capability) {
    case GL_ALPHA_TEST: return 0;
    case GL_BLEND: return 1;
    case GL_COLOR_LOGIC_OP: return 2;
    case GL_COLOR_MATERIAL: return 9;
    case GL_CULL_FACE: return 10;
    case GL_DEPTH_TEST: return 11;
    case GL_DITHER: return 12;
    case GL_LIGHTING: return 22;
    case GL_LINE_SMOOTH: return 23;
    case GL_MULTISAMPLE: return 24;
    case GL_NORMALIZE: return 25;
    case GL_POINT_SMOOTH: return 26;
    case GL_POLYGON_OFFSET_FILL: return 28;
    case GL_RESCALE_NORMAL: return 29;
    case GL_SAMPLE_ALPHA_TO_COVERAGE: return 30;
    case GL_SAMPLE_ALPHA_TO_ONE: return 31;
    case GL_SAMPLE_COVERAGE: return 32;
    case GL_SCISSOR_TEST: return 33;
    case GL_STENCIL_TEST: return 34;
    case GL_TEXTURE_2D: {
      int unit = g_state.m_activeTexture >= GL_TEXTURE0 ? int(g_state.m_activeTexture - GL_TEXTURE0) : 0;
      // With GL_TEXTURE2 active the unit is 2 and the slot 37.
      return unit < Engine::kGLCacheSize - kTexture2DSlot ? kTexture2DSlot + unit : -1;
    }
    default: break;
  }
  // Clip planes fill slots 3 to 8 and lights 14 to 21, the gaps left in the switch above. This
  // relies on GL numbering both kinds consecutively.
  if (capability >= GL_CLIP_PLANE0 && capability <= GL_CLIP_PLANE5) return 3 + int(capability - GL_CLIP_PLANE0);
  if (capability >= GL_LIGHT0 && capability <= GL_LIGHT7) return 14 + int(capability - GL_LIGHT0);
  return -1;
}

// Sends the switch unless the cache already holds `state`.
void Switch(int* slot, int state, void (*call)(GLuint), GLuint argument) {
  // A null slot stands for something uncached, which is sent on each call.
  if (slot != nullptr) {
    if (*slot == state) return;
    *slot = state;
  }
  if (call != nullptr) call(argument);
}

void SwitchCapability(GLenum capability, int state) {
  // Fog is only recorded, for GLGetFogEnabled to report.
  if (capability == GL_FOG) {
    g_state.m_fogEnabled = state;
    return;
  }
  // For GL_TEXTURE_2D the slot depends on the active unit, so GLActiveTexture has to come before
  // the switch.
  int slot = CapabilitySlot(capability);
  auto call = state != 0 ? Gl().Enable : Gl().Disable;
  if (slot < 0) {
    if (call != nullptr) call(capability);
    return;
  }
  int& cached = g_state.m_capabilities[slot];
  if (cached == state) return;
  cached = state;
  if (call != nullptr) call(capability);
}

void SwitchAttribArray(GLuint index, int state) {
  // An attribute index beyond the cache gets no slot and goes straight to GL.
  Switch(index < GLuint(Engine::kGLCacheSize) ? &g_state.m_attribArrays[index] : nullptr, state,
         state != 0 ? Gl().EnableVertexAttribArray : Gl().DisableVertexAttribArray, index);
}

// Lights past the second give null: their values may still go to GL, but no getter can report
// them.
SKeptLight* KeptLight(GLenum light) {
  if (light < GL_LIGHT0 || light >= GL_LIGHT0 + kKeptLightCount) return nullptr;
  return &g_state.m_lights[light - GL_LIGHT0];
}

const SKeptLight* KeptLightByIndex(int light) {
  return light >= 0 && light < kKeptLightCount ? &g_state.m_lights[light] : nullptr;
}

bool FixedFunction() { return g_state.m_programmable == 0; }

// True (and the cache updated) when GL does not hold these words yet.
bool Changes(ERenderState state, std::initializer_list<uint32_t> words) {
  SKeptState& kept = g_state.m_renderState[state];
  // The known flag is tested first, since the words mean nothing after an invalidation. Callers
  // put this check ahead of the test for a null function, so the cache is updated even when
  // nothing can be sent.
  if (kept.m_known && std::equal(words.begin(), words.end(), kept.m_words)) return false;
  kept.m_known = true;
  std::copy(words.begin(), words.end(), kept.m_words);
  return true;
}

// Comparing bit patterns makes a NaN equal to itself, so repeating it sends nothing, while 0.0 and
// -0.0 count as different. memcpy reads the bits without breaking the aliasing rules.
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

}  // namespace

namespace Engine {

// To be called before GLInitState, which runs the reset hook at once. Either hook may be null: no
// stacks are reset then, or light positions are kept untransformed.
void GLSetMatrixStackHooks(GLResetMatrixStacksHook reset, GLWorldMatrixTopHook worldTop) {
  g_state.m_resetMatrixStacks = reset;
  g_state.m_worldMatrixTop = worldTop;
}

void GLInitState(int programmable) {
  // Stored before the hook runs, so that a hook calling back into this layer already meets the
  // right kind of device.
  g_state.m_programmable = programmable;
  if (g_state.m_resetMatrixStacks != nullptr) g_state.m_resetMatrixStacks();
  g_state.m_lights[0] = kDefaultLight;
  g_state.m_lights[1] = kDefaultLight;
  g_state.m_fogEnabled = 0;
  g_state.m_fogMode = GL_EXP;
  g_state.m_fogStart = 0.0f;
  g_state.m_fogEnd = 1.0f;
  g_state.m_fogDensity = 1.0f;
  g_state.m_fogMin = 0.0f;
  g_state.m_fogMax = 1.0f;
  std::fill(std::begin(g_state.m_fogColor), std::end(g_state.m_fogColor), 0.0f);
  // Without this, a 0 cached earlier would make the GLDisable calls below return early, and a
  // fresh GL would never get them.
  GLInvalidateStateCache();
  // {capability, also known to OpenGL ES 2.0}. The programmable device's GL
  // rejects the fixed-function ones, so they are not sent there.
  static const struct {
    GLenum m_capability;
    bool m_programmable;
  } kInitiallyOff[] = {
      {GL_LIGHTING, false},          {GL_TEXTURE_2D, false},         {GL_CULL_FACE, true},
      {GL_ALPHA_TEST, false},        {GL_BLEND, true},               {GL_COLOR_LOGIC_OP, false},
      {GL_DITHER, true},             {GL_STENCIL_TEST, true},        {GL_DEPTH_TEST, true},
      {GL_LIGHT0, false},            {GL_LIGHT1, false},             {GL_LIGHT2, false},
      {GL_LIGHT3, false},            {GL_LIGHT4, false},             {GL_LIGHT5, false},
      {GL_LIGHT6, false},            {GL_LIGHT7, false},             {GL_POINT_SMOOTH, false},
      {GL_LINE_SMOOTH, false},       {GL_SCISSOR_TEST, true},        {GL_COLOR_MATERIAL, false},
      {GL_NORMALIZE, false},         {GL_RESCALE_NORMAL, false},     {GL_POLYGON_OFFSET_FILL, true},
      {GL_MULTISAMPLE, false},       {GL_SAMPLE_ALPHA_TO_COVERAGE, true}, {GL_SAMPLE_ALPHA_TO_ONE, false},
      {GL_SAMPLE_COVERAGE, true},
  };
  for (const auto& entry : kInitiallyOff) {
    // Capabilities skipped here stay unknown in the cache, so a later switch of one is still sent.
    if (programmable == 0 || entry.m_programmable) GLDisable(entry.m_capability);
  }
}

int GLIsProgrammable() { return g_state.m_programmable; }

// Sends nothing itself: it only makes the next call for a cached state go through. Stored lights,
// fog values and the active unit survive.
void GLInvalidateStateCache() {
  std::fill(std::begin(g_state.m_capabilities), std::end(g_state.m_capabilities), kGLStateUnknown);
  std::fill(std::begin(g_state.m_attribArrays), std::end(g_state.m_attribArrays), kGLStateUnknown);
  for (SKeptState& kept : g_state.m_renderState) kept.m_known = false;
}

void GLEnable(GLenum cap) { SwitchCapability(cap, 1); }
void GLDisable(GLenum cap) { SwitchCapability(cap, 0); }
void GLEnableVertexAttribArray(GLuint index) { SwitchAttribArray(index, 1); }
void GLDisableVertexAttribArray(GLuint index) { SwitchAttribArray(index, 0); }

void GLActiveTexture(GLenum unit) {
  // Kept apart from the cached words because CapabilitySlot needs the unit even after the cache
  // has been invalidated.
  g_state.m_activeTexture = unit;
  if (Changes(kStateActiveTexture, {unit}) && Gl().ActiveTexture != nullptr) Gl().ActiveTexture(unit);
}

void GLBlendFunc(GLenum sfactor, GLenum dfactor) {
  if (Changes(kStateBlendFunc, {sfactor, dfactor}) && Gl().BlendFunc != nullptr) Gl().BlendFunc(sfactor, dfactor);
}

void GLUseProgram(GLuint program) {
  if (Changes(kStateProgram, {program}) && Gl().UseProgram != nullptr) Gl().UseProgram(program);
}

void GLDeleteProgram(GLuint program) {
  // A later program may get the name back.
  SKeptState& kept = g_state.m_renderState[kStateProgram];
  // If program 5 were deleted and a new one were also named 5, GLUseProgram(5) would otherwise be
  // dropped as already set.
  if (kept.m_known && kept.m_words[0] == program) kept.m_known = false;
  if (Gl().DeleteProgram != nullptr) Gl().DeleteProgram(program);
}

void GLClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  if (Changes(kStateClearColor, {Bits(r), Bits(g), Bits(b), Bits(a)}) && Gl().ClearColor != nullptr) {
    Gl().ClearColor(r, g, b, a);
  }
}

void GLCullFace(GLenum mode) {
  if (Changes(kStateCullFace, {mode}) && Gl().CullFace != nullptr) Gl().CullFace(mode);
}

void GLDepthFunc(GLenum func) {
  if (Changes(kStateDepthFunc, {func}) && Gl().DepthFunc != nullptr) Gl().DepthFunc(func);
}

void GLDepthMask(GLboolean flag) {
  if (Changes(kStateDepthMask, {flag}) && Gl().DepthMask != nullptr) Gl().DepthMask(flag);
}

void GLFrontFace(GLenum mode) {
  if (Changes(kStateFrontFace, {mode}) && Gl().FrontFace != nullptr) Gl().FrontFace(mode);
}

void GLLightf(GLenum light, GLenum pname, GLfloat param) {
  // Stored before the device test, so the getters also work on a programmable device, where GL has
  // no such call.
  if (SKeptLight* kept = KeptLight(light)) {
    if (pname == GL_CONSTANT_ATTENUATION) kept->m_constantAttenuation = param;
    if (pname == GL_LINEAR_ATTENUATION) kept->m_linearAttenuation = param;
    if (pname == GL_QUADRATIC_ATTENUATION) kept->m_quadraticAttenuation = param;
  }
  if (FixedFunction() && Gl().Lightf != nullptr) Gl().Lightf(light, pname, param);
}

void GLLightfv(GLenum light, GLenum pname, const GLfloat* params) {
  SKeptLight* kept = KeptLight(light);
  if (kept != nullptr && params != nullptr) {
    if (pname == GL_AMBIENT) std::copy(params, params + 4, kept->m_ambient);
    if (pname == GL_DIFFUSE) std::copy(params, params + 4, kept->m_diffuse);
    if (pname == GL_SPECULAR) std::copy(params, params + 4, kept->m_specular);
    if (pname == GL_POSITION) {
      // GL transforms a light position by its current matrix when the position is set, and the
      // kept copy follows that rule. GL itself receives the untransformed values below.
      const float* m = g_state.m_worldMatrixTop != nullptr ? g_state.m_worldMatrixTop() : nullptr;
      if (m == nullptr) {
        std::copy(params, params + 4, kept->m_position);
      } else {
        for (int row = 0; row < 4; ++row) {
          // The matrix is column-major, with the translation in m[12] to m[14]. A pure shift of 5
          // along x turns (1, 2, 3, 1) into x = 1 * 1 + 5 * 1 = 6; with a w of 0 the shift drops
          // out, as a directional light needs.
          kept->m_position[row] =
              m[row] * params[0] + m[4 + row] * params[1] + m[8 + row] * params[2] + m[12 + row] * params[3];
        }
      }
    }
  }
  if (FixedFunction() && Gl().Lightfv != nullptr) Gl().Lightfv(light, pname, params);
}

void GLFogf(GLenum pname, GLfloat param) {
  if (pname == GL_FOG_DENSITY) g_state.m_fogDensity = param;
  if (pname == GL_FOG_START) g_state.m_fogStart = param;
  if (pname == GL_FOG_END) g_state.m_fogEnd = param;
  // The mode arrives as a float; GL's fog enums are small enough to survive the conversion
  // exactly.
  if (pname == GL_FOG_MODE) g_state.m_fogMode = int(param);
  if (FixedFunction() && Gl().Fogf != nullptr) Gl().Fogf(pname, param);
}

void GLFogfv(GLenum pname, const GLfloat* params) {
  if (pname == GL_FOG_COLOR && params != nullptr) {
    // The kept colour is clamped to 0..1, so 1.5 is stored as 1 and -0.2 as 0, while GL gets the
    // values as given.
    for (int i = 0; i < 4; ++i) g_state.m_fogColor[i] = std::min(1.0f, std::max(0.0f, params[i]));
  }
  if (FixedFunction() && Gl().Fogfv != nullptr) Gl().Fogfv(pname, params);
}

void GLSendMatrixMode(GLenum mode) {
  if (FixedFunction() && Gl().MatrixMode != nullptr) Gl().MatrixMode(mode);
}

// The depth mask stays open afterwards; a caller that wants it closed has to close it again.
void GLClearDepthf(GLfloat depth) {
  // A depth clear under a closed depth mask would silently do nothing.
  GLDepthMask(GL_TRUE);
  if (Changes(kStateClearDepth, {Bits(depth)}) && Gl().ClearDepthf != nullptr) Gl().ClearDepthf(depth);
}

// The alias lets one fallback serve any return type: TResult() is valid for void, gives 0 for
// numbers and null for pointers, even where the type is written in several words.
#define VO_GL_WRAP_DIRECT(ret, name, params, args) \
  ret GL##name params {                                                  \
    using TResult = ret;                                                 \
    return Gl().name != nullptr ? Gl().name args : TResult();            \
  }
// On a programmable device these return the zero value without reaching GL.
#define VO_GL_WRAP_FIXED(ret, name, params, args) \
  ret GL##name params {                                                         \
    using TResult = ret;                                                        \
    return FixedFunction() && Gl().name != nullptr ? Gl().name args : TResult(); \
  }
// Expands to nothing: a function listed with this layer needs a body written by hand, like those
// above.
#define VO_GL_WRAP_CUSTOM(ret, name, params, args)
// The list's layer column is pasted onto the macro name and so picks one of the three forms;
// origin and recording are not used here.
#define VO_GL_WRAP(ret, name, params, args, origin, recording, layer) VO_GL_WRAP_##layer(ret, name, params, args)
VO_GL_FUNCTIONS(VO_GL_WRAP)
#undef VO_GL_WRAP
#undef VO_GL_WRAP_CUSTOM
#undef VO_GL_WRAP_FIXED
#undef VO_GL_WRAP_DIRECT

GLenum GLGetActiveTexture() { return g_state.m_activeTexture; }
int GLGetFogEnabled() { return g_state.m_fogEnabled; }
int GLGetFogMode() { return g_state.m_fogMode; }
float GLGetFogStart() { return g_state.m_fogStart; }
float GLGetFogEnd() { return g_state.m_fogEnd; }
float GLGetFogDensity() { return g_state.m_fogDensity; }
const float* GLGetFogColor() { return g_state.m_fogColor; }
float GLGetFogMin() { return g_state.m_fogMin; }
float GLGetFogMax() { return g_state.m_fogMax; }
// The fog minimum and maximum exist only in this layer, so setting them makes no GL call.
void GLSetFogMin(float value) { g_state.m_fogMin = value; }
void GLSetFogMax(float value) { g_state.m_fogMax = value; }

// The pointer leads into the live state, so a later GLLightfv changes what it shows. It is null
// for an index other than 0 or 1, as in the three getters that follow.
const float* GLGetLightPosition(int light) {
  const SKeptLight* kept = KeptLightByIndex(light);
  return kept != nullptr ? kept->m_position : nullptr;
}
const float* GLGetLightAmbient(int light) {
  const SKeptLight* kept = KeptLightByIndex(light);
  return kept != nullptr ? kept->m_ambient : nullptr;
}
const float* GLGetLightDiffuse(int light) {
  const SKeptLight* kept = KeptLightByIndex(light);
  return kept != nullptr ? kept->m_diffuse : nullptr;
}
const float* GLGetLightSpecular(int light) {
  const SKeptLight* kept = KeptLightByIndex(light);
  return kept != nullptr ? kept->m_specular : nullptr;
}
// For a light that is not kept, the three attenuation getters answer 1, 0 and 0, the same as the
// default light.
float GLGetLightConstantAttenuation(int light) {
  const SKeptLight* kept = KeptLightByIndex(light);
  return kept != nullptr ? kept->m_constantAttenuation : 1.0f;
}
float GLGetLightLinearAttenuation(int light) {
  const SKeptLight* kept = KeptLightByIndex(light);
  return kept != nullptr ? kept->m_linearAttenuation : 0.0f;
}
float GLGetLightQuadraticAttenuation(int light) {
  const SKeptLight* kept = KeptLightByIndex(light);
  return kept != nullptr ? kept->m_quadraticAttenuation : 0.0f;
}

}  // namespace Engine
