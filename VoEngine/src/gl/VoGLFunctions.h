/*
 * Lists the engine's GL entry points once, as rows that other code expands through its own X
 * macro. The rows become the function pointers of SGLFunctions, the GL-prefixed declarations in
 * VoGL.h, the assignments that fill the real table, and the recorder's thunks and table. A call
 * made through the layer goes to whichever table GetGLFunctions returns: the one last passed to
 * SetGLFunctions, or the real one when that is null. A new row therefore reaches all these places
 * at once, but a SPECIAL row also needs a hand-written thunk in the recorder, and a LINKED row
 * needs its function declared by the GL header.
 */
#pragma once
// The table of GL entry points behind the engine's GL call layer (VoGL.h).
// Two tables exist: the real one (the GL library; the OpenGL ES 1.1-only
// entry points fetched through platform::CGlLoader, never linked by name) and
// the recorder's (VoGLRecorder.h), so the layer's logic is testable without a
// GPU.
#include <GLES2/gl2.h>

// X(return type, name without "gl", parameters, arguments, origin, recording, layer)
//   origin: LINKED (OpenGL ES 2.0 library) or LOADED (CGlLoader)
//   recording: PLAIN (recorder stores the arguments) or SPECIAL (hand-written)
//   layer: DIRECT (both modes), FIXED (fixed-function mode only), CUSTOM (own logic)
#define VO_GL_FUNCTIONS(X)                                                                                      \
  X(void, Enable, (GLenum cap), (cap), LINKED, PLAIN, CUSTOM)                                                   \
  X(void, Disable, (GLenum cap), (cap), LINKED, PLAIN, CUSTOM)                                                  \
  X(void, EnableVertexAttribArray, (GLuint index), (index), LINKED, PLAIN, CUSTOM)                              \
  X(void, DisableVertexAttribArray, (GLuint index), (index), LINKED, PLAIN, CUSTOM)                             \
  X(void, ActiveTexture, (GLenum unit), (unit), LINKED, PLAIN, CUSTOM)                                          \
  X(void, ShadeModel, (GLenum mode), (mode), LOADED, PLAIN, FIXED)                                              \
  X(void, ClientActiveTexture, (GLenum unit), (unit), LOADED, PLAIN, FIXED)                                     \
  X(void, EnableClientState, (GLenum array), (array), LOADED, PLAIN, FIXED)                                     \
  X(void, DisableClientState, (GLenum array), (array), LOADED, PLAIN, FIXED)                                    \
  X(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer),                        \
    (size, type, stride, pointer), LOADED, PLAIN, FIXED)                                                        \
  X(void, NormalPointer, (GLenum type, GLsizei stride, const void* pointer), (type, stride, pointer), LOADED,   \
    PLAIN, FIXED)                                                                                               \
  X(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer),                         \
    (size, type, stride, pointer), LOADED, PLAIN, FIXED)                                                        \
  X(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer),                      \
    (size, type, stride, pointer), LOADED, PLAIN, FIXED)                                                        \
  X(void, TexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param), LOADED, PLAIN, FIXED)    \
  X(void, AlphaFunc, (GLenum func, GLfloat ref), (func, ref), LOADED, PLAIN, FIXED)                             \
  X(void, Lightf, (GLenum light, GLenum pname, GLfloat param), (light, pname, param), LOADED, PLAIN, CUSTOM)    \
  X(void, Lightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname, params), LOADED,         \
    SPECIAL, CUSTOM)                                                                                            \
  X(void, Fogf, (GLenum pname, GLfloat param), (pname, param), LOADED, PLAIN, CUSTOM)                           \
  X(void, Fogfv, (GLenum pname, const GLfloat* params), (pname, params), LOADED, SPECIAL, CUSTOM)               \
  X(void, MatrixMode, (GLenum mode), (mode), LOADED, PLAIN, CUSTOM)                                             \
  X(void, LoadMatrixf, (const GLfloat* m), (m), LOADED, SPECIAL, FIXED)                                         \
  X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer), LINKED, PLAIN, DIRECT)                  \
  X(void, BindTexture, (GLenum target, GLuint texture), (target, texture), LINKED, PLAIN, DIRECT)               \
  X(void, BlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor), LINKED, PLAIN, CUSTOM)               \
  X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),                         \
    (target, size, data, usage), LINKED, SPECIAL, DIRECT)                                                       \
  X(void, Clear, (GLbitfield mask), (mask), LINKED, PLAIN, DIRECT)                                              \
  X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a), LINKED, PLAIN, CUSTOM)        \
  X(void, ClearDepthf, (GLfloat depth), (depth), LINKED, PLAIN, CUSTOM)                                         \
  X(void, CullFace, (GLenum mode), (mode), LINKED, PLAIN, CUSTOM)                                               \
  X(void, DeleteBuffers, (GLsizei n, const GLuint* names), (n, names), LINKED, SPECIAL, DIRECT)                 \
  X(void, DeleteTextures, (GLsizei n, const GLuint* names), (n, names), LINKED, SPECIAL, DIRECT)                \
  X(void, DepthFunc, (GLenum func), (func), LINKED, PLAIN, CUSTOM)                                              \
  X(void, DepthMask, (GLboolean flag), (flag), LINKED, PLAIN, CUSTOM)                                           \
  X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count), LINKED, PLAIN, DIRECT)   \
  X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),                         \
    (mode, count, type, indices), LINKED, PLAIN, DIRECT)                                                        \
  X(void, Finish, (), (), LINKED, PLAIN, DIRECT)                                                                \
  X(void, Flush, (), (), LINKED, PLAIN, DIRECT)                                                                 \
  X(void, FrontFace, (GLenum mode), (mode), LINKED, PLAIN, CUSTOM)                                              \
  X(void, GenBuffers, (GLsizei n, GLuint* names), (n, names), LINKED, SPECIAL, DIRECT)                          \
  X(void, GenTextures, (GLsizei n, GLuint* names), (n, names), LINKED, SPECIAL, DIRECT)                         \
  X(void, GetIntegerv, (GLenum pname, GLint* data), (pname, data), LINKED, SPECIAL, DIRECT)                     \
  X(const GLubyte*, GetString, (GLenum name), (name), LINKED, SPECIAL, DIRECT)                                  \
  X(void, Hint, (GLenum target, GLenum mode), (target, mode), LINKED, PLAIN, DIRECT)                            \
  X(GLboolean, IsBuffer, (GLuint name), (name), LINKED, SPECIAL, DIRECT)                                        \
  X(GLboolean, IsTexture, (GLuint name), (name), LINKED, SPECIAL, DIRECT)                                       \
  X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units), LINKED, PLAIN, DIRECT)               \
  X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height), LINKED, PLAIN,     \
    DIRECT)                                                                                                     \
  X(void, TexImage2D,                                                                                           \
    (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,             \
     GLenum format, GLenum type, const void* pixels),                                                           \
    (target, level, internalformat, width, height, border, format, type, pixels), LINKED, SPECIAL, DIRECT)      \
  X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param), LINKED, PLAIN,     \
    DIRECT)                                                                                                     \
  X(void, PixelStorei, (GLenum pname, GLint param), (pname, param), LINKED, SPECIAL, DIRECT)                     \
  X(void, AttachShader, (GLuint program, GLuint shader), (program, shader), LINKED, PLAIN, DIRECT)              \
  X(void, BindFramebuffer, (GLenum target, GLuint name), (target, name), LINKED, PLAIN, DIRECT)                 \
  X(void, BindRenderbuffer, (GLenum target, GLuint name), (target, name), LINKED, PLAIN, DIRECT)                \
  X(GLenum, CheckFramebufferStatus, (GLenum target), (target), LINKED, SPECIAL, DIRECT)                         \
  X(void, CompileShader, (GLuint shader), (shader), LINKED, PLAIN, DIRECT)                                      \
  X(GLuint, CreateProgram, (), (), LINKED, SPECIAL, DIRECT)                                                     \
  X(GLuint, CreateShader, (GLenum type), (type), LINKED, SPECIAL, DIRECT)                                       \
  X(void, DeleteFramebuffers, (GLsizei n, const GLuint* names), (n, names), LINKED, SPECIAL, DIRECT)            \
  X(void, DeleteProgram, (GLuint program), (program), LINKED, SPECIAL, CUSTOM)                                  \
  X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* names), (n, names), LINKED, SPECIAL, DIRECT)           \
  X(void, DeleteShader, (GLuint shader), (shader), LINKED, SPECIAL, DIRECT)                                     \
  X(void, DetachShader, (GLuint program, GLuint shader), (program, shader), LINKED, PLAIN, DIRECT)              \
  X(void, FramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum rbTarget, GLuint renderbuffer),    \
    (target, attachment, rbTarget, renderbuffer), LINKED, PLAIN, DIRECT)                                        \
  X(void, FramebufferTexture2D,                                                                                 \
    (GLenum target, GLenum attachment, GLenum texTarget, GLuint texture, GLint level),                          \
    (target, attachment, texTarget, texture, level), LINKED, PLAIN, DIRECT)                                     \
  X(void, GenFramebuffers, (GLsizei n, GLuint* names), (n, names), LINKED, SPECIAL, DIRECT)                     \
  X(void, GenRenderbuffers, (GLsizei n, GLuint* names), (n, names), LINKED, SPECIAL, DIRECT)                    \
  X(GLint, GetAttribLocation, (GLuint program, const GLchar* name), (program, name), LINKED, SPECIAL, DIRECT)   \
  X(void, GetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params), LINKED,        \
    SPECIAL, DIRECT)                                                                                            \
  X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),              \
    (program, bufSize, length, infoLog), LINKED, SPECIAL, DIRECT)                                               \
  X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params), LINKED, SPECIAL,  \
    DIRECT)                                                                                                     \
  X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),                \
    (shader, bufSize, length, infoLog), LINKED, SPECIAL, DIRECT)                                                \
  X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name), LINKED, SPECIAL, DIRECT) \
  X(GLboolean, IsFramebuffer, (GLuint name), (name), LINKED, SPECIAL, DIRECT)                                   \
  X(GLboolean, IsProgram, (GLuint name), (name), LINKED, SPECIAL, DIRECT)                                       \
  X(GLboolean, IsRenderbuffer, (GLuint name), (name), LINKED, SPECIAL, DIRECT)                                  \
  X(GLboolean, IsShader, (GLuint name), (name), LINKED, SPECIAL, DIRECT)                                        \
  X(void, LinkProgram, (GLuint program), (program), LINKED, PLAIN, DIRECT)                                      \
  X(void, RenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),           \
    (target, internalformat, width, height), LINKED, PLAIN, DIRECT)                                             \
  X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),       \
    (shader, count, string, length), LINKED, SPECIAL, DIRECT)                                                   \
  X(void, Uniform1f, (GLint location, GLfloat v0), (location, v0), LINKED, PLAIN, DIRECT)                       \
  X(void, Uniform1i, (GLint location, GLint v0), (location, v0), LINKED, PLAIN, DIRECT)                         \
  X(void, Uniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1), LINKED, PLAIN, DIRECT)       \
  X(void, Uniform2i, (GLint location, GLint v0, GLint v1), (location, v0, v1), LINKED, PLAIN, DIRECT)           \
  X(void, Uniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2), LINKED,      \
    PLAIN, DIRECT)                                                                                              \
  X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value), LINKED,  \
    SPECIAL, DIRECT)                                                                                            \
  X(void, Uniform3i, (GLint location, GLint v0, GLint v1, GLint v2), (location, v0, v1, v2), LINKED, PLAIN,     \
    DIRECT)                                                                                                     \
  X(void, Uniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3),                          \
    (location, v0, v1, v2, v3), LINKED, PLAIN, DIRECT)                                                          \
  X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value), LINKED,  \
    SPECIAL, DIRECT)                                                                                            \
  X(void, Uniform4i, (GLint location, GLint v0, GLint v1, GLint v2, GLint v3), (location, v0, v1, v2, v3),      \
    LINKED, PLAIN, DIRECT)                                                                                      \
  X(void, UniformMatrix2fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),         \
    (location, count, transpose, value), LINKED, SPECIAL, DIRECT)                                               \
  X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),         \
    (location, count, transpose, value), LINKED, SPECIAL, DIRECT)                                               \
  X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),         \
    (location, count, transpose, value), LINKED, SPECIAL, DIRECT)                                               \
  X(void, UseProgram, (GLuint program), (program), LINKED, PLAIN, CUSTOM)                                       \
  X(void, VertexAttribPointer,                                                                                  \
    (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),         \
    (index, size, type, normalized, stride, pointer), LINKED, PLAIN, DIRECT)                                    \
  X(void, CompressedTexImage2D,                                                                                 \
    (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,            \
     GLsizei imageSize, const void* data),                                                                      \
    (target, level, internalformat, width, height, border, imageSize, data), LINKED, SPECIAL, DIRECT)

namespace Engine {

// One function pointer for each row of the list, typed with that row's own return type and
// parameters, so the real table and the recorder's table share exact signatures and either can
// stand behind the layer. A function of another type does not convert to the member, so a
// mismatched thunk or library declaration stops the build instead of corrupting arguments at run
// time. The pointers start null, which makes a partly filled table well defined: code calling a
// member directly has to test it first, because a LOADED entry point may be absent on the device.
struct SGLFunctions {
// Uses three of the seven columns, yet has to name all seven because each row passes seven
// arguments. The parentheses around the params column do two jobs: they keep its commas from
// splitting it into several macro arguments, and they serve as the parameter list of the pointer.
// The BlendFunc row thus becomes void(*BlendFunc)(GLenum sfactor, GLenum dfactor) = nullptr, and
// Finish, with its empty pair, becomes void(*Finish)() = nullptr. The args column repeats the
// parameter names without types, so a generated wrapper can forward them; the two columns must
// stay in step, in the same order.
#define VO_GL_MEMBER(ret, name, params, args, origin, recording, layer) ret(*name) params = nullptr;
  // Members follow the order of the list, but the code that fills the tables assigns them by name,
  // so rows may be moved or inserted without touching it. Adding or moving a row does change the
  // layout of the struct, so code sharing a table must be built against the same list. A row's
  // name has to be unique, as it becomes a member here and a function in the layer. The helper
  // macro is undefined straight after use; each expansion defines its own helper, so none depends
  // on another's columns.
  VO_GL_FUNCTIONS(VO_GL_MEMBER)
#undef VO_GL_MEMBER
};

// The GL library's entry points, filled on first use. An entry point the
// library lacks stays null and the layer then skips its calls.
const SGLFunctions& GetGLRealFunctions();

// Routes the layer's calls through `functions` (kept by pointer; it must
// outlive its use); null routes them to the real table again.
void SetGLFunctions(const SGLFunctions* functions);
// The table in use.
const SGLFunctions& GetGLFunctions();

}  // namespace Engine
