#pragma once
// A GL context with no window for tests: Mesa's surfaceless EGL platform, a
// pbuffer of the requested size as the default framebuffer, made current on
// creation. Works without any display server (llvmpipe renders).
//
//   auto gl = CHeadlessGL::Create(64, 32);
//   ASSERT_NE(gl, nullptr);
//   glClear(...); EXPECT_EQ(gl->ReadPixel(0, 0), (SPixel{...}));
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/GlesVersion.h"
#include "tests/support/SPixel.h"

class CHeadlessGL {
 public:
  // Null, with the EGL error printed, when no context could be made.
  static std::unique_ptr<CHeadlessGL> Create(
      int width, int height, platform::EGlesVersion version = platform::EGlesVersion::kEs2_0);
  ~CHeadlessGL();
  CHeadlessGL(const CHeadlessGL&) = delete;
  CHeadlessGL& operator=(const CHeadlessGL&) = delete;

  bool MakeCurrent();
  // A new pbuffer of this size in place of the old one, made current with
  // the same context: textures, programs and buffers stay. False, with the
  // EGL error printed and the old surface kept, when it cannot be made.
  bool Resize(int width, int height);
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

  // The pixel at (x, y) of the bound framebuffer, GL coordinates (origin
  // bottom left).
  SPixel ReadPixel(int x, int y) const;
  // The whole surface, packed RGBA rows, bottom row first.
  std::vector<uint8_t> ReadPixels() const;

 private:
  CHeadlessGL() = default;

  void* m_display = nullptr;  // EGLDisplay
  void* m_config = nullptr;   // EGLConfig
  void* m_surface = nullptr;  // EGLSurface
  void* m_context = nullptr;  // EGLContext
  int m_width = 0;
  int m_height = 0;
};
