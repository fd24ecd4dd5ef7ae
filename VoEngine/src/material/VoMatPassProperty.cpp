/*
 * Gives the states of a material pass text names, so that a caller can set or read one without
 * knowing the method behind it. One table holds the name, type and description of each state; the
 * constructor registers its rows with the keyword set, and SetValue and GetValue turn a name back
 * into a row index and switch on it. Setting parses the text and hands the result to the pass,
 * while getting prints the pass's value into the caller's buffer. No pass data is kept here, so
 * one shared instance serves all passes.
 */
#include "VoEngine/src/material/VoMatPassProperty.h"

#include <GLES/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoGLEnumTable.h"
#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMatPassProperty, CKeywordSet)

namespace {

// Each value is the index of its row in kFields, so the two lists must keep the same order:
// kShininess is 5, and row 5 is "Shininess". A new state goes into both at the same place and
// needs its own case in SetValue and in GetValue, or it ends in their default branch.
enum EField {
  kRenderID,
  kAmbient,
  kDiffuse,
  kEmission,
  kSpecular,
  kShininess,
  kTextureUnit,
  kShaderVertex,
  kShaderFragment,
  kShadeMode,
  kPointSmoothHint,
  kLineSmoothHint,
  kPolygonSmoothHint,
  kFogHint,
  kPerspectiveCorrectionHint,
  kLightEnable,
  kFogEnable,
  kDepthTestEnable,
  kDepthWriteEnable,
  kDepthFunc,
  kCullFaceEnable,
  kCullFaceMode,
  kFrontFaceMode,
  kBlendEnable,
  kBlendSrcFactor,
  kBlendDesFactor,
  kAlphaTestEnable,
  kAlphaFunc,
  kAlphaRef,
  kPolygonOffsetEnable,
  kPolygonOffsetFactor,
  kPolygonOffsetUnits,
  // Must stay last, since it gives the table its size and FindField its bound. With more
  // enumerators than rows, the table would end in rows with a null name, which strcmp must not be
  // given.
  kFieldCount
};

// One row of the table. The type is only what gets registered; the switches below choose the real
// conversion. ShadeMode, for example, is registered as an int, yet its text goes through the GL
// enum lookup and not through StringToInt.
struct SField {
  const char* m_szName;
  int m_nType;
  const char* m_szDescription;
};

// In registration order, indexed by EField.
const SField kFields[kFieldCount] = {
    {"RenderID", kKeywordInt, "Render ID"},
    {"Ambient", kKeywordFloat4, "Ambient reflectance of the surface, red green blue alpha; default 0.2 0.2 0.2 1."},
    {"Diffuse", kKeywordFloat4, "Diffuse reflectance of the surface, red green blue alpha; default 0.8 0.8 0.8 1."},
    {"Emission", kKeywordFloat4, "Light the surface gives off itself, red green blue alpha; default 0 0 0 1."},
    {"Specular", kKeywordFloat4, "Specular reflectance of the surface, red green blue alpha; default 0 0 0 1."},
    {"Shininess", kKeywordFloat, "Specular exponent of the surface, 0 to 128; default 0."},
    {"TextureUnit", kKeywordText, "Texture unit"},
    {"ShaderVertex", kKeywordText, "Shader Vertex"},
    {"ShaderFragment", kKeywordText, "Shader Fragment"},
    {"ShadeMode", kKeywordInt, "Flat or smooth shading of faces, GL_FLAT or GL_SMOOTH; GL default GL_SMOOTH."},
    {"PointSmoothHint", kKeywordInt, "Quality of antialiased points, a GL hint; GL default GL_DONT_CARE."},
    {"LineSmoothHint", kKeywordInt, "Quality of antialiased lines, a GL hint; GL default GL_DONT_CARE."},
    {"PolygonSmoothHint", kKeywordInt, "Quality of antialiased polygons, a GL hint; GL default GL_DONT_CARE."},
    {"FogHint", kKeywordInt, "Per-vertex or per-pixel fog, a GL hint; GL default GL_DONT_CARE."},
    {"PerspectiveCorrectionHint", kKeywordInt,
     "Quality of colour and texture interpolation, a GL hint; GL default GL_DONT_CARE."},
    {"LightEnable", kKeywordInt, "Whether fixed-function lighting is used, 0 or 1; GL default off."},
    {"FogEnable", kKeywordInt, "Whether fog is blended in, 0 or 1; GL default off."},
    {"DepthTestEnable", kKeywordInt, "Whether fragments are tested against the depth buffer, 0 or 1; GL default off."},
    {"DepthWriteEnable", kKeywordInt, "Whether the depth buffer is written, 0 or 1; GL default on."},
    {"DepthFunc", kKeywordInt, "Comparison of the depth test, GL_NEVER to GL_ALWAYS; GL default GL_LESS."},
    {"CullFaceEnable", kKeywordInt, "Whether faces are culled by facing, 0 or 1; GL default off."},
    {"CullFaceMode", kKeywordInt, "Which faces are culled, GL_FRONT, GL_BACK or GL_FRONT_AND_BACK; GL default GL_BACK."},
    {"FrontFaceMode", kKeywordInt, "Winding of front faces, GL_CW or GL_CCW; GL default GL_CCW."},
    {"BlendEnable", kKeywordInt, "Whether fragments are blended with the frame, 0 or 1; GL default off."},
    {"BlendSrcFactor", kKeywordInt, "Blend factor of the incoming fragment; GL default GL_ONE."},
    {"BlendDesFactor", kKeywordInt, "Blend factor of the colour in the frame; GL default GL_ZERO."},
    {"AlphaTestEnable", kKeywordInt, "Whether fragments are tested on their alpha, 0 or 1; GL default off."},
    {"AlphaFunc", kKeywordInt, "Comparison of the alpha test, GL_NEVER to GL_ALWAYS; GL default GL_ALWAYS."},
    {"AlphaRef", kKeywordFloat, "Reference value of the alpha test, 0 to 1; GL default 0."},
    {"PolygonOffsetEnable", kKeywordInt, "Whether filled polygons get a depth offset, 0 or 1; GL default off."},
    {"PolygonOffsetFactor", kKeywordFloat, "Depth offset scale by the polygon's slope; GL default 0."},
    {"PolygonOffsetUnits", kKeywordFloat, "Depth offset in units of depth resolution; GL default 0."},
};

// Linear search by exact, case-sensitive name. The -1 for an unknown name matches no enumerator,
// so a switch on the result falls to its default branch.
int FindField(const char* name) {
  for (int i = 0; i < kFieldCount; ++i) {
    if (std::strcmp(kFields[i].m_szName, name) == 0) return i;
  }
  return -1;
}

// Turns a shader's resource name into a pointer by asking the shader manager. Without that manager
// the result is an empty pointer, which SetValue still passes on to the pass.
CShaderPtr FindShader(const char* name) {
  CResourceManager* shaders = GetEngine()->GetResourceManager(kManagerShader);
  if (shaders == nullptr) return CShaderPtr();
  return CShaderPtr(shaders->GetResource(name));
}

// The buffer, or null when the text did not fit.
char* Format(char* buffer, int capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));
char* Format(char* buffer, int capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(buffer, static_cast<size_t>(capacity), format, args);
  va_end(args);
  // vsnprintf returns the length the whole text needs without its terminator, so a length equal to
  // the capacity is already too long: "1234" has length 4 and does not fit 4 bytes. The cut text
  // is then wiped, so that a caller never takes half a number for a value.
  if (length < 0 || length >= capacity) {
    buffer[0] = '\0';
    return nullptr;
  }
  return buffer;
}

}  // namespace

CMatPassProperty::CMatPassProperty() {
  // Registers the rows from first to last. SetValue and GetValue ask FindKeyword before they use
  // the table, so a row that was not registered here could not be reached by name.
  for (const SField& field : kFields) AddKeyword(field.m_nType, field.m_szName, field.m_szDescription);
}

CMatPassProperty* CMatPassProperty::GetInstance() {
  // Kept to the end of the process: passes may ask for it from static destructors.
  static CMatPassProperty* const s_pInstance = new CMatPassProperty();
  return s_pInstance;
}

// Parses the text in the way the named state needs and returns what the pass's setter returns, so
// a value the pass refuses comes back to the caller as the setter's own result.
int CMatPassProperty::SetValue(CBase* target, const char* name, const char* text) {
  if (target == nullptr || name == nullptr || text == nullptr) return 0;
  // The kind check has to come before the static_cast below, which verifies nothing itself: any
  // other CBase would be used as a pass.
  if (!IsKindOf(target, &CMatPass::s_ClassInfo) || FindKeyword(name) == nullptr) return 0;
  CMatPass* pass = static_cast<CMatPass*>(target);
  float colour[4];
  switch (FindField(name)) {
    case kRenderID:
      return pass->SetRenderID(StringToInt(text));
    case kAmbient:
      StringToFloat4(text, colour);
      return pass->SetAmbient(colour[0], colour[1], colour[2], colour[3]);
    case kDiffuse:
      StringToFloat4(text, colour);
      return pass->SetDiffuse(colour[0], colour[1], colour[2], colour[3]);
    case kEmission:
      StringToFloat4(text, colour);
      return pass->SetEmission(colour[0], colour[1], colour[2], colour[3]);
    case kSpecular:
      StringToFloat4(text, colour);
      return pass->SetSpecular(colour[0], colour[1], colour[2], colour[3]);
    case kShininess:
      return pass->SetShininess(StringToFloat(text));
    case kShaderVertex:
      // The name is resolved at this moment, and the pass receives the shader pointer instead of
      // the text. GetValue goes the other way and reads the name from the shader.
      return pass->SetVertexShader(FindShader(text));
    case kShaderFragment:
      return pass->SetFragmentShader(FindShader(text));
    case kShadeMode:
      // States that hold a GL constant are given by the constant's name, not its number. GetValue
      // answers with a name from GetGLEnumName in the same way, so its text can be fed back here.
      return pass->SetShadeMode(GetGLEnumValue(text));
    case kPointSmoothHint:
      return pass->SetPointSmoothHint(GetGLEnumValue(text));
    case kLineSmoothHint:
      return pass->SetLineSmoothHint(GetGLEnumValue(text));
    case kPolygonSmoothHint:
      return pass->SetPolygonSmoothHint(GetGLEnumValue(text));
    case kFogHint:
      return pass->SetFogHint(GetGLEnumValue(text));
    case kPerspectiveCorrectionHint:
      return pass->SetPerspectiveCorrectionHint(GetGLEnumValue(text));
    case kLightEnable:
      return pass->SetLightEnable(StringToInt(text));
    case kFogEnable:
      return pass->SetFogEnable(StringToInt(text));
    case kDepthTestEnable:
      return pass->SetDepthTestEnable(StringToInt(text));
    case kDepthWriteEnable:
      return pass->SetDepthWriteEnable(StringToInt(text));
    case kDepthFunc:
      return pass->SetDepthFunc(GetGLEnumValue(text));
    case kCullFaceEnable:
      return pass->SetCullFaceEnable(StringToInt(text));
    case kCullFaceMode:
      return pass->SetCullFaceMode(GetGLEnumValue(text));
    case kFrontFaceMode:
      return pass->SetFrontFaceMode(GetGLEnumValue(text));
    case kBlendEnable:
      return pass->SetBlendEnable(StringToInt(text));
    case kBlendSrcFactor:
      return pass->SetBlendSrc(GetGLEnumValue(text));
    case kBlendDesFactor:
      return pass->SetBlendDst(GetGLEnumValue(text));
    case kAlphaTestEnable:
      return pass->SetAlphaTestEnable(StringToInt(text));
    case kAlphaFunc:
      return pass->SetAlphaFunc(GetGLEnumValue(text));
    case kAlphaRef:
      return pass->SetAlphaRef(StringToFloat(text));
    case kPolygonOffsetEnable:
      return pass->SetPolygonOffsetEnable(StringToInt(text));
    case kPolygonOffsetFactor:
      return pass->SetPolygonOffsetFactor(StringToFloat(text));
    case kPolygonOffsetUnits:
      return pass->SetPolygonOffsetUnits(StringToFloat(text));
    default:  // TextureUnit: units are set through the pass's own operations
      return 0;
  }
}

char* CMatPassProperty::GetValue(CBase* target, const char* name, char* buffer, int capacity) {
  if (target == nullptr || name == nullptr || buffer == nullptr || capacity <= 0) return nullptr;
  // Emptied before the remaining checks, so that a call failing from here on leaves an empty
  // string and not the caller's old text. A call refused on the line above leaves the buffer
  // untouched.
  buffer[0] = '\0';
  if (!IsKindOf(target, &CMatPass::s_ClassInfo) || FindKeyword(name) == nullptr) return nullptr;
  const CMatPass* pass = static_cast<const CMatPass*>(target);

  // These helpers share the caller's buffer through their captures and pass on Format's result, so
  // each case below returns either the buffer or null.
  auto integer = [&](int value) { return Format(buffer, capacity, "%d", value); };
  // %f prints six decimals whatever the size of the value: 0.2 becomes "0.200000", and anything
  // nearer to zero than half a millionth reads back as zero.
  auto number = [&](float value) { return Format(buffer, capacity, "%f", value); };
  // Expects a pointer to four floats. The colour 0.2 0.2 0.2 1 prints as "0.200000 0.200000
  // 0.200000 1.000000", which is 35 characters, so the buffer needs at least 36 bytes.
  auto colour = [&](const float* c) { return Format(buffer, capacity, "%f %f %f %f", c[0], c[1], c[2], c[3]); };
  auto glEnum = [&](GLenum value) {
    const char* text = GetGLEnumName(value);
    // A value without a known name gives null and leaves the buffer empty; its number is not
    // printed in place of the name.
    return text != nullptr ? Format(buffer, capacity, "%s", text) : nullptr;
  };
  auto shader = [&](const CShaderPtr& value) {
    // The null test must stand first, because the second test already goes through the pointer.
    // The cast gives both return statements the type char*, without which the lambda's return type
    // could not be deduced.
    if (value.IsNull() || !value->IsValid()) return static_cast<char*>(nullptr);
    return Format(buffer, capacity, "%s", value->GetName());
  };

  // Mirrors the switch in SetValue: a state parsed there as a number, colour, GL name or shader
  // name is printed here by the helper of the same kind.
  switch (FindField(name)) {
    case kRenderID:
      return integer(pass->GetRenderID());
    case kAmbient:
      return colour(pass->GetAmbient());
    case kDiffuse:
      return colour(pass->GetDiffuse());
    case kEmission:
      return colour(pass->GetEmission());
    case kSpecular:
      return colour(pass->GetSpecular());
    case kShininess:
      return number(pass->GetShininess());
    case kShaderVertex:
      return shader(pass->GetVertexShader());
    case kShaderFragment:
      return shader(pass->GetFragmentShader());
    case kShadeMode:
      return glEnum(pass->GetShadeMode());
    case kPointSmoothHint:
      return glEnum(pass->GetPointSmoothHint());
    case kLineSmoothHint:
      return glEnum(pass->GetLineSmoothHint());
    case kPolygonSmoothHint:
      return glEnum(pass->GetPolygonSmoothHint());
    case kFogHint:
      return glEnum(pass->GetFogHint());
    case kPerspectiveCorrectionHint:
      return glEnum(pass->GetPerspectiveCorrectionHint());
    case kLightEnable:
      return integer(pass->GetLightEnable());
    case kFogEnable:
      return integer(pass->GetFogEnable());
    case kDepthTestEnable:
      return integer(pass->GetDepthTestEnable());
    case kDepthWriteEnable:
      return integer(pass->GetDepthWriteEnable());
    case kDepthFunc:
      return glEnum(pass->GetDepthFunc());
    case kCullFaceEnable:
      return integer(pass->GetCullFaceEnable());
    case kCullFaceMode:
      return glEnum(pass->GetCullFaceMode());
    case kFrontFaceMode:
      return glEnum(pass->GetFrontFaceMode());
    case kBlendEnable:
      return integer(pass->GetBlendEnable());
    case kBlendSrcFactor:
      return glEnum(pass->GetBlendSrc());
    case kBlendDesFactor:
      return glEnum(pass->GetBlendDst());
    case kAlphaTestEnable:
      return integer(pass->GetAlphaTestEnable());
    case kAlphaFunc:
      return glEnum(pass->GetAlphaFunc());
    case kAlphaRef:
      return number(pass->GetAlphaRef());
    case kPolygonOffsetEnable:
      return integer(pass->GetPolygonOffsetEnable());
    case kPolygonOffsetFactor:
      return number(pass->GetPolygonOffsetFactor());
    case kPolygonOffsetUnits:
      return number(pass->GetPolygonOffsetUnits());
    default:  // TextureUnit
      return nullptr;
  }
}

}  // namespace Engine
