#pragma once
// The director's view of a headless battle: the GL surface of a window on
// SDL's offscreen driver (or a real one where there is a display), presented
// once a frame. Touches reach the director through it as they do through
// EAGLView.
#include <cstdint>
#include <memory>
#include <vector>

#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "platform/app/CSdlWindow.h"

class CHeadlessView : public cocos2d::CCEGLViewProtocol {
 public:
  // Owned by the director once handed to it; null without a GL context.
  // With `onePixel` the view is laid out and touched as width x height but
  // its GL surface is one pixel: every GL call is made and almost nothing
  // rasterised, for runs that read no pixels back (most of a run's time is
  // the software rasteriser's otherwise). Such a view captures nothing.
  static CHeadlessView* Create(int width, int height, bool onePixel = false);

  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override;
  void setIMEKeyboardState(bool) override {}

  platform::CSdlWindow& Window() { return *m_pWindow; }
  // The next presented frame's pixels go into *out (RGBA, bottom row
  // first), read before it is presented; null stops.
  void CaptureNextFrame(std::vector<uint8_t>* out) { m_pCapture = out; }

 private:
  CHeadlessView(std::unique_ptr<platform::CSdlWindow> window, int width, int height, bool onePixel);

  std::unique_ptr<platform::CSdlWindow> m_pWindow;
  std::vector<uint8_t>* m_pCapture = nullptr;
  int m_nWidth;
  int m_nHeight;
  bool m_bOnePixel;
};
