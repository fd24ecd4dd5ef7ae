#pragma once
// A director view over a test's headless context that keeps every frame it
// is asked to present (RGBA rows, bottom row first), a view of a size alone,
// and a 3D pass that only clears to blue, so the 2D drawing has a known
// background.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/SPixel.h"

namespace gl_test {

class FrameView : public cocos2d::CCEGLViewProtocol {
 public:
  FrameView(CHeadlessGL* gl, std::vector<uint8_t>* frame)
      : FrameView(gl, frame, static_cast<float>(gl->GetWidth()), static_cast<float>(gl->GetHeight())) {}
  // Laid out as wide x high whatever the context's size (a one-pixel
  // context draws quickly what nobody reads); a null frame keeps nothing.
  FrameView(CHeadlessGL* gl, std::vector<uint8_t>* frame, float wide, float high) : m_gl(gl), m_frame(frame) {
    setFrameSize(wide, high);
  }
  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override {
    if (m_frame != nullptr) *m_frame = m_gl->ReadPixels();
  }
  // Where the frames go from now on; null keeps none.
  void KeepFrames(std::vector<uint8_t>* frame) { m_frame = frame; }
  void setIMEKeyboardState(bool) override {}
  // One finger down and up at a point in view coordinates (origin top left),
  // as the platform hands touches over.
  void Tap(float x, float y) {
    const int id = 7;
    handleTouchesBegin(1, &id, &x, &y);
    handleTouchesEnd(1, &id, &x, &y);
  }

 private:
  CHeadlessGL* m_gl;
  std::vector<uint8_t>* m_frame;
};

// A view of any size that presents nothing: for what depends only on the
// window's size.
class SizedView : public cocos2d::CCEGLViewProtocol {
 public:
  SizedView(float wide, float high) { setFrameSize(wide, high); }
  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override {}
  void setIMEKeyboardState(bool) override {}
};

inline void ClearToBlue(float, int) {
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// The pixel at (x, y) of a frame `width` pixels wide, GL coordinates.
inline SPixel PixelAt(const std::vector<uint8_t>& frame, int width, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  if (i + 3 >= frame.size()) return SPixel{0, 0, 0, 0};
  return SPixel{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

}  // namespace gl_test
