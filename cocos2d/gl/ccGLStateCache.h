#pragma once
// The GL calls 2D drawing makes instead of calling GL directly. The three
// vertex-attribute arrays, the program, blending and the blend function are
// cached: a call that repeats what GL already has is dropped. Whoever
// changes those behind this module's back (the 3D engine's passes) says so
// with ccGLForgetCachedState before 2D drawing goes on; the director does
// after each 3D pass. Texture binds always reach GL. Main thread only.
#include <GLES2/gl2.h>

namespace cocos2d {

// Vertex attribute indexes, the same in every program.
enum {
  kCCVertexAttrib_Position = 0,
  kCCVertexAttrib_Color = 1,
  kCCVertexAttrib_TexCoords = 2,
  kCCVertexAttrib_MAX = 3,
};

// Flags for ccGLEnableVertexAttribs.
enum {
  kCCVertexAttribFlag_None = 0,
  kCCVertexAttribFlag_Position = 1 << 0,
  kCCVertexAttribFlag_Color = 1 << 1,
  kCCVertexAttribFlag_TexCoords = 1 << 2,
  kCCVertexAttribFlag_PosColorTex =
      kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords,
};

// Server-state flags for ccGLEnable.
enum ccGLServerState {
  CC_GL_BLEND = 1 << 3,
};

// Frees the matrix stacks, forgets the cached vertex-attribute state
// (marks all three disabled without a GL call) and ccGLForgetCachedState. Call when GL state may have
// changed without this module knowing, e.g. after the context was recreated.
void ccGLInvalidateStateCache();
// Forgets what GL was last given for program, blending and blend function,
// so the next call of each reaches GL. Leaves the matrix stacks and the
// attribute arrays alone.
void ccGLForgetCachedState();

void ccGLDeleteProgram(GLuint program);
void ccGLUseProgram(GLuint program);
void ccGLBlendFunc(GLenum sfactor, GLenum dfactor);
// Binds on the active texture unit.
void ccGLBindTexture2D(GLuint textureId);
void ccGLDeleteTexture(GLuint textureId);

// Blending on when CC_GL_BLEND is set, off otherwise. Takes the plain int
// that nodes keep as their server state.
void ccGLEnable(int flags);

// Enables the attribute arrays whose flags are set and disables the others;
// only arrays whose cached state differs are touched.
void ccGLEnableVertexAttribs(unsigned int flags);

void ccGLVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                             const GLvoid* pointer);

// Kept for callers that mark the projection changed; nothing depends on it.
void ccSetProjectionMatrixDirty();

}  // namespace cocos2d
