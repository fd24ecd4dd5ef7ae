#pragma once
// One texture slot of a material pass: the texture with its filters, wrap
// modes and texture environment, and a texture-coordinate animation
// (constant scrolling and flip-book cells of a grid) given as a texture
// matrix. The animation advances only when the matrix is asked for, at most
// once per engine frame, so a unit drawn several times in a frame moves once
// and a unit not drawn does not move.
#include <GLES2/gl2.h>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CTextureUnit : public CBase {
  VO_DECLARE_CLASS()

  CTextureUnit();
  ~CTextureUnit() override;

  // Kept only when it is a valid texture; 1 or 0.
  int SetTexture(const CTexturePtr& texture);
  const CTexturePtr& GetTexture() const { return m_pTexture; }

  // Stores all four when at least one is an accepted value for its place;
  // 0 and nothing stored when none is.
  int SetFilter(GLenum minFilter, GLenum magFilter, GLenum wrapS, GLenum wrapT);
  // Stores the three when the target is GL_TEXTURE_ENV and the parameter
  // suits the name; 1 or 0.
  int SetTexEnv(GLenum target, GLenum pname, GLenum param);
  // Scroll speeds per update; the direction's offset restarts at 0.
  int SetUScroll(float speed);
  int SetVScroll(float speed);
  // Flip-book grid and cell duration in updates; the animation restarts.
  // A grid side of 0 is taken as 1.
  int SetFrames(unsigned int columns, unsigned int rows, unsigned int duration);

  GLenum GetEnvTarget() const { return m_eEnvTarget; }
  GLenum GetEnvPName() const { return m_eEnvPName; }
  GLenum GetEnvParam() const { return m_eEnvParam; }
  GLenum GetMinFilter() const { return m_eMinFilter; }
  GLenum GetMagFilter() const { return m_eMagFilter; }
  GLenum GetWrapS() const { return m_eWrapS; }
  GLenum GetWrapT() const { return m_eWrapT; }
  float GetUScroll() const { return m_fUScroll; }
  float GetVScroll() const { return m_fVScroll; }
  unsigned int GetColumns() const { return m_uColumns; }
  unsigned int GetRows() const { return m_uRows; }
  unsigned int GetDuration() const { return m_uDuration; }

  // The texture matrix (16 floats, column-major) for the engine's current
  // frame, advancing the animation when this frame has not done so yet.
  const float* GetMatrix();

 private:
  CTexturePtr m_pTexture;
  int m_nLastUpdateFrame;
  GLenum m_eEnvTarget;
  GLenum m_eEnvPName;
  GLenum m_eEnvParam;
  GLenum m_eMinFilter;
  GLenum m_eMagFilter;
  GLenum m_eWrapS;
  GLenum m_eWrapT;
  unsigned int m_uColumns;
  unsigned int m_uRows;
  unsigned int m_uDuration;
  unsigned int m_uFrameTick;
  unsigned int m_uCurrentFrame;
  float m_fUScroll;
  float m_fVScroll;
  float m_fUOffset;
  float m_fVOffset;
  float m_Matrix[16];
};

}  // namespace Engine
