#pragma once
// One way of drawing a surface once: fixed-function render states, material
// colours, an optional vertex and fragment shader pair with the pass's own
// shader parameters, up to eight texture units and the render id by which
// render stages pick passes. GL states are kept as GL enum values; files and
// property texts carry their names. Every setter keeps the old value when
// the new one is outside the state's accepted set.
#include <GLES2/gl2.h>

#include <cstdio>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/material/VoShader.h"
#include "VoEngine/src/material/VoShaderParameter.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/material/VoTextureUnit.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

class TiXmlElement;

namespace Engine {

class CMatPassProperty;

class CMatPass : public CBase {
  VO_DECLARE_CLASS()

  // Texture units a pass holds; a device may use fewer.
  static constexpr int kMaxTextureUnits = 8;
  static constexpr int kDefaultRenderID = 128;

  CMatPass();
  ~CMatPass() override;
  CMatPass(const CMatPass&) = delete;
  CMatPass& operator=(const CMatPass&) = delete;

  // The one keyword set of every pass.
  virtual CMatPassProperty* GetProperty() const;

  // Reads one "Pass" element over the defaults; 1, or 0 after a logged
  // failure (a shader or texture that cannot be found), keeping what was
  // read before it. Shader parameters in the file are not read.
  int LoadFromStream(const TiXmlElement* element);
  // Writes the pass as the material file holds it; 0 for a null file.
  int Save(FILE* file) const;
  // Releases both shaders, empties both parameter sets, restores every default.
  void Reset();

  // Texture channels usable here: min(8, the engine's render device's unit
  // count); 0 while there is no device.
  static int GetChannelCount();
  // Whether the value belongs to the state's accepted set.
  static bool IsShadeMode(GLenum value);
  static bool IsHint(GLenum value);
  static bool IsCompareFunc(GLenum value);
  static bool IsCullFaceMode(GLenum value);
  static bool IsFrontFaceMode(GLenum value);
  static bool IsBlendSrc(GLenum value);
  static bool IsBlendDst(GLenum value);

  // Fields.
  int GetRenderID() const { return m_nRenderID; }
  const float* GetAmbient() const { return m_Ambient; }
  const float* GetDiffuse() const { return m_Diffuse; }
  const float* GetEmission() const { return m_Emission; }
  const float* GetSpecular() const { return m_Specular; }
  float GetShininess() const { return m_fShininess; }
  const CShaderPtr& GetVertexShader() const { return m_pVertexShader; }
  const CShaderPtr& GetFragmentShader() const { return m_pFragmentShader; }
  // The pass's own uniform values, applied after the shaders' own; code
  // fills them (files never do).
  CShaderParameter& GetVertexParameters() { return m_VertexParameters; }
  const CShaderParameter& GetVertexParameters() const { return m_VertexParameters; }
  CShaderParameter& GetFragmentParameters() { return m_FragmentParameters; }
  const CShaderParameter& GetFragmentParameters() const { return m_FragmentParameters; }
  GLenum GetShadeMode() const { return m_eShadeMode; }
  GLenum GetPointSmoothHint() const { return m_ePointSmoothHint; }
  GLenum GetLineSmoothHint() const { return m_eLineSmoothHint; }
  GLenum GetPolygonSmoothHint() const { return m_ePolygonSmoothHint; }
  GLenum GetFogHint() const { return m_eFogHint; }
  GLenum GetPerspectiveCorrectionHint() const { return m_ePerspectiveCorrectionHint; }
  int GetLightEnable() const { return m_bLightEnable; }
  int GetFogEnable() const { return m_bFogEnable; }
  int GetDepthTestEnable() const { return m_bDepthTestEnable; }
  int GetDepthWriteEnable() const { return m_bDepthWriteEnable; }
  GLenum GetDepthFunc() const { return m_eDepthFunc; }
  int GetCullFaceEnable() const { return m_bCullFaceEnable; }
  GLenum GetCullFaceMode() const { return m_eCullFaceMode; }
  GLenum GetFrontFaceMode() const { return m_eFrontFaceMode; }
  int GetBlendEnable() const { return m_bBlendEnable; }
  GLenum GetBlendSrc() const { return m_eBlendSrc; }
  GLenum GetBlendDst() const { return m_eBlendDst; }
  int GetAlphaTestEnable() const { return m_bAlphaTestEnable; }
  GLenum GetAlphaFunc() const { return m_eAlphaFunc; }
  float GetAlphaRef() const { return m_fAlphaRef; }
  int GetPolygonOffsetEnable() const { return m_bPolygonOffsetEnable; }
  float GetPolygonOffsetFactor() const { return m_fPolygonOffsetFactor; }
  float GetPolygonOffsetUnits() const { return m_fPolygonOffsetUnits; }

  // Setters: 1 when stored, 0 when refused.
  int SetRenderID(int id);
  int SetAmbient(float red, float green, float blue, float alpha);
  int SetDiffuse(float red, float green, float blue, float alpha);
  int SetEmission(float red, float green, float blue, float alpha);
  int SetSpecular(float red, float green, float blue, float alpha);
  int SetShininess(float shininess);
  // Kept only when it points to a valid shader.
  int SetVertexShader(const CShaderPtr& shader);
  int SetFragmentShader(const CShaderPtr& shader);
  int SetShadeMode(GLenum mode);
  int SetPointSmoothHint(GLenum hint);
  int SetLineSmoothHint(GLenum hint);
  int SetPolygonSmoothHint(GLenum hint);
  int SetFogHint(GLenum hint);
  int SetPerspectiveCorrectionHint(GLenum hint);
  int SetLightEnable(int enable);
  int SetFogEnable(int enable);
  int SetDepthTestEnable(int enable);
  int SetDepthWriteEnable(int enable);
  int SetDepthFunc(GLenum func);
  int SetCullFaceEnable(int enable);
  int SetCullFaceMode(GLenum mode);
  int SetFrontFaceMode(GLenum mode);
  int SetBlendEnable(int enable);
  int SetBlendSrc(GLenum factor);
  int SetBlendDst(GLenum factor);
  int SetAlphaTestEnable(int enable);
  int SetAlphaFunc(GLenum func);
  // Clamped to 0..1; always 1.
  int SetAlphaRef(float ref);
  int SetPolygonOffsetEnable(int enable);
  int SetPolygonOffsetFactor(float factor);
  int SetPolygonOffsetUnits(float units);

  // Texture units. Each acts only for 0 <= channel < GetChannelCount() and
  // otherwise returns 0 (the filter and wrap getters -1, the matrix null).
  int SetTexture(int channel, const CTexturePtr& texture);
  int SetFilter(int channel, GLenum minFilter, GLenum magFilter, GLenum wrapS, GLenum wrapT);
  int SetTexEnv(int channel, GLenum target, GLenum pname, GLenum param);
  int SetUScroll(int channel, float speed);
  int SetVScroll(int channel, float speed);
  int SetFrames(int channel, unsigned int columns, unsigned int rows, unsigned int duration);
  int GetMinFilter(int channel) const;
  int GetMagFilter(int channel) const;
  int GetWrapS(int channel) const;
  int GetWrapT(int channel) const;
  // The unit's matrix for the current engine frame (advances its animation).
  const float* GetTextureMatrix(int channel);
  // Unit 0's texture for a channel out of range.
  const CTexturePtr& GetTexture(int channel) const;
  // The whole unit, 0 to 7 whatever the device; null outside.
  const CTextureUnit* GetTextureUnit(int channel) const;
  // GL name of unit 0's texture when it is valid, else 0.
  GLuint GetTextureHandle() const;

  // Blending on with a source or destination factor that reads alpha.
  bool IsTransparent() const;

 private:
  // Reads one "TextureUnit" element; the failure text, or null.
  const char* LoadTextureUnit(const TiXmlElement* element, char* message, int capacity);

  int m_nRenderID;
  float m_Ambient[4];
  float m_Diffuse[4];
  float m_Emission[4];
  float m_Specular[4];
  float m_fShininess;
  CShaderPtr m_pVertexShader;
  CShaderPtr m_pFragmentShader;
  CShaderParameter m_VertexParameters;
  CShaderParameter m_FragmentParameters;
  CTextureUnit m_TextureUnits[kMaxTextureUnits];
  GLenum m_eShadeMode;
  GLenum m_ePointSmoothHint;
  GLenum m_eLineSmoothHint;
  GLenum m_ePolygonSmoothHint;
  GLenum m_eFogHint;
  GLenum m_ePerspectiveCorrectionHint;
  int m_bLightEnable;
  int m_bFogEnable;
  int m_bDepthTestEnable;
  int m_bDepthWriteEnable;
  GLenum m_eDepthFunc;
  int m_bCullFaceEnable;
  GLenum m_eCullFaceMode;
  GLenum m_eFrontFaceMode;
  int m_bBlendEnable;
  GLenum m_eBlendSrc;
  GLenum m_eBlendDst;
  int m_bAlphaTestEnable;
  GLenum m_eAlphaFunc;
  float m_fAlphaRef;
  int m_bPolygonOffsetEnable;
  float m_fPolygonOffsetFactor;
  float m_fPolygonOffsetUnits;
};

}  // namespace Engine
