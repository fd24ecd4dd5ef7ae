/*
 * Creates an offscreen EGL context and pbuffer, makes them current and reads pixels back. Create
 * fills the object step by step, so on a failure its destructor releases just what exists by then.
 * All instances share one display counted by g_displayUsers, which has no lock, so create and
 * destroy them on one thread. Drawing and reading act on whichever context is current, so with
 * several instances call MakeCurrent before switching.
 */
#include "tests/support/CHeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

namespace {

// EGL hands out one display per platform and a single eglTerminate ends it
// for everybody, so helpers alive at the same time share one initialisation.
EGLDisplay g_display = EGL_NO_DISPLAY;
int g_displayUsers = 0;

// The count rises only on success, so a caller that gets EGL_NO_DISPLAY must not call
// ReleaseDisplay. With two helpers alive it is 2, and only the second release terminates the
// display.
EGLDisplay AcquireDisplay() {
  if (g_displayUsers == 0) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
      std::fprintf(stderr, "CHeadlessGL: eglGetPlatformDisplayEXT is missing\n");
      return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) == EGL_FALSE) {
      std::fprintf(stderr, "CHeadlessGL: no surfaceless EGL display (EGL error 0x%04X)\n",
                   eglGetError());
      return EGL_NO_DISPLAY;
    }
    g_display = display;
  }
  ++g_displayUsers;
  return g_display;
}

void ReleaseDisplay() {
  if (--g_displayUsers == 0) {
    eglTerminate(g_display);
    g_display = EGL_NO_DISPLAY;
  }
}

// A pbuffer of the size; EGL_NO_SURFACE, with the EGL error printed, when
// none could be made.
EGLSurface CreatePbuffer(EGLDisplay display, EGLConfig config, int width, int height) {
  const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display, config, attributes);
  if (surface == EGL_NO_SURFACE) {
    std::fprintf(stderr, "CHeadlessGL: pbuffer %dx%d failed (EGL error 0x%04X)\n", width, height, eglGetError());
  }
  return surface;
}

}  // namespace

std::unique_ptr<CHeadlessGL> CHeadlessGL::Create(int width, int height,
                                                 platform::EGlesVersion version) {
  const bool es1 = version == platform::EGlesVersion::kEs1_1;
  EGLDisplay display = AcquireDisplay();
  if (display == EGL_NO_DISPLAY) return nullptr;
  std::unique_ptr<CHeadlessGL> gl(new CHeadlessGL());
  // From here the destructor owes one ReleaseDisplay, which covers each early return below.
  gl->m_display = display;
  gl->m_width = width;
  gl->m_height = height;

  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE, es1 ? EGL_OPENGL_ES_BIT : EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                     EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig can succeed with no match, hence the test of count. The API is bound first
  // because eglCreateContext makes a context for the bound API.
  if (eglBindAPI(EGL_OPENGL_ES_API) == EGL_FALSE ||
      eglChooseConfig(display, configAttributes, &config, 1, &count) == EGL_FALSE || count < 1) {
    std::fprintf(stderr, "CHeadlessGL: no RGBA8/depth24 pbuffer config (EGL error 0x%04X)\n",
                 eglGetError());
    return nullptr;
  }
  EGLSurface surface = CreatePbuffer(display, config, width, height);
  if (surface == EGL_NO_SURFACE) return nullptr;
  gl->m_surface = surface;
  // Kept so that Resize makes its pbuffer with the config the context was created with.
  gl->m_config = config;
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, es1 ? 1 : 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    std::fprintf(stderr, "CHeadlessGL: ES %s context failed (EGL error 0x%04X)\n",
                 es1 ? "1.1" : "2.0", eglGetError());
    return nullptr;
  }
  gl->m_context = context;
  if (!gl->MakeCurrent()) return nullptr;
  glViewport(0, 0, width, height);
  return gl;
}

CHeadlessGL::~CHeadlessGL() {
  if (m_display == nullptr) return;
  // EGL puts off destroying a current context until it is released, so it is unbound first.
  // Another helper's current context is left alone.
  if (eglGetCurrentContext() == m_context) {
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  if (m_context != nullptr) eglDestroyContext(m_display, m_context);
  if (m_surface != nullptr) eglDestroySurface(m_display, m_surface);
  // Comes last, since the calls above need a display that is still initialised.
  ReleaseDisplay();
}

bool CHeadlessGL::MakeCurrent() {
  if (eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_FALSE) {
    std::fprintf(stderr, "CHeadlessGL: eglMakeCurrent failed (EGL error 0x%04X)\n",
                 eglGetError());
    return false;
  }
  return true;
}

// The new surface is bound before the old one goes, so a failure leaves the old one in use. The
// viewport is not changed: after going from 64x32 to 128x64, the caller sets it before drawing on
// the whole surface.
bool CHeadlessGL::Resize(int width, int height) {
  EGLSurface surface = CreatePbuffer(m_display, m_config, width, height);
  if (surface == EGL_NO_SURFACE) return false;
  if (eglMakeCurrent(m_display, surface, surface, m_context) == EGL_FALSE) {
    // Printed before the cleanup, because eglGetError reports on the latest EGL call.
    std::fprintf(stderr, "CHeadlessGL: eglMakeCurrent failed (EGL error 0x%04X)\n", eglGetError());
    eglDestroySurface(m_display, surface);
    return false;
  }
  eglDestroySurface(m_display, m_surface);
  m_surface = surface;
  m_width = width;
  m_height = height;
  return true;
}

SPixel CHeadlessGL::ReadPixel(int x, int y) const {
  // Stays all zero when glReadPixels fails, so an error reads as transparent black.
  uint8_t rgba[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return SPixel{rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::vector<uint8_t> CHeadlessGL::ReadPixels() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
  // Keeps rows unpadded, to fit the vector: a 3x2 surface needs 24 bytes, but an alignment of 8
  // left by a test would pad the first 12-byte row to 16 and write past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}
