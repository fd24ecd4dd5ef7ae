#include "ios/EAGLView.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "cocos2d/core/CCCommon.h"
#include "platform/CScreenshot.h"

namespace {
EAGLView* s_sharedView = nullptr;
}

EAGLView* EAGLView::viewWithSize(int width, int height) {
  std::unique_ptr<platform::CSdlWindow> window =
      platform::CSdlWindow::Create(width, height, "Zorvo", platform::EGlesVersion::kEs2_0);
  if (!window) return nullptr;
  EAGLView* view = new EAGLView(std::move(window));
  view->clearBackBuffer();
  s_sharedView = view;
  cocos2d::CCLog("surface size: %dx%d", view->getSurfaceWidth(), view->getSurfaceHeight());
  return view;
}

EAGLView* EAGLView::sharedEGLView() { return s_sharedView; }

EAGLView::EAGLView(std::unique_ptr<platform::CSdlWindow> window) : m_window(std::move(window)) {}

EAGLView::~EAGLView() {
  if (s_sharedView == this) s_sharedView = nullptr;
}

int EAGLView::getWidth() const { return std::max(m_window->GetWidth(), m_window->GetHeight()); }

int EAGLView::getHeight() const { return std::min(m_window->GetWidth(), m_window->GetHeight()); }

void EAGLView::swapBuffers() {
  if (!m_screenshotPath.empty()) {
    m_screenshotOk = platform::CScreenshot::Save(m_screenshotPath, getSurfaceWidth(), getSurfaceHeight());
    if (m_screenshotOk) cocos2d::CCLog("screenshot written to %s", m_screenshotPath.c_str());
    m_screenshotPath.clear();
  }
  m_window->SwapBuffers();
  clearBackBuffer();
}

void EAGLView::clearBackBuffer() {
  // The back buffer is undefined after a present; a frame that draws nothing
  // shows the clear colour instead of stale pixels.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void EAGLView::requestScreenshot(const std::string& path) { m_screenshotPath = path; }
