/*
 * Keeps a texture together with its filter, wrap and environment settings, and computes the
 * texture matrix that scrolls it or steps through a grid of animation cells. The setters check and
 * store values and make no GL calls. GetMatrix moves the animation on, at most once per engine
 * frame and only when called, so a unit nobody asks for its matrix stands still.
 */
#include "VoEngine/src/material/VoTextureUnit.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoMatrixMath.h"

namespace Engine {

namespace {

bool IsOneOf(GLenum value, std::initializer_list<GLenum> accepted) {
  return std::find(accepted.begin(), accepted.end(), value) != accepted.end();
}

bool IsMinFilter(GLenum value) {
  return IsOneOf(value, {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                         GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR});
}

bool IsMagFilter(GLenum value) { return IsOneOf(value, {GL_NEAREST, GL_LINEAR}); }

bool IsWrapMode(GLenum value) { return IsOneOf(value, {GL_CLAMP_TO_EDGE, GL_REPEAT}); }

// Judges the value by the parameter it is meant for; a parameter name not listed is accepted with
// whatever value it has.
bool IsEnvParamAccepted(GLenum pname, GLenum param) {
  switch (pname) {
    case GL_TEXTURE_ENV_MODE:
      return IsOneOf(param, {GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE, GL_ADD, GL_COMBINE});
    case GL_COMBINE_RGB:
      return IsOneOf(param, {GL_REPLACE, GL_MODULATE, GL_ADD, GL_ADD_SIGNED, GL_INTERPOLATE, GL_SUBTRACT,
                             GL_DOT3_RGB, GL_DOT3_RGBA});
    case GL_COMBINE_ALPHA:
      return IsOneOf(param, {GL_REPLACE, GL_MODULATE, GL_ADD, GL_ADD_SIGNED, GL_INTERPOLATE, GL_SUBTRACT});
    case GL_SRC0_RGB:
    case GL_SRC1_RGB:
    case GL_SRC2_RGB:
    case GL_SRC0_ALPHA:
    case GL_SRC1_ALPHA:
    case GL_SRC2_ALPHA:
      // The texture unit constants are consecutive, so a range test covers all 32.
      return (param >= GL_TEXTURE0 && param <= GL_TEXTURE31) ||
             IsOneOf(param, {GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR, GL_PREVIOUS});
    case GL_OPERAND0_RGB:
    case GL_OPERAND1_RGB:
    case GL_OPERAND2_RGB:
      return IsOneOf(param, {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    case GL_OPERAND0_ALPHA:
    case GL_OPERAND1_ALPHA:
    case GL_OPERAND2_ALPHA:
      return IsOneOf(param, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    default:
      return true;
  }
}

// Keeps a growing offset inside one cell; negative offsets stay as they are.
float WrapOffset(float offset, float scale) {
  // With a scale of 0.25, an offset of 0.6 holds two whole cells and becomes 0.1. An offset equal
  // to the scale is left alone.
  if (offset > scale) offset -= scale * std::trunc(offset / scale);
  return offset;
}

}  // namespace

VO_IMPLEMENT_CLASS(CTextureUnit, CBase)

CTextureUnit::CTextureUnit()
    : m_nLastUpdateFrame(0),
      m_eEnvTarget(GL_TEXTURE_ENV),
      m_eEnvPName(GL_TEXTURE_ENV_MODE),
      m_eEnvParam(GL_MODULATE),
      m_eMinFilter(GL_LINEAR),
      m_eMagFilter(GL_LINEAR),
      m_eWrapS(GL_REPEAT),
      m_eWrapT(GL_REPEAT),
      m_uColumns(1),
      m_uRows(1),
      m_uDuration(30),
      m_uFrameTick(0),
      m_uCurrentFrame(0),
      m_fUScroll(0.0f),
      m_fVScroll(0.0f),
      m_fUOffset(0.0f),
      m_fVOffset(0.0f) {
  MatrixIdentity(m_Matrix);
}

CTextureUnit::~CTextureUnit() = default;

int CTextureUnit::SetTexture(const CTexturePtr& texture) {
  // The null test must come first, as the second test goes through the pointer. A refused texture
  // leaves the current one in place.
  if (texture.IsNull() || !texture->IsValid()) return 0;
  m_pTexture = texture;
  return 1;
}

int CTextureUnit::SetFilter(GLenum minFilter, GLenum magFilter, GLenum wrapS, GLenum wrapT) {
  // One acceptable value is enough: a caller changing only some of the four
  // hands the unit's own values back for the others.
  if (!IsMinFilter(minFilter) && !IsMagFilter(magFilter) && !IsWrapMode(wrapS) && !IsWrapMode(wrapT)) return 0;
  m_eMinFilter = minFilter;
  m_eMagFilter = magFilter;
  m_eWrapS = wrapS;
  m_eWrapT = wrapT;
  return 1;
}

int CTextureUnit::SetTexEnv(GLenum target, GLenum pname, GLenum param) {
  if (target != GL_TEXTURE_ENV || !IsEnvParamAccepted(pname, param)) return 0;
  // Only one setting is held: a second call with another parameter name replaces the first and
  // does not add to it.
  m_eEnvTarget = target;
  m_eEnvPName = pname;
  m_eEnvParam = param;
  return 1;
}

int CTextureUnit::SetUScroll(float speed) {
  m_fUScroll = speed;
  // The offset starts over because GetMatrix adds it even at speed 0; setting 0 thus also removes
  // the shift reached so far.
  m_fUOffset = 0.0f;
  return 1;
}

int CTextureUnit::SetVScroll(float speed) {
  m_fVScroll = speed;
  m_fVOffset = 0.0f;
  return 1;
}

int CTextureUnit::SetFrames(unsigned int columns, unsigned int rows, unsigned int duration) {
  // A side of 0 would divide by zero in every matrix update.
  m_uColumns = std::max(columns, 1u);
  m_uRows = std::max(rows, 1u);
  m_uDuration = duration;
  m_uFrameTick = 0;
  m_uCurrentFrame = 0;
  return 1;
}

// The pointer leads to the unit's own array, which the next update overwrites.
const float* CTextureUnit::GetMatrix() {
  const int frame = GetEngine()->GetFrameCount();
  // Several calls in one frame get the same matrix and do not speed the animation up. Changes made
  // by the setters after the first call show from the next frame on. While the frame count is
  // still 0, the identity from the constructor is returned.
  if (m_nLastUpdateFrame == frame) return m_Matrix;
  m_nLastUpdateFrame = frame;

  float scaleU = 1.0f;
  float scaleV = 1.0f;
  float baseU = 0.0f;
  float baseV = 0.0f;
  if (m_uColumns > 1 || m_uRows > 1) {
    // The tick must exceed the duration, so with 30 the cell changes on every 31st update, and
    // with 0 on every update.
    if (++m_uFrameTick > m_uDuration) {
      m_uFrameTick = 0;
      // In 64 bits: a huge grid must not wrap its cell count to 0.
      const uint64_t cells = uint64_t(m_uColumns) * m_uRows;
      m_uCurrentFrame = static_cast<unsigned int>((uint64_t(m_uCurrentFrame) + 1) % cells);
    }
    // Cells are numbered row by row. With 4 columns and 2 rows, cell 5 is column 1, row 1, which
    // gives scales 0.25 and 0.5 and a base of 0.25 and 0.5.
    const unsigned int column = m_uCurrentFrame % m_uColumns;
    const unsigned int row = m_uCurrentFrame / m_uColumns;
    scaleU = 1.0f / float(m_uColumns);
    scaleV = 1.0f / float(m_uRows);
    baseU = float(column) / float(m_uColumns);
    baseV = float(row) / float(m_uRows);
  }
  if (m_fUScroll != 0.0f || m_fVScroll != 0.0f) {
    // Wraps by the size of one cell, or by the whole texture when there is no grid, where the
    // scale is 1.
    m_fUOffset = WrapOffset(m_fUOffset + m_fUScroll, scaleU);
    m_fVOffset = WrapOffset(m_fVOffset + m_fVScroll, scaleV);
  }

  // translation(base + offset) times scale, column-major.
  MatrixIdentity(m_Matrix);
  // A coordinate u becomes u * scaleU + baseU + offset; in the example above, u from 0 to 1 covers
  // 0.25 to 0.5 before any scrolling.
  m_Matrix[0] = scaleU;
  m_Matrix[5] = scaleV;
  m_Matrix[12] = baseU + m_fUOffset;
  m_Matrix[13] = baseV + m_fVOffset;
  return m_Matrix;
}

}  // namespace Engine
