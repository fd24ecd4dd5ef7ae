#pragma once
// The director's view for benches that draw: presents nothing, but waits for
// the frame to be drawn.
#include <GLES2/gl2.h>

#include "cocos2d/platform/CCEGLViewProtocol.h"

class FinishingView : public cocos2d::CCEGLViewProtocol {
 public:
  FinishingView(int width, int height) { setFrameSize(static_cast<float>(width), static_cast<float>(height)); }
  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override { glFinish(); }
  void setIMEKeyboardState(bool) override {}
};
