#include "ios/headless/CHeadlessView.h"

#include <utility>

#include "platform/CScreenshot.h"

CHeadlessView* CHeadlessView::Create(int width, int height) {
  std::unique_ptr<platform::CSdlWindow> window = platform::CSdlWindow::Create(width, height, "zorvo battle");
  if (window == nullptr) return nullptr;
  return new CHeadlessView(std::move(window));
}

CHeadlessView::CHeadlessView(std::unique_ptr<platform::CSdlWindow> window) : m_pWindow(std::move(window)) {
  setFrameSize(static_cast<float>(m_pWindow->GetWidth()), static_cast<float>(m_pWindow->GetHeight()));
}

void CHeadlessView::swapBuffers() {
  if (!m_sScreenshotPath.empty()) {
    m_bScreenshotOk = platform::CScreenshot::Save(m_sScreenshotPath, m_pWindow->GetWidth(), m_pWindow->GetHeight());
    m_sScreenshotPath.clear();
  }
  m_pWindow->SwapBuffers();
}
