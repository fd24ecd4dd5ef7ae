#pragma once
// The director's view of the drawing surface: sizes, design resolution and
// the point-based viewport and scissor. Platform views derive from it.
//
// It is also the door for touches: the platform hands it batches of touch
// identifiers and positions, and it maps each identifier to one of five
// reusable CCTouch slots (shared by every view of the process) and passes the
// touches on to the touch delegate as a set.
#include "cocos2d/core/CCRect.h"
#include "cocos2d/core/CCSize.h"

namespace cocos2d {

class CCSet;
class EGLTouchDelegate;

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
  // Not owned; must be set before the first touch arrives.
  virtual void setTouchDelegate(EGLTouchDelegate* delegate);
  EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }
  virtual float getScreenScaleFactor();
  virtual bool canSetContentScaleFactor();
  virtual void setContentScaleFactor(float factor);
  virtual void setViewPortInPoints(float x, float y, float w, float h);
  virtual void setScissorInPoints(float x, float y, float w, float h);
  virtual float getMainScreenScale();
  virtual void setViewName(const char* name);
  const char* getViewName() const { return m_szViewName; }

  // Touch batches: `num` platform identifiers with their positions in view
  // points. An identifier that has no slot (never began, or already ended)
  // is skipped and the rest of the batch goes on; a touch that begins while
  // all five slots are held is dropped alone.
  virtual void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
  virtual void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
  virtual void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
  virtual void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);
  // Every touch still held is cancelled (one touchesCancelled batch) and all
  // slots and identifiers are freed: for when the platform takes every touch
  // away at once (the application resigns active, the window loses focus).
  void resetTouches();

 protected:
  bool m_bNeedScale = false;
  EGLTouchDelegate* m_pDelegate = nullptr;
  float m_fScreenScaleFactor = 1.0f;
  CCSize m_obScreenSize;
  CCSize m_obDesignResolutionSize;
  CCRect m_obViewPortRect;
  char m_szViewName[50];

 private:
  // The four GL values in pixels for a rectangle in points.
  void toPixels(float x, float y, float w, float h, int out[4]);
  // A platform position in the view's point space.
  float touchX(float x) const;
  float touchY(float y) const;
  // Collects the touches of an end or cancel batch and frees their slots.
  void getSetOfTouchesEndOrCancel(CCSet* set, int num, const int ids[], const float xs[], const float ys[]);
};

}  // namespace cocos2d
