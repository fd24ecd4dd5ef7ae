/*
 * Filters GL state changes by comparing each request with the value last sent and returning early
 * when they match. The cache is a set of file-level variables describing one context, so it holds
 * only while changes go through these functions or are followed by a forget call. Texture and
 * pointer calls pass straight through.
 */
#include "cocos2d/gl/ccGLStateCache.h"

#include "cocos2d/core/kmGLMatrixStack.h"

namespace cocos2d {

namespace {
// Whether each attribute array is on, as far as this module knows.
bool g_vertexAttribEnabled[kCCVertexAttrib_MAX] = {false, false, false};

// What GL was last given through this module, while known.
struct SCachedState {
  // A value counts only while its known flag is set, so the defaults below are not compared with a
  // request until a real call has replaced them.
  bool programKnown = false;
  GLuint program = 0;
  bool blendKnown = false;
  bool blend = false;
  bool blendFuncKnown = false;
  GLenum source = GL_ONE;
  GLenum destination = GL_ZERO;
};
SCachedState g_cached;
}  // namespace

// A default-constructed state has every known flag false, which makes the next request of each
// kind reach GL.
void ccGLForgetCachedState() { g_cached = SCachedState(); }

void ccGLInvalidateStateCache() {
  kmGLFreeAll();
  // A new context starts with its attribute arrays disabled, so false matches it.
  for (bool& enabled : g_vertexAttribEnabled) enabled = false;
  ccGLForgetCachedState();
}

void ccGLDeleteProgram(GLuint program) {
  // A new program may get the name back.
  if (g_cached.programKnown && g_cached.program == program) g_cached.programKnown = false;
  glDeleteProgram(program);
}

void ccGLUseProgram(GLuint program) {
  if (g_cached.programKnown && g_cached.program == program) return;
  g_cached.programKnown = true;
  g_cached.program = program;
  glUseProgram(program);
}

void ccGLBlendFunc(GLenum sfactor, GLenum dfactor) {
  if (g_cached.blendFuncKnown && g_cached.source == sfactor && g_cached.destination == dfactor) return;
  g_cached.blendFuncKnown = true;
  g_cached.source = sfactor;
  g_cached.destination = dfactor;
  glBlendFunc(sfactor, dfactor);
}

void ccGLBindTexture2D(GLuint textureId) { glBindTexture(GL_TEXTURE_2D, textureId); }

void ccGLDeleteTexture(GLuint textureId) { glDeleteTextures(1, &textureId); }

void ccGLEnable(int flags) {
  // Other bits are ignored: 8 turns blending on, 7 turns it off.
  const bool blend = (flags & CC_GL_BLEND) != 0;
  if (g_cached.blendKnown && g_cached.blend == blend) return;
  g_cached.blendKnown = true;
  g_cached.blend = blend;
  if (blend) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
}

void ccGLEnableVertexAttribs(unsigned int flags) {
  static const unsigned int kFlagForIndex[kCCVertexAttrib_MAX] = {
      kCCVertexAttribFlag_Position, kCCVertexAttribFlag_Color, kCCVertexAttribFlag_TexCoords};
  for (GLuint index = 0; index < kCCVertexAttrib_MAX; ++index) {
    const bool wanted = (flags & kFlagForIndex[index]) != 0;
    // With only position on and flags of 7, index 0 is skipped while 1 and 2 are enabled; flags of
    // 0 would then disable all three.
    if (wanted == g_vertexAttribEnabled[index]) continue;
    if (wanted) {
      glEnableVertexAttribArray(index);
    } else {
      glDisableVertexAttribArray(index);
    }
    g_vertexAttribEnabled[index] = wanted;
  }
}

void ccGLVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                             const GLvoid* pointer) {
  glVertexAttribPointer(index, size, type, normalized, stride, pointer);
}

void ccSetProjectionMatrixDirty() {}

}  // namespace cocos2d
