#pragma once
// Looks up GL entry points at run time. Extension functions (the ES 1.1
// `*OES` framebuffer calls among them) are not exported by every GL library
// under their names, so they are always fetched through here.

namespace platform {

class CGlLoader {
 public:
  // The function's address for the current GL implementation, or null
  // (logged) when it has none. Works with an SDL window's context and with a
  // context made directly through EGL.
  static void* GetProcAddress(const char* name);

  // The same, cast to the caller's function pointer type.
  template <typename TFunction>
  static TFunction Get(const char* name) {
    return reinterpret_cast<TFunction>(GetProcAddress(name));
  }
};

}  // namespace platform
