#include "ios/headless/CHeadlessView.h"

#include <GLES2/gl2.h>

#include <utility>

CHeadlessView* CHeadlessView::Create(int width, int height) {
  std::unique_ptr<platform::CSdlWindow> window = platform::CSdlWindow::Create(width, height, "zorvo battle");
  if (window == nullptr) return nullptr;
  return new CHeadlessView(std::move(window));
}

CHeadlessView::CHeadlessView(std::unique_ptr<platform::CSdlWindow> window) : m_pWindow(std::move(window)) {
  setFrameSize(static_cast<float>(m_pWindow->GetWidth()), static_cast<float>(m_pWindow->GetHeight()));
}

void CHeadlessView::swapBuffers() {
  if (m_pCapture != nullptr) {
    const int width = m_pWindow->GetWidth();
    const int height = m_pWindow->GetHeight();
    m_pCapture->assign(static_cast<size_t>(width) * height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_pCapture->data());
    m_pCapture = nullptr;
  }
  m_pWindow->SwapBuffers();
}
