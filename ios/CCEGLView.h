#pragma once
#include "cocos2d/platform/CCEGLViewProtocol.h"

namespace cocos2d {

// The director's face of the platform view; acts on the shared EAGLView.
class CCEGLView : public CCEGLViewProtocol {
 public:
  // Created on first use; owned by the director once handed to it.
  static CCEGLView* sharedOpenGLView();
  ~CCEGLView() override;

  void end() override;
  bool isOpenGLReady() override;
  void swapBuffers() override;
  void setIMEKeyboardState(bool open) override;
  CCSize getSize() override;
  CCSize getFrameSize() override;
  float getMainScreenScale() override;

 private:
  CCEGLView() = default;
};

}  // namespace cocos2d
