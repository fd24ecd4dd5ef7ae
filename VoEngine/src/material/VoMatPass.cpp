/*
 * Keeps the render state of one drawing pass and moves it between XML and memory. Reset supplies
 * the defaults: the constructor and LoadFromStream start from it, and Save leaves out colours,
 * flags and modes that still equal them. LoadFromStream sends each recognised child element
 * through the public setters, so file values meet the same checks as values set by code, and a
 * refused one leaves the field as it was. Texture calls check their channel against the current
 * render device before they reach a CTextureUnit, so a pass filled before the device exists takes
 * no textures.
 */
#include "VoEngine/src/material/VoMatPass.h"

#include <GLES/gl.h>
#include <tinyxml.h>

#include <algorithm>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoGLEnumTable.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMatPassProperty.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMatPass, CBase)

namespace {

const char kSourceFile[] = "VoMatPass.cpp";

// Shared by Reset and Save: a colour equal to its default is not written, and reading the file
// back relies on Reset to restore it. Changing a number here therefore also changes how existing
// files that omit the element look.
const float kDefaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
const float kDefaultDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
const float kDefaultEmission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const float kDefaultSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// The manager of one kind, or null before the engine has its resource system.
CResourceManager* Manager(int index) {
  return GetEngine()->GetResourceManager(index);
}

void SetColour(float* colour, float red, float green, float blue, float alpha) {
  colour[0] = red;
  colour[1] = green;
  colour[2] = blue;
  colour[3] = alpha;
}

bool SameColour(const float* a, const float* b) { return std::equal(a, a + 4, b); }

// Because a missing attribute gives 0, an element such as FogEnable without its enable attribute
// turns the flag off, although the default is 1.
int IntAttribute(const TiXmlElement* element, const char* name) {
  int value = 0;
  // A missing attribute or one that does not start as a number reads as 0.
  if (element->QueryIntAttribute(name, &value) != TIXML_SUCCESS) value = 0;
  return value;
}

// Missing or unreadable gives 0 here too, so a Diffuse element holding only an r of 1 loads as 1,
// 0, 0, 0 and not as the default 0.8 with alpha 1.
float FloatAttribute(const TiXmlElement* element, const char* name) {
  double value = 0.0;
  if (element->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS) value = 0.0;
  return static_cast<float>(value);
}

GLenum EnumAttribute(const TiXmlElement* element, const char* name) {
  return GetGLEnumValue(element->Attribute(name));
}

// The writer's name of a value; "" for one the table lacks, which reads back
// as unknown and so leaves the reader's default in place.
const char* EnumName(GLenum value) {
  const char* name = GetGLEnumName(value);
  return name != nullptr ? name : "";
}

void WriteColour(FILE* file, const char* element, const float* colour, const float* defaults) {
  if (SameColour(colour, defaults)) return;
  std::fprintf(file, "\t\t\t\t<%s r=\"%f\" g=\"%f\" b=\"%f\" a=\"%f\" />\n", element, colour[0], colour[1], colour[2],
               colour[3]);
}

}  // namespace

CMatPass::CMatPass() { Reset(); }

CMatPass::~CMatPass() = default;

CMatPassProperty* CMatPass::GetProperty() const { return CMatPassProperty::GetInstance(); }

// The scalar fields have no initialisers in the class, so a new field needs a line here or the
// constructor leaves it indeterminate. Loading starts from here as well, which makes these values
// the meaning of anything a file leaves out.
void CMatPass::Reset() {
  m_nRenderID = kDefaultRenderID;
  std::copy(kDefaultAmbient, kDefaultAmbient + 4, m_Ambient);
  std::copy(kDefaultDiffuse, kDefaultDiffuse + 4, m_Diffuse);
  std::copy(kDefaultEmission, kDefaultEmission + 4, m_Emission);
  std::copy(kDefaultSpecular, kDefaultSpecular + 4, m_Specular);
  m_fShininess = 0.0f;
  m_pVertexShader.Release();
  m_pFragmentShader.Release();
  m_VertexParameters.Clear();
  m_FragmentParameters.Clear();
  // Assigns straight to the array, past the channel check, so all eight units are renewed even
  // when the device offers fewer or there is no device.
  for (CTextureUnit& unit : m_TextureUnits) unit = CTextureUnit();
  m_eShadeMode = GL_FLAT;
  m_ePointSmoothHint = GL_NICEST;
  m_eLineSmoothHint = GL_NICEST;
  m_ePolygonSmoothHint = GL_NICEST;
  m_eFogHint = GL_NICEST;
  m_ePerspectiveCorrectionHint = GL_NICEST;
  m_bLightEnable = 0;
  m_bFogEnable = 1;
  m_bDepthTestEnable = 1;
  m_bDepthWriteEnable = 1;
  m_eDepthFunc = GL_LEQUAL;
  m_bCullFaceEnable = 1;
  m_eCullFaceMode = GL_BACK;
  m_eFrontFaceMode = GL_CCW;
  // With these factors blending gives source * 1 + destination * 0, which is the source itself, so
  // switching on the flag alone changes nothing until a factor is set. The alpha test below
  // likewise rejects nothing at first, since GL_ALWAYS passes every fragment.
  m_bBlendEnable = 0;
  m_eBlendSrc = GL_ONE;
  m_eBlendDst = GL_ZERO;
  m_bAlphaTestEnable = 0;
  m_eAlphaFunc = GL_ALWAYS;
  m_fAlphaRef = 0.0f;
  m_bPolygonOffsetEnable = 0;
  m_fPolygonOffsetFactor = 0.0f;
  m_fPolygonOffsetUnits = 0.0f;
}

// Caps the device's count to the array size and floors it at 0: 4 units give 4, 16 give 8, a
// negative count gives 0. The engine object itself must already exist, as only the render system
// is checked for null.
int CMatPass::GetChannelCount() {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device == nullptr) return 0;
  return std::max(0, std::min(kMaxTextureUnits, device->GetMaxTextureUnits()));
}

bool CMatPass::IsShadeMode(GLenum value) { return value == GL_FLAT || value == GL_SMOOTH; }

bool CMatPass::IsHint(GLenum value) { return value == GL_DONT_CARE || value == GL_FASTEST || value == GL_NICEST; }

bool CMatPass::IsCompareFunc(GLenum value) { return value >= GL_NEVER && value <= GL_ALWAYS; }

bool CMatPass::IsCullFaceMode(GLenum value) {
  return value == GL_FRONT || value == GL_BACK || value == GL_FRONT_AND_BACK;
}

bool CMatPass::IsFrontFaceMode(GLenum value) { return value == GL_CW || value == GL_CCW; }

// GL_ZERO and GL_ONE are 0 and 1, far from the other factors, hence the separate tests. The range
// 0x0302 to 0x0308 takes in the alpha factors, the destination colour factors and
// GL_SRC_ALPHA_SATURATE, and leaves out GL_SRC_COLOR (0x0300) and its complement.
bool CMatPass::IsBlendSrc(GLenum value) {
  return value == GL_ZERO || value == GL_ONE || (value >= GL_SRC_ALPHA && value <= GL_SRC_ALPHA_SATURATE);
}

// The range here runs from 0x0300 to 0x0305, so the source colour factors are accepted, while the
// destination colour ones and GL_SRC_ALPHA_SATURATE, valid as a source, are refused.
bool CMatPass::IsBlendDst(GLenum value) {
  return value == GL_ZERO || value == GL_ONE || (value >= GL_SRC_COLOR && value <= GL_ONE_MINUS_DST_ALPHA);
}

// ---- setters ----

int CMatPass::SetRenderID(int id) {
  m_nRenderID = id;
  return 1;
}

int CMatPass::SetAmbient(float red, float green, float blue, float alpha) {
  SetColour(m_Ambient, red, green, blue, alpha);
  return 1;
}

int CMatPass::SetDiffuse(float red, float green, float blue, float alpha) {
  SetColour(m_Diffuse, red, green, blue, alpha);
  return 1;
}

int CMatPass::SetEmission(float red, float green, float blue, float alpha) {
  SetColour(m_Emission, red, green, blue, alpha);
  return 1;
}

int CMatPass::SetSpecular(float red, float green, float blue, float alpha) {
  SetColour(m_Specular, red, green, blue, alpha);
  return 1;
}

int CMatPass::SetShininess(float shininess) {
  m_fShininess = shininess;
  return 1;
}

// A null or invalid shader returns 0 and the one already held stays, so this cannot be used to
// clear it; Reset does that. LoadFromStream turns the 0 into a failed load.
int CMatPass::SetVertexShader(const CShaderPtr& shader) {
  if (shader.IsNull() || !shader->IsValid()) return 0;
  m_pVertexShader = shader;
  return 1;
}

int CMatPass::SetFragmentShader(const CShaderPtr& shader) {
  if (shader.IsNull() || !shader->IsValid()) return 0;
  m_pFragmentShader = shader;
  return 1;
}

// Generates a setter that tests the value before touching the field, so a refusal has no side
// effect. The matching signatures also let LoadFromStream keep the hint setters in a table.
#define VO_MATPASS_SET_CHECKED(method, field, check) \
  int CMatPass::method(GLenum value) {               \
    if (!check(value)) return 0;                     \
    field = value;                                   \
    return 1;                                        \
  }

VO_MATPASS_SET_CHECKED(SetShadeMode, m_eShadeMode, IsShadeMode)
VO_MATPASS_SET_CHECKED(SetPointSmoothHint, m_ePointSmoothHint, IsHint)
VO_MATPASS_SET_CHECKED(SetLineSmoothHint, m_eLineSmoothHint, IsHint)
VO_MATPASS_SET_CHECKED(SetPolygonSmoothHint, m_ePolygonSmoothHint, IsHint)
VO_MATPASS_SET_CHECKED(SetFogHint, m_eFogHint, IsHint)
VO_MATPASS_SET_CHECKED(SetPerspectiveCorrectionHint, m_ePerspectiveCorrectionHint, IsHint)
VO_MATPASS_SET_CHECKED(SetDepthFunc, m_eDepthFunc, IsCompareFunc)
VO_MATPASS_SET_CHECKED(SetCullFaceMode, m_eCullFaceMode, IsCullFaceMode)
VO_MATPASS_SET_CHECKED(SetFrontFaceMode, m_eFrontFaceMode, IsFrontFaceMode)
VO_MATPASS_SET_CHECKED(SetBlendSrc, m_eBlendSrc, IsBlendSrc)
VO_MATPASS_SET_CHECKED(SetBlendDst, m_eBlendDst, IsBlendDst)
VO_MATPASS_SET_CHECKED(SetAlphaFunc, m_eAlphaFunc, IsCompareFunc)

#undef VO_MATPASS_SET_CHECKED

#define VO_MATPASS_SET_FLAG(method, field) \
  int CMatPass::method(int enable) {       \
    field = enable;                        \
    return 1;                              \
  }

VO_MATPASS_SET_FLAG(SetLightEnable, m_bLightEnable)
VO_MATPASS_SET_FLAG(SetFogEnable, m_bFogEnable)
VO_MATPASS_SET_FLAG(SetDepthTestEnable, m_bDepthTestEnable)
VO_MATPASS_SET_FLAG(SetDepthWriteEnable, m_bDepthWriteEnable)
VO_MATPASS_SET_FLAG(SetCullFaceEnable, m_bCullFaceEnable)
VO_MATPASS_SET_FLAG(SetBlendEnable, m_bBlendEnable)
VO_MATPASS_SET_FLAG(SetAlphaTestEnable, m_bAlphaTestEnable)
VO_MATPASS_SET_FLAG(SetPolygonOffsetEnable, m_bPolygonOffsetEnable)

#undef VO_MATPASS_SET_FLAG

int CMatPass::SetAlphaRef(float ref) {
  // Written so that a NaN reference becomes 0 rather than reaching GL.
  m_fAlphaRef = ref > 1.0f ? 1.0f : (ref >= 0.0f ? ref : 0.0f);
  return 1;
}

int CMatPass::SetPolygonOffsetFactor(float factor) {
  m_fPolygonOffsetFactor = factor;
  return 1;
}

int CMatPass::SetPolygonOffsetUnits(float units) {
  m_fPolygonOffsetUnits = units;
  return 1;
}

// ---- texture units ----

namespace {

// The device is asked on every call, so the usable range follows the current render system; with
// none the count is 0 and every channel is refused.
bool InRange(int channel) { return channel >= 0 && channel < CMatPass::GetChannelCount(); }

}  // namespace

int CMatPass::SetTexture(int channel, const CTexturePtr& texture) {
  return InRange(channel) ? m_TextureUnits[channel].SetTexture(texture) : 0;
}

int CMatPass::SetFilter(int channel, GLenum minFilter, GLenum magFilter, GLenum wrapS, GLenum wrapT) {
  return InRange(channel) ? m_TextureUnits[channel].SetFilter(minFilter, magFilter, wrapS, wrapT) : 0;
}

int CMatPass::SetTexEnv(int channel, GLenum target, GLenum pname, GLenum param) {
  return InRange(channel) ? m_TextureUnits[channel].SetTexEnv(target, pname, param) : 0;
}

int CMatPass::SetUScroll(int channel, float speed) {
  return InRange(channel) ? m_TextureUnits[channel].SetUScroll(speed) : 0;
}

int CMatPass::SetVScroll(int channel, float speed) {
  return InRange(channel) ? m_TextureUnits[channel].SetVScroll(speed) : 0;
}

int CMatPass::SetFrames(int channel, unsigned int columns, unsigned int rows, unsigned int duration) {
  return InRange(channel) ? m_TextureUnits[channel].SetFrames(columns, rows, duration) : 0;
}

int CMatPass::GetMinFilter(int channel) const {
  return InRange(channel) ? static_cast<int>(m_TextureUnits[channel].GetMinFilter()) : -1;
}

int CMatPass::GetMagFilter(int channel) const {
  return InRange(channel) ? static_cast<int>(m_TextureUnits[channel].GetMagFilter()) : -1;
}

int CMatPass::GetWrapS(int channel) const {
  return InRange(channel) ? static_cast<int>(m_TextureUnits[channel].GetWrapS()) : -1;
}

int CMatPass::GetWrapT(int channel) const {
  return InRange(channel) ? static_cast<int>(m_TextureUnits[channel].GetWrapT()) : -1;
}

const float* CMatPass::GetTextureMatrix(int channel) {
  return InRange(channel) ? m_TextureUnits[channel].GetMatrix() : nullptr;
}

// Returns a reference, so a bad channel needs some live object to refer to, and unit 0 serves. A
// caller that must tell the cases apart has to check the channel first.
const CTexturePtr& CMatPass::GetTexture(int channel) const {
  return m_TextureUnits[InRange(channel) ? channel : 0].GetTexture();
}

const CTextureUnit* CMatPass::GetTextureUnit(int channel) const {
  return (channel >= 0 && channel < kMaxTextureUnits) ? &m_TextureUnits[channel] : nullptr;
}

GLuint CMatPass::GetTextureHandle() const {
  const CTexturePtr& texture = m_TextureUnits[0].GetTexture();
  return (!texture.IsNull() && texture->IsValid()) ? texture->GetHandle() : 0;
}

// The factors are ignored while blending is off. With it on, GL_SRC_ALPHA with
// GL_ONE_MINUS_SRC_ALPHA gives true, whereas additive GL_ONE with GL_ONE gives false because
// neither factor is among the four tested.
bool CMatPass::IsTransparent() const {
  if (!m_bBlendEnable) return false;
  auto readsAlpha = [](GLenum factor) {
    return factor == GL_SRC_ALPHA || factor == GL_ONE_MINUS_SRC_ALPHA || factor == GL_DST_ALPHA ||
           factor == GL_ONE_MINUS_DST_ALPHA;
  };
  return readsAlpha(m_eBlendSrc) || readsAlpha(m_eBlendDst);
}

// ---- reading ----

const char* CMatPass::LoadTextureUnit(const TiXmlElement* element, char* message, int capacity) {
  // An element without a channel attribute configures unit 0. A negative channel passes the next
  // test and is refused by SetTexture, so it ends as a texture failure.
  const int channel = IntAttribute(element, "channel");
  // A unit the device cannot sample is no error: the file serves every device.
  if (channel >= GetChannelCount()) return nullptr;
  const char* name = element->Attribute("name");
  CResourceManager* textures = Manager(kManagerTexture);
  CTexturePtr texture;
  if (textures != nullptr && name != nullptr) texture = textures->GetResource(name);
  // Success here also proves that the channel is in range, which the direct array access further
  // down depends on. The text is cut to the caller's buffer, and the returned pointer lives only
  // as long as that buffer.
  if (!SetTexture(channel, texture)) {
    std::snprintf(message, static_cast<size_t>(capacity), "Can not find texture. (%s)", name != nullptr ? name : "");
    return message;
  }

  // A filter or wrap the element does not name keeps the unit's own: the
  // unit stores all four as soon as one is acceptable.
  const CTextureUnit& unit = m_TextureUnits[channel];
  // The current value is the unit's default or what an earlier TextureUnit element for the same
  // channel left. Naming only minfilter therefore sends the new minification filter together with
  // the three stored values.
  auto orCurrent = [element](const char* attribute, GLenum current) {
    GLenum value = EnumAttribute(element, attribute);
    return value == kGLEnumUnknown ? current : value;
  };
  SetFilter(channel, orCurrent("minfilter", unit.GetMinFilter()), orCurrent("magfilter", unit.GetMagFilter()),
            orCurrent("wraps", unit.GetWrapS()), orCurrent("wrapt", unit.GetWrapT()));
  SetTexEnv(channel, EnumAttribute(element, "target"), EnumAttribute(element, "pname"),
            EnumAttribute(element, "param"));
  // Presence is tested first because FloatAttribute cannot tell a missing attribute from 0 and
  // would overwrite the stored speed.
  if (element->Attribute("uscroll") != nullptr) SetUScroll(channel, FloatAttribute(element, "uscroll"));
  if (element->Attribute("vscroll") != nullptr) SetVScroll(channel, FloatAttribute(element, "vscroll"));
  // The grid is set only as a whole: with cols and rows but no duration, all three are ignored.
  // Zero counts do pass the sign check below and are left to SetFrames.
  if (element->Attribute("cols") != nullptr && element->Attribute("rows") != nullptr &&
      element->Attribute("duration") != nullptr) {
    const int columns = IntAttribute(element, "cols");
    const int rows = IntAttribute(element, "rows");
    const int duration = IntAttribute(element, "duration");
    // A negative count would become a grid of four billion cells.
    if (columns >= 0 && rows >= 0 && duration >= 0) {
      SetFrames(channel, static_cast<unsigned int>(columns), static_cast<unsigned int>(rows),
                static_cast<unsigned int>(duration));
    }
  }
  return nullptr;
}

// The do-while makes this one statement, so it can follow an unbraced if inside the else-if chain.
// It returns from the enclosing function, and __LINE__ gives the line of the use, which tells
// failures apart in the log.
#define VO_MATPASS_FAIL(message)                                                              \
  do {                                                                                        \
    LogMessage("CMatPass::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                                 \
  } while (0)

// The null check precedes Reset, so a null element leaves the pass as it was, whereas any other
// call discards the old state even if it then fails.
int CMatPass::LoadFromStream(const TiXmlElement* element) {
  if (element == nullptr) return 0;
  Reset();

  // A new hint, flag or colour of the same shape needs only a row in its table here, plus a
  // matching line in Save so that the value reaches the file.
  struct SHint {
    const char* m_szElement;
    int (CMatPass::*m_pSetter)(GLenum);
  };
  static const SHint kHints[] = {{"PointSmoothHint", &CMatPass::SetPointSmoothHint},
                                 {"LineSmoothHint", &CMatPass::SetLineSmoothHint},
                                 {"PolygonSmoothHint", &CMatPass::SetPolygonSmoothHint},
                                 {"FogHint", &CMatPass::SetFogHint},
                                 {"PerspectiveCorrectionHint", &CMatPass::SetPerspectiveCorrectionHint}};
  struct SFlag {
    const char* m_szElement;
    int (CMatPass::*m_pSetter)(int);
  };
  static const SFlag kFlags[] = {{"LightEnable", &CMatPass::SetLightEnable},
                                 {"FogEnable", &CMatPass::SetFogEnable},
                                 {"DepthTestEnable", &CMatPass::SetDepthTestEnable},
                                 {"DepthWriteEnable", &CMatPass::SetDepthWriteEnable},
                                 {"CullFaceEnable", &CMatPass::SetCullFaceEnable},
                                 {"BlendEnable", &CMatPass::SetBlendEnable},
                                 {"AlphaTestEnable", &CMatPass::SetAlphaTestEnable},
                                 {"PolygonOffsetEnable", &CMatPass::SetPolygonOffsetEnable}};
  struct SColour {
    const char* m_szElement;
    int (CMatPass::*m_pSetter)(float, float, float, float);
  };
  static const SColour kColours[] = {{"Ambient", &CMatPass::SetAmbient},
                                     {"Diffuse", &CMatPass::SetDiffuse},
                                     {"Emission", &CMatPass::SetEmission},
                                     {"Specular", &CMatPass::SetSpecular}};

  // Elements are applied in file order and only direct children are visited. The last accepted
  // value of a repeated element stands, and the Parameters block nested in a saved shader element
  // is passed over.
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    const char* name = child->Value();
    bool done = false;
    // Names are compared without regard to case. No name occurs twice in the three tables, so
    // scanning on after a match does no second store.
    for (const SColour& colour : kColours) {
      if (StrCaseCmp(name, colour.m_szElement) != 0) continue;
      (this->*colour.m_pSetter)(FloatAttribute(child, "r"), FloatAttribute(child, "g"), FloatAttribute(child, "b"),
                                FloatAttribute(child, "a"));
      done = true;
    }
    for (const SHint& hint : kHints) {
      if (StrCaseCmp(name, hint.m_szElement) != 0) continue;
      (this->*hint.m_pSetter)(EnumAttribute(child, "hint"));
      done = true;
    }
    for (const SFlag& flag : kFlags) {
      if (StrCaseCmp(name, flag.m_szElement) != 0) continue;
      (this->*flag.m_pSetter)(IntAttribute(child, "enable"));
      done = true;
    }
    if (done) continue;

    // Elements with their own attributes are matched one by one. A name matching no branch is
    // skipped without a log line, so unknown elements do not fail the load.
    if (StrCaseCmp(name, "RenderID") == 0) {
      SetRenderID(IntAttribute(child, "id"));
    } else if (StrCaseCmp(name, "Shininess") == 0) {
      SetShininess(FloatAttribute(child, "level"));
    } else if (StrCaseCmp(name, "ShaderVertex") == 0 || StrCaseCmp(name, "ShaderFragment") == 0) {
      const char* shaderName = child->Attribute("name");
      CResourceManager* shaders = Manager(kManagerShader);
      // A missing name or manager leaves this pointer empty, which the setter refuses, so both end
      // in the failure below.
      CShaderPtr shader;
      if (shaders != nullptr && shaderName != nullptr) shader = shaders->GetResource(shaderName);
      const int stored = StrCaseCmp(name, "ShaderVertex") == 0 ? SetVertexShader(shader) : SetFragmentShader(shader);
      if (!stored) VO_MATPASS_FAIL("Can not find shader.");
    } else if (StrCaseCmp(name, "TextureUnit") == 0) {
      // Has to outlive the logging, since failure points into it; VO_MATPASS_FAIL runs inside the
      // same block.
      char message[320];
      if (const char* failure = LoadTextureUnit(child, message, sizeof(message))) VO_MATPASS_FAIL(failure);
    } else if (StrCaseCmp(name, "ShadeMode") == 0) {
      SetShadeMode(EnumAttribute(child, "mode"));
    } else if (StrCaseCmp(name, "DepthFunc") == 0) {
      SetDepthFunc(EnumAttribute(child, "func"));
    } else if (StrCaseCmp(name, "CullFaceMode") == 0) {
      SetCullFaceMode(EnumAttribute(child, "mode"));
    } else if (StrCaseCmp(name, "FrontFaceMode") == 0) {
      SetFrontFaceMode(EnumAttribute(child, "mode"));
    } else if (StrCaseCmp(name, "BlendFunc") == 0) {
      SetBlendSrc(EnumAttribute(child, "sfactor"));
      SetBlendDst(EnumAttribute(child, "dfactor"));
    } else if (StrCaseCmp(name, "AlphaFunc") == 0) {
      SetAlphaFunc(EnumAttribute(child, "func"));
      SetAlphaRef(FloatAttribute(child, "ref"));
    } else if (StrCaseCmp(name, "PolygonOffset") == 0) {
      SetPolygonOffsetFactor(FloatAttribute(child, "factor"));
      SetPolygonOffsetUnits(FloatAttribute(child, "units"));
    }
  }
  return 1;
}

#undef VO_MATPASS_FAIL

// ---- writing ----

int CMatPass::Save(FILE* file) const {
  if (file == nullptr) return 0;
  // Built once, on the first save that gets this far, and filled by the constructor's Reset, so
  // the comparisons below follow the defaults without a second list.
  static const CMatPass def;  // what is left out of the file

  std::fputs("\t\t\t<Pass>\n", file);
  std::fprintf(file, "\t\t\t\t<RenderID id=\"%d\" />\n", m_nRenderID);
  WriteColour(file, "Ambient", m_Ambient, kDefaultAmbient);
  WriteColour(file, "Diffuse", m_Diffuse, kDefaultDiffuse);
  WriteColour(file, "Emission", m_Emission, kDefaultEmission);
  WriteColour(file, "Specular", m_Specular, kDefaultSpecular);
  if (m_fShininess != def.m_fShininess) std::fprintf(file, "\t\t\t\t<Shininess level=\"%f\" />\n", m_fShininess);

  const bool vertexValid = !m_pVertexShader.IsNull() && m_pVertexShader->IsValid();
  const bool fragmentValid = !m_pFragmentShader.IsNull() && m_pFragmentShader->IsValid();
  if (vertexValid) {
    std::fprintf(file, "\t\t\t\t<ShaderVertex name=\"%s\">\n", m_pVertexShader->GetName());
    std::fputs("\t\t\t\t\t<Parameters>\n", file);
    m_VertexParameters.Save(file, "\t\t\t\t\t\t");
    std::fputs("\t\t\t\t\t</Parameters>\n", file);
    std::fputs("\t\t\t\t</ShaderVertex>\n", file);
  }
  if (fragmentValid) {
    std::fprintf(file, "\t\t\t\t<ShaderFragment name=\"%s\">\n", m_pFragmentShader->GetName());
    std::fputs("\t\t\t\t\t<Parameters>\n", file);
    m_FragmentParameters.Save(file, "\t\t\t\t\t\t");
    std::fputs("\t\t\t\t\t</Parameters>\n", file);
    std::fputs("\t\t\t\t</ShaderFragment>\n", file);
  }

  // Walks all eight units whatever the device offers. A unit without a valid texture is left out
  // completely, including any filter, scroll or frame settings it holds.
  for (int channel = 0; channel < kMaxTextureUnits; ++channel) {
    const CTextureUnit& unit = m_TextureUnits[channel];
    const CTexturePtr& texture = unit.GetTexture();
    if (texture.IsNull() || !texture->IsValid()) continue;
    std::fprintf(file,
                 "\t\t\t\t<TextureUnit channel=\"%d\" name=\"%s\" target=\"%s\" pname=\"%s\" param=\"%s\" "
                 "minfilter=\"%s\" magfilter=\"%s\" wraps=\"%s\" wrapt=\"%s\" uscroll=\"%f\" vscroll=\"%f\" "
                 "cols=\"%d\" rows=\"%d\" duration=\"%d\" />\n",
                 channel, texture->GetName(), EnumName(unit.GetEnvTarget()), EnumName(unit.GetEnvPName()),
                 EnumName(unit.GetEnvParam()), EnumName(unit.GetMinFilter()), EnumName(unit.GetMagFilter()),
                 EnumName(unit.GetWrapS()), EnumName(unit.GetWrapT()), unit.GetUScroll(), unit.GetVScroll(),
                 static_cast<int>(unit.GetColumns()), static_cast<int>(unit.GetRows()),
                 static_cast<int>(unit.GetDuration()));
  }

  // Leaving out an element at its default value works only because LoadFromStream begins with
  // Reset.
  auto writeEnum = [file](const char* element, const char* attribute, GLenum value, GLenum defaultValue) {
    if (value != defaultValue) std::fprintf(file, "\t\t\t\t<%s %s=\"%s\" />\n", element, attribute, EnumName(value));
  };
  auto writeFlag = [file](const char* element, int value, int defaultValue) {
    if (value != defaultValue) std::fprintf(file, "\t\t\t\t<%s enable=\"%d\" />\n", element, value);
  };
  writeEnum("ShadeMode", "mode", m_eShadeMode, def.m_eShadeMode);
  writeEnum("PointSmoothHint", "hint", m_ePointSmoothHint, def.m_ePointSmoothHint);
  writeEnum("LineSmoothHint", "hint", m_eLineSmoothHint, def.m_eLineSmoothHint);
  writeEnum("PolygonSmoothHint", "hint", m_ePolygonSmoothHint, def.m_ePolygonSmoothHint);
  writeEnum("FogHint", "hint", m_eFogHint, def.m_eFogHint);
  writeEnum("PerspectiveCorrectionHint", "hint", m_ePerspectiveCorrectionHint, def.m_ePerspectiveCorrectionHint);
  writeFlag("LightEnable", m_bLightEnable, def.m_bLightEnable);
  writeFlag("FogEnable", m_bFogEnable, def.m_bFogEnable);
  writeFlag("DepthTestEnable", m_bDepthTestEnable, def.m_bDepthTestEnable);
  writeFlag("DepthWriteEnable", m_bDepthWriteEnable, def.m_bDepthWriteEnable);
  writeEnum("DepthFunc", "func", m_eDepthFunc, def.m_eDepthFunc);
  writeFlag("CullFaceEnable", m_bCullFaceEnable, def.m_bCullFaceEnable);
  writeEnum("CullFaceMode", "mode", m_eCullFaceMode, def.m_eCullFaceMode);
  writeEnum("FrontFaceMode", "mode", m_eFrontFaceMode, def.m_eFrontFaceMode);
  writeFlag("BlendEnable", m_bBlendEnable, def.m_bBlendEnable);
  // One element carries both factors and the reader assigns both from it, so a change to either
  // writes the pair: GL_SRC_ALPHA as source goes out with the default GL_ZERO beside it.
  if (m_eBlendSrc != def.m_eBlendSrc || m_eBlendDst != def.m_eBlendDst) {
    std::fprintf(file, "\t\t\t\t<BlendFunc sfactor=\"%s\" dfactor=\"%s\" />\n", EnumName(m_eBlendSrc),
                 EnumName(m_eBlendDst));
  }
  writeFlag("AlphaTestEnable", m_bAlphaTestEnable, def.m_bAlphaTestEnable);
  if (m_eAlphaFunc != def.m_eAlphaFunc || m_fAlphaRef != def.m_fAlphaRef) {
    std::fprintf(file, "\t\t\t\t<AlphaFunc func=\"%s\" ref=\"%f\" />\n", EnumName(m_eAlphaFunc), m_fAlphaRef);
  }
  writeFlag("PolygonOffsetEnable", m_bPolygonOffsetEnable, def.m_bPolygonOffsetEnable);
  if (m_fPolygonOffsetFactor != def.m_fPolygonOffsetFactor || m_fPolygonOffsetUnits != def.m_fPolygonOffsetUnits) {
    std::fprintf(file, "\t\t\t\t<PolygonOffset factor=\"%f\" units=\"%f\" />\n", m_fPolygonOffsetFactor,
                 m_fPolygonOffsetUnits);
  }
  // The stream's error flag stays set once a write fails, so the single check after this covers
  // the writes above as well. An error already set before the call makes it return 0 too.
  std::fputs("\t\t\t</Pass>\n", file);
  // A full disk is a failed save, not a written one.
  return std::ferror(file) ? 0 : 1;
}

}  // namespace Engine
