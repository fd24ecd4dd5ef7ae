#include "cocos2d/gl/ccGLStateCache.h"

#include "cocos2d/core/kmGLMatrixStack.h"

namespace cocos2d {

namespace {
// Whether each attribute array is on, as far as this module knows.
bool g_vertexAttribEnabled[kCCVertexAttrib_MAX] = {false, false, false};
}  // namespace

void ccGLInvalidateStateCache() {
  kmGLFreeAll();
  for (bool& enabled : g_vertexAttribEnabled) enabled = false;
}

void ccGLDeleteProgram(GLuint program) { glDeleteProgram(program); }

void ccGLUseProgram(GLuint program) { glUseProgram(program); }

void ccGLBlendFunc(GLenum sfactor, GLenum dfactor) { glBlendFunc(sfactor, dfactor); }

void ccGLBindTexture2D(GLuint textureId) { glBindTexture(GL_TEXTURE_2D, textureId); }

void ccGLDeleteTexture(GLuint textureId) { glDeleteTextures(1, &textureId); }

void ccGLEnable(int flags) {
  if (flags & CC_GL_BLEND) {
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
