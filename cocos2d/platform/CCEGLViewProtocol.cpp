#include "cocos2d/platform/CCEGLViewProtocol.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

CCEGLViewProtocol::CCEGLViewProtocol() {
  std::strncpy(m_szViewName, "Cocos2d-x Game", sizeof(m_szViewName) - 1);
  m_szViewName[sizeof(m_szViewName) - 1] = '\0';
}

CCEGLViewProtocol::~CCEGLViewProtocol() = default;

CCRect CCEGLViewProtocol::getViewPort() { return m_obViewPortRect; }

CCSize CCEGLViewProtocol::getSize() { return m_bNeedScale ? m_obDesignResolutionSize : m_obScreenSize; }

void CCEGLViewProtocol::setFrameSize(float width, float height) {
  m_obScreenSize.setSize(width, height);
  m_obViewPortRect.size.setSize(width, height);
}

CCSize CCEGLViewProtocol::getFrameSize() { return m_obScreenSize; }

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height) {
  if (width == 0.0f || height == 0.0f) return;
  m_obDesignResolutionSize.setSize(width, height);
  float scaleX = m_obScreenSize.width / width;
  float scaleY = m_obScreenSize.height / height;
  m_fScreenScaleFactor = scaleX < scaleY ? scaleX : scaleY;
  float viewW = width * m_fScreenScaleFactor;
  float viewH = height * m_fScreenScaleFactor;
  m_obViewPortRect.setRect((m_obScreenSize.width - viewW) * 0.5f, (m_obScreenSize.height - viewH) * 0.5f, viewW,
                           viewH);
  m_bNeedScale = true;
}

float CCEGLViewProtocol::getScreenScaleFactor() { return m_fScreenScaleFactor; }

bool CCEGLViewProtocol::canSetContentScaleFactor() { return false; }

void CCEGLViewProtocol::setContentScaleFactor(float factor) { m_fScreenScaleFactor = factor; }

void CCEGLViewProtocol::toPixels(float x, float y, float w, float h, int out[4]) {
  float contentScale = CCDirector::sharedDirector()->getContentScaleFactor();
  if (m_bNeedScale) {
    float factor = m_fScreenScaleFactor / contentScale;
    out[0] = static_cast<int>(x * factor + m_obViewPortRect.origin.x);
    out[1] = static_cast<int>(y * factor + m_obViewPortRect.origin.y);
    out[2] = static_cast<int>(w * factor);
    out[3] = static_cast<int>(h * factor);
  } else {
    out[0] = static_cast<int>(x * contentScale);
    out[1] = static_cast<int>(y * contentScale);
    out[2] = static_cast<int>(w * contentScale);
    out[3] = static_cast<int>(h * contentScale);
  }
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
  int px[4];
  toPixels(x, y, w, h, px);
  glViewport(px[0], px[1], px[2], px[3]);
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
  int px[4];
  toPixels(x, y, w, h, px);
  glScissor(px[0], px[1], px[2], px[3]);
}

float CCEGLViewProtocol::getMainScreenScale() { return -1.0f; }

void CCEGLViewProtocol::setViewName(const char* name) {
  if (name == nullptr || name[0] == '\0') return;
  std::strncpy(m_szViewName, name, sizeof(m_szViewName) - 1);
  m_szViewName[sizeof(m_szViewName) - 1] = '\0';
}

}  // namespace cocos2d
