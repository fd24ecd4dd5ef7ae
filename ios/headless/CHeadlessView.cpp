/*
 * Makes the GL window behind the view and, when a frame is presented, first copies its pixels out
 * if a capture was asked for.
 */
#include "ios/headless/CHeadlessView.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <utility>

CHeadlessView* CHeadlessView::Create(int width, int height, bool onePixel) {
  std::unique_ptr<platform::CSdlWindow> window =
      platform::CSdlWindow::Create(onePixel ? 1 : width, onePixel ? 1 : height, "zorvo battle");
  if (window == nullptr) return nullptr;
  // A normal view takes the size the window really got; a one-pixel view keeps the size asked for.
  if (!onePixel) {
    width = window->GetWidth();
    height = window->GetHeight();
  }
  return new CHeadlessView(std::move(window), width, height, onePixel);
}

CHeadlessView::CHeadlessView(std::unique_ptr<platform::CSdlWindow> window, int width, int height, bool onePixel)
    : m_pWindow(std::move(window)), m_nWidth(width), m_nHeight(height), m_bOnePixel(onePixel) {
  setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void CHeadlessView::swapBuffers() {
  if (m_pCapture != nullptr && m_bOnePixel) {
    std::fprintf(stderr, "CHeadlessView: the frames are drawn into one pixel: nothing to capture\n");
    m_pCapture->clear();
    m_pCapture = nullptr;
  }
  if (m_pCapture != nullptr) {
    const int width = m_nWidth;
    const int height = m_nHeight;
    m_pCapture->assign(static_cast<size_t>(width) * height * 4, 0);
    // Rows are read without padding, so a 2 x 3 frame fills exactly 24 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_pCapture->data());
    // One request serves one frame; the next has to be asked for again.
    m_pCapture = nullptr;
  }
  m_pWindow->SwapBuffers();
}
