#pragma once
// The director's view of a headless battle: the GL surface of a window on
// SDL's offscreen driver (or a real one where there is a display), presented
// once a frame. Touches reach the director through it as they do through
// EAGLView.
#include <memory>
#include <string>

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
  // The next presented frame is written as PNG at `path` before the swap;
  // whether the last such write succeeded.
  void RequestScreenshot(const std::string& path) { m_sScreenshotPath = path; }
  bool LastScreenshotOk() const { return m_bScreenshotOk; }

 private:
  explicit CHeadlessView(std::unique_ptr<platform::CSdlWindow> window);

  std::unique_ptr<platform::CSdlWindow> m_pWindow;
  std::string m_sScreenshotPath;
  bool m_bScreenshotOk = false;
};
