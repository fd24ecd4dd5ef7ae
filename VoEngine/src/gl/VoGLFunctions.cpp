/*
 * Holds the pointer that chooses which table of GL entry points is in use, and builds the real
 * table from the linked library and the loader.
 */
#include "VoEngine/src/gl/VoGLFunctions.h"

#include "platform/app/CGlLoader.h"

namespace {

const Engine::SGLFunctions* g_pFunctions = nullptr;

}  // namespace

namespace Engine {

const SGLFunctions& GetGLRealFunctions() {
  static const SGLFunctions s_real = [] {
    SGLFunctions table;
#define VO_GL_REAL_LINKED(name) table.name = &::gl##name;
#define VO_GL_REAL_LOADED(name) table.name = platform::CGlLoader::Get<decltype(table.name)>("gl" #name);
#define VO_GL_REAL(ret, name, params, args, origin, recording, layer) VO_GL_REAL_##origin(name)
    // The origin column picks the macro: Flush becomes &::glFlush, while MatrixMode becomes a
    // loader lookup of "glMatrixMode".
    VO_GL_FUNCTIONS(VO_GL_REAL)
#undef VO_GL_REAL
#undef VO_GL_REAL_LOADED
#undef VO_GL_REAL_LINKED
    return table;
  }();
  return s_real;
}

void SetGLFunctions(const SGLFunctions* functions) { g_pFunctions = functions; }

const SGLFunctions& GetGLFunctions() { return g_pFunctions != nullptr ? *g_pFunctions : GetGLRealFunctions(); }

}  // namespace Engine
