#include "platform/app/CGlLoader.h"

#include <EGL/egl.h>
#include <SDL.h>

#include "platform/app/CPlatformLog.h"

namespace platform {

void* CGlLoader::GetProcAddress(const char* name) {
  if (name == nullptr) return nullptr;
  void* address = nullptr;
  // SDL knows which GL library its window loaded (EGL or GLX); without SDL
  // video the context can only have come from EGL.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) address = SDL_GL_GetProcAddress(name);
  if (address == nullptr) address = reinterpret_cast<void*>(eglGetProcAddress(name));
  if (address == nullptr) CPlatformLog::Error("GL function %s is not available", name);
  return address;
}

}  // namespace platform
