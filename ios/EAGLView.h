#pragma once
// The platform view: the window's GL surface, presented once per frame.
#include <memory>
#include <string>

#include "platform/CSdlWindow.h"

class EAGLView {
 public:
  // Opens the window and its GL ES 2.0 context; null on failure.
  static EAGLView* viewWithSize(int width, int height);
  static EAGLView* sharedEGLView();
  ~EAGLView();

  // The larger and the smaller side: the game runs in landscape.
  int getWidth() const;
  int getHeight() const;
  int getSurfaceWidth() const { return m_window->GetDrawableWidth(); }
  int getSurfaceHeight() const { return m_window->GetDrawableHeight(); }

  // Presents the frame; a requested screenshot is read before the swap.
  void swapBuffers();
  // Saves the next presented frame as PNG at `path`.
  void requestScreenshot(const std::string& path);
  // False when a requested screenshot could not be written.
  bool lastScreenshotOk() const { return m_screenshotOk; }

  platform::CSdlWindow* window() { return m_window.get(); }

 private:
  explicit EAGLView(std::unique_ptr<platform::CSdlWindow> window);
  void clearBackBuffer();

  std::unique_ptr<platform::CSdlWindow> m_window;
  std::string m_screenshotPath;
  bool m_screenshotOk = true;
};
