#include "ios/headless/CHeadlessView.h"

#include <utility>

CHeadlessView* CHeadlessView::Create(int width, int height) {
  std::unique_ptr<platform::CSdlWindow> window = platform::CSdlWindow::Create(width, height, "zorvo battle");
  if (window == nullptr) return nullptr;
  return new CHeadlessView(std::move(window));
}

CHeadlessView::CHeadlessView(std::unique_ptr<platform::CSdlWindow> window) : m_pWindow(std::move(window)) {
  setFrameSize(static_cast<float>(m_pWindow->GetWidth()), static_cast<float>(m_pWindow->GetHeight()));
}

void CHeadlessView::swapBuffers() { m_pWindow->SwapBuffers(); }
