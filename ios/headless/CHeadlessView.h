#pragma once
// The director's view of a headless battle: the GL surface of a window on
// SDL's offscreen driver (or a real one where there is a display), presented
// once a frame. Touches reach the director through it as they do through
// EAGLView.
#include <cstdint>
#include <memory>
#include <vector>

#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "platform/CSdlWindow.h"

class CHeadlessView : public cocos2d::CCEGLViewProtocol {
 public:
  // Owned by the director once handed to it; null without a GL context.
  static CHeadlessView* Create(int width, int height);

  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override;
  void setIMEKeyboardState(bool) override {}

  platform::CSdlWindow& Window() { return *m_pWindow; }
  // The next presented frame's pixels go into *out (RGBA, bottom row
  // first), read before it is presented; null stops.
  void CaptureNextFrame(std::vector<uint8_t>* out) { m_pCapture = out; }

 private:
  explicit CHeadlessView(std::unique_ptr<platform::CSdlWindow> window);

  std::unique_ptr<platform::CSdlWindow> m_pWindow;
  std::vector<uint8_t>* m_pCapture = nullptr;
};
