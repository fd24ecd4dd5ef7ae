#pragma once
// The director's view of the drawing surface: sizes, design resolution and
// the point-based viewport and scissor. Platform views derive from it.
#include "cocos2d/core/CCRect.h"
#include "cocos2d/core/CCSize.h"

namespace cocos2d {

class CCEGLViewProtocol {
 public:
  CCEGLViewProtocol();
  virtual ~CCEGLViewProtocol();

  CCEGLViewProtocol(const CCEGLViewProtocol&) = delete;
  CCEGLViewProtocol& operator=(const CCEGLViewProtocol&) = delete;

  virtual void end() = 0;
  virtual bool isOpenGLReady() = 0;
  virtual void swapBuffers() = 0;
  virtual void setIMEKeyboardState(bool open) = 0;

  virtual CCRect getViewPort();
  virtual CCSize getSize();
  virtual void setFrameSize(float width, float height);
  virtual CCSize getFrameSize();
  virtual void setDesignResolutionSize(float width, float height);
  virtual float getScreenScaleFactor();
  virtual bool canSetContentScaleFactor();
  virtual void setContentScaleFactor(float factor);
  virtual void setViewPortInPoints(float x, float y, float w, float h);
  virtual void setScissorInPoints(float x, float y, float w, float h);
  virtual float getMainScreenScale();
  virtual void setViewName(const char* name);
  const char* getViewName() const { return m_szViewName; }

 protected:
  bool m_bNeedScale = false;
  float m_fScreenScaleFactor = 1.0f;
  CCSize m_obScreenSize;
  CCSize m_obDesignResolutionSize;
  CCRect m_obViewPortRect;
  char m_szViewName[50];

 private:
  // The four GL values in pixels for a rectangle in points.
  void toPixels(float x, float y, float w, float h, int out[4]);
};

}  // namespace cocos2d
