#pragma once
// The engine's one path to GL: free functions named after the GL calls with a
// "GL" prefix, sent through the table of VoGLFunctions.h. Capability and
// vertex-attribute-array switches are cached so repeated switches cost
// nothing; fixed-function state (lights, fog) is kept in memory and reaches GL
// only in fixed-function mode, so the programmable device can turn it into
// uniforms. Process-wide state, main (GL) thread only.
#include <cstdint>

#include "VoEngine/src/gl/VoGLFunctions.h"

namespace Engine {

// Cache value of a switch whose GL state is not known (GL_INVALID_ENUM: neither 0 nor 1).
constexpr int kGLStateUnknown = 0x500;
constexpr int kGLCacheSize = 128;

// The matrix stacks live with the matrix math; they plug in here. Without
// hooks nothing is reset and the world matrix is the identity.
using GLResetMatrixStacksHook = void (*)();
using GLWorldMatrixTopHook = const float* (*)();
void GLSetMatrixStackHooks(GLResetMatrixStacksHook reset, GLWorldMatrixTopHook worldTop);

// Sets every kept state to its default (programmable 0: OpenGL ES 1.1,
// non-zero: OpenGL ES 2.0), marks every cached switch unknown, then disables
// the usual capabilities through GLDisable (in OpenGL ES 2.0 mode only those
// that OpenGL ES 2.0 knows).
void GLInitState(int programmable);
int GLIsProgrammable();
// Every cached switch and state becomes unknown; run at the start of each
// frame (the 2D drawing changes GL behind the cache).
void GLInvalidateStateCache();

// The layer's calls. GLEnable/GLDisable, the vertex attribute array
// switches, the active texture unit, blend function, clear colour and depth,
// face culling mode, front face, depth function, depth mask and the program
// in use are cached (set once a frame; deleting the program in use forgets
// it); GL_FOG only sets the fog-enabled flag; the
// fixed-function calls reach GL only in fixed-function mode; GLClearDepthf
// first sets the depth mask; every other call passes straight through.
// GLMatrixMode itself selects the engine's matrix stack (VoMatrixStacks);
// GLSendMatrixMode is the pass-through to glMatrixMode in fixed-function mode.
void GLSendMatrixMode(GLenum mode);
#define VO_GL_DECLARE(ret, name, params, args, origin, recording, layer) ret GL##name params;
VO_GL_FUNCTIONS(VO_GL_DECLARE)
#undef VO_GL_DECLARE

// Kept state readers.
GLenum GLGetActiveTexture();
int GLGetFogEnabled();
int GLGetFogMode();
float GLGetFogStart();
float GLGetFogEnd();
float GLGetFogDensity();
const float* GLGetFogColor();
float GLGetFogMin();
float GLGetFogMax();
void GLSetFogMin(float value);
void GLSetFogMax(float value);
// For light 0 or 1; null (or 1, 0, 0 for the attenuations) for any other.
const float* GLGetLightPosition(int light);
const float* GLGetLightAmbient(int light);
const float* GLGetLightDiffuse(int light);
const float* GLGetLightSpecular(int light);
float GLGetLightConstantAttenuation(int light);
float GLGetLightLinearAttenuation(int light);
float GLGetLightQuadraticAttenuation(int light);

// Mip chain uploads. A GL_TEXTURE_CUBE_MAP target uploads six faces stored
// one after another; a level larger than `largestSide` is skipped (its bytes
// still read) and the next one uploaded as the next level number.
// `dataSize` is the number of bytes at `data`: a chain that would read past
// it stops before the level that does not fit. Each returns the bytes read.
int64_t GLUploadMipmaps(GLenum target, int largestSide, int levelCount, GLint internalFormat, int width, int height,
                        GLint border, GLenum format, GLenum type, int bitsPerPixel, const void* data,
                        int64_t dataSize);
int64_t GLUploadMipmapsS3TC(GLenum target, int largestSide, int count, GLenum internalFormat, int width, int height,
                            GLint border, int bytesPerBlock, const void* data, int64_t dataSize);
int64_t GLUploadMipmapsPVRTC(GLenum target, int largestSide, int count, GLenum internalFormat, int width, int height,
                             GLint border, int bitsPerPixel, const void* data, int64_t dataSize);
int64_t GLUploadMipmapsETC1(GLenum target, int largestSide, int count, GLenum internalFormat, int width, int height,
                            GLint border, int bitsPerPixel, const void* data, int64_t dataSize);

}  // namespace Engine
