#pragma once
// The application window with its OpenGL ES context, backed by SDL2.
//
// Without a display (no DISPLAY and no WAYLAND_DISPLAY) it uses SDL's
// offscreen driver, which renders through Mesa's EGL with no window system;
// everything else behaves the same, so headless runs draw real frames.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/GlesVersion.h"
#include "platform/app/SWindowEvent.h"

struct SDL_Window;

namespace platform {

class CSdlWindow {
 public:
  using EventHandler = std::function<void(const SWindowEvent&)>;

  // Free heap the process keeps at the top of its heap once a window is
  // open, for the GL driver's blocks of the next frame.
  static constexpr size_t kKeptHeapTopBytes = size_t{64} << 20;

  // Opens a window of `width` x `height` (window coordinates) with an ES
  // context of the given version: RGBA8 colour, 24-bit depth, no stencil, no
  // multisampling, made current. Null on failure, with SDL's reason logged.
  // The first one opened keeps up to kKeptHeapTopBytes of freed heap.
  static std::unique_ptr<CSdlWindow> Create(int width, int height, const std::string& title,
                                            EGlesVersion version = EGlesVersion::kEs2_0);
  ~CSdlWindow();
  CSdlWindow(const CSdlWindow&) = delete;
  CSdlWindow& operator=(const CSdlWindow&) = delete;

  bool MakeCurrent();
  // Presents the back buffer. On a real display its contents are undefined
  // afterwards: read pixels back before swapping.
  void SwapBuffers();

  // Size of the GL surface in pixels (larger than the window size on a
  // high-density screen).
  int GetDrawableWidth() const;
  int GetDrawableHeight() const;
  // Size of the window in window coordinates, the space of pointer events.
  int GetWidth() const;
  int GetHeight() const;

  // Takes every pending SDL event; those with a meaning here are handed to
  // `handler` in order, the rest are dropped.
  void PumpEvents(const EventHandler& handler);

  // Text-input events flow only while text input is on (the soft keyboard's
  // open state on the original device).
  void SetTextInputActive(bool active);

  // True when running on the offscreen driver (no display).
  bool IsHeadless() const;
  EGlesVersion GetVersion() const { return m_version; }

 private:
  CSdlWindow() = default;

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;  // SDL_GLContext
  EGlesVersion m_version = EGlesVersion::kEs2_0;
  bool m_headless = false;
};

}  // namespace platform
