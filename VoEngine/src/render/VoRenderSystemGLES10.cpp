/*
 * Drives OpenGL ES 1.1's fixed-function pipeline for the engine: it owns GL object names on behalf
 * of callers, loads camera and model matrices, turns material passes into GL states, and draws
 * arrays and screen-space quads. A typical frame runs SetCamera, then PushModelMatrix and
 * MultModelMatrix, then ApplyPass, SetVertexArrays and a draw call. The methods communicate
 * through GL's own bindings and a few members, such as the current camera, the primitive mode and
 * the lightmap and fog switches, so order matters. The rectangle methods load their own projection
 * and view and do not put the camera's back, so SetCamera has to run again before scene geometry
 * follows them.
 */
#include "VoEngine/src/render/VoRenderSystemGLES10.h"

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "VoEngine/src/scene/VoCamera.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/gl/VoMatrixStacks.h"
#include "VoEngine/src/core/VoMemory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CRenderSystemGLES10, CRenderSystem)

namespace {

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Two triangles, 0-1-2 and 2-3-0, sharing the diagonal from corner 0 to corner 2. The rectangle
// methods list corners as (x0,y0), (x0,y1), (x1,y1), (x1,y0), which with x0 < x1 and y0 < y1 runs
// counter-clockwise on screen, because y points down there.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};
// Fixed-function units of this device.
constexpr int kFixedTextureUnits = 2;

// Where an attribute of the vertex record lies: inside the block, or the
// offset itself when a vertex buffer is bound (no block).
const void* FieldPointer(const SRenderVertex* vertices, size_t offset) {
  // The sum is done on integers because arithmetic on a null pointer is undefined in C++. With
  // null vertices the result is just the offset, which GL reads as a position inside the bound
  // vertex buffer.
  return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(vertices) + offset);
}

// Printed for a GL string GL does not give.
const char kNoText[] = "(none)";

// glGetString returns null for a name it does not accept, and passing null to a %s format is
// undefined, so a printable text takes its place.
const char* GLText(GLenum name) {
  const GLubyte* text = GLGetString(name);
  return text != nullptr ? reinterpret_cast<const char*>(text) : kNoText;
}

}  // namespace

CRenderSystemGLES10::CRenderSystemGLES10() = default;

CRenderSystemGLES10::~CRenderSystemGLES10() = default;

int CRenderSystemGLES10::GetType() const { return kTypeGLES11; }

int CRenderSystemGLES10::Init() {
  GLConnectMatrixStacks(true);
  GLInitState(0);
  // ApplyPass walks this many units, so each pass configures units 0 and 1. Unit 1 is also the one
  // the lightmap methods use.
  m_nMaxTextureUnits = kFixedTextureUnits;
  // GL ES 1.1 has no shading language: asking would leave GL_INVALID_ENUM behind.
  LogGLStrings(false);
  LogMessage("GL Max Texture Units: %d\n", m_nMaxTextureUnits);
  LogMessage("GL Max FBO Attachments: %d\n", m_nMaxFBOAttachments);
  LogMessage("GL Max FBO Draw Buffers: %d\n", m_nMaxFBODrawBuffers);
  LogMessage("\n");
  return 1;
}

void CRenderSystemGLES10::LogGLStrings(bool shadingLanguage) {
  LogMessage("GL Vendor: %s\n", GLText(GL_VENDOR));
  LogMessage("GL Version: %s\n", GLText(GL_VERSION));
  LogMessage("GL Renderer: %s\n", GLText(GL_RENDERER));
  LogMessage("GL Shader Version: %s\n", shadingLanguage ? GLText(GL_SHADING_LANGUAGE_VERSION) : kNoText);
}

// GL may hand out the same texture names again later, with default sampling parameters, so
// remembered values must not outlive the textures they describe.
void CRenderSystemGLES10::Shutdown() {
  ForgetAllTextureParameters();
  m_ScratchBlocks.Release();
}

// Textures, buffers and shaders are rebuilt by their resource managers.
void CRenderSystemGLES10::Reload() { ForgetAllTextureParameters(); }

// The texture must already be bound to GL_TEXTURE_2D on the active unit: the handle only selects
// the remembered entry, while the GL calls act on the binding. The four values are compared as a
// set, so an identical second request sends nothing, and a change of wrapS alone sends all four
// again.
void CRenderSystemGLES10::SendTextureParameters(GLuint handle, GLint minFilter, GLint magFilter, GLint wrapS,
                                                GLint wrapT) {
  const std::array<GLint, 4> wanted = {minFilter, magFilter, wrapS, wrapT};
  auto known = m_TextureParameters.find(handle);
  if (known != m_TextureParameters.end() && known->second == wanted) return;
  GLTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  GLTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  GLTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
  GLTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
  m_TextureParameters[handle] = wanted;
}

void CRenderSystemGLES10::Enable(GLenum capability) { GLEnable(capability); }
void CRenderSystemGLES10::Disable(GLenum capability) { GLDisable(capability); }

void CRenderSystemGLES10::PushModelMatrix() {
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  GLMatrixMode(kMatrixModeWorld);
  GLPushMatrix();
  GLMatrixMode(kMatrixModeModelView);
  GLPushMatrix();
  // Recomputes the derived matrices (and GL's model-view) for the new top.
  GLMultMatrix(kIdentity);
}

void CRenderSystemGLES10::PopModelMatrix() {
  GLMatrixMode(kMatrixModeWorld);
  GLPopMatrix();
  GLMatrixMode(kMatrixModeModelView);
  GLPopMatrix();
}

// The matrix is multiplied on the right of both tops, so nested calls compose from parent to
// child: A, then B, gives V*A*B. A null matrix leaves both stacks unchanged.
void CRenderSystemGLES10::MultModelMatrix(const float* matrix) {
  if (matrix == nullptr) return;
  GLMatrixMode(kMatrixModeWorld);
  GLMultMatrix(matrix);
  GLMatrixMode(kMatrixModeModelView);
  GLMultMatrix(matrix);
}

// Works on the unit that is active at the time, so callers select it with ActiveTexture first. The
// matrix replaces the previous one, and null keeps what is loaded. The texture stack stays
// selected on return, which is why each matrix method here chooses its mode before touching a
// stack.
void CRenderSystemGLES10::SetTextureMatrix(const float* matrix) {
  if (matrix == nullptr) return;
  // The stacks keep units 0 to 3; another unit would load a different stack.
  const GLenum unit = GLGetActiveTexture();
  if (unit < GL_TEXTURE0 || unit >= GL_TEXTURE0 + 4) return;
  GLMatrixMode(kMatrixModeTexture);
  GLLoadIdentity();
  GLMultMatrix(matrix);
}

void CRenderSystemGLES10::Scissor(GLint x, GLint y, GLsizei width, GLsizei height) { GLScissor(x, y, width, height); }

void CRenderSystemGLES10::SetTextureSizeShift(int shift) { m_nTextureSizeShift = shift; }

// Decides whether an upload is needed. A zero handle, or a name GL does not know as a texture,
// gets a fresh object and true; a live one is bound and gives false, and the callers then skip the
// upload.
bool CRenderSystemGLES10::BeginTexture(GLenum target, GLuint* handle) {
  if (*handle != 0 && GLIsTexture(*handle)) {
    GLBindTexture(target, *handle);
    return false;
  }
  GLGenTextures(1, handle);
  // GL can reuse the name of a deleted texture. Without this, SendTextureParameters could find the
  // old object's values and leave the new one on GL's defaults.
  ForgetTextureParameters(*handle);
  GLBindTexture(target, *handle);
  return true;
}

// Makes a new object on each call and uploads a single level; the caller owns the returned name.
// Null data reserves storage with undefined contents, as a render target needs. GL's default
// minifying filter expects mipmaps, so a lone level 0 is incomplete for sampling until a
// non-mipmap filter is set.
GLuint CRenderSystemGLES10::CreateTextureImage(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                                               GLsizei height, GLint border, GLenum format, GLenum type,
                                               const void* data) {
  GLuint handle = 0;
  GLGenTextures(1, &handle);
  ForgetTextureParameters(handle);
  GLBindTexture(target, handle);
  // Rows are packed; GL's default of 4 would read past odd-width RGB rows.
  GLPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLTexImage2D(target, level, internalFormat, width, height, border, format, type, data);
  return handle;
}

// Returns 0 only for a null handle pointer. A handle that already names a texture returns 1 with
// its old image untouched, so replacing the pixels means calling DeleteTexture first. The texture
// stays bound to the target on the active unit.
int CRenderSystemGLES10::CreateTexture(GLenum target, int levelCount, GLint internalFormat, GLsizei width,
                                       GLsizei height, GLint border, GLenum format, GLenum type, int bitsPerPixel,
                                       const void* data, GLuint* handle) {
  if (handle == nullptr) return 0;
  if (!BeginTexture(target, handle)) return 1;
  GLPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The texture resource has checked its chain against the file already.
  GLUploadMipmaps(target, GetLargestTextureSide(width, height), levelCount, internalFormat, width, height, border,
                  format, type, bitsPerPixel, data, INT64_MAX);
  return 1;
}

// Takes its size unit in bytes per block, because S3TC stores 4x4 texel blocks of 8 or 16 bytes,
// where the other compressed formats here take bits per pixel. As in the other chain uploads, the
// limit passed is INT64_MAX, so the level count and dimensions must already match the data.
int CRenderSystemGLES10::CreateTextureS3TC(GLenum target, int levelCount, GLenum internalFormat, GLsizei width,
                                           GLsizei height, GLint border, int bytesPerBlock, const void* data,
                                           GLuint* handle) {
  if (handle == nullptr) return 0;
  if (!BeginTexture(target, handle)) return 1;
  GLUploadMipmapsS3TC(target, GetLargestTextureSide(width, height), levelCount, internalFormat, width, height,
                      border, bytesPerBlock, data, INT64_MAX);
  return 1;
}

int CRenderSystemGLES10::CreateTexturePVRTC(GLenum target, int levelCount, GLenum internalFormat, GLsizei width,
                                            GLsizei height, GLint border, int bitsPerPixel, const void* data,
                                            GLuint* handle) {
  if (handle == nullptr) return 0;
  if (!BeginTexture(target, handle)) return 1;
  GLUploadMipmapsPVRTC(target, GetLargestTextureSide(width, height), levelCount, internalFormat, width, height,
                       border, bitsPerPixel, data, INT64_MAX);
  return 1;
}

int CRenderSystemGLES10::CreateTextureETC1(GLenum target, int levelCount, GLenum internalFormat, GLsizei width,
                                           GLsizei height, GLint border, int bitsPerPixel, const void* data,
                                           GLuint* handle) {
  if (handle == nullptr) return 0;
  if (!BeginTexture(target, handle)) return 1;
  GLUploadMipmapsETC1(target, GetLargestTextureSide(width, height), levelCount, internalFormat, width, height,
                      border, bitsPerPixel, data, INT64_MAX);
  return 1;
}

// Writes zero back after deletion, so a second call with the same variable does nothing. The
// remembered parameters go even when GL no longer knows the name, since that name may come back
// for another texture.
void CRenderSystemGLES10::DeleteTexture(GLuint* handle) {
  if (handle == nullptr || *handle == 0) return;
  ForgetTextureParameters(*handle);
  if (!GLIsTexture(*handle)) return;
  GLDeleteTextures(1, handle);
  *handle = 0;
}

void CRenderSystemGLES10::BindTexture(GLuint handle) {
  // Zero passes through as a request to unbind. An unknown nonzero name is dropped, because
  // binding one in GL ES would quietly create an empty texture under it.
  if (handle != 0 && !GLIsTexture(handle)) return;
  GLBindTexture(GL_TEXTURE_2D, handle);
}

// The handle is checked and its remembered parameters are dropped, but the GL call acts on the 2D
// texture bound to the active unit, so the caller binds this handle first. Forgetting the entry
// makes the next SendTextureParameters send its full set.
void CRenderSystemGLES10::SetTextureParameter(GLuint handle, GLenum name, GLint value) {
  if (handle == 0 || !GLIsTexture(handle)) return;
  ForgetTextureParameters(handle);
  GLTexParameteri(GL_TEXTURE_2D, name, value);
}

void CRenderSystemGLES10::ActiveTexture(GLenum unit) { GLActiveTexture(unit); }

// An existing buffer is only bound and 1 is returned; the data is not uploaded again, so new
// contents need the buffer deleted first. On success the buffer stays bound to the target. Empty
// or null input returns 0 without touching GL.
int CRenderSystemGLES10::CreateBuffer(GLenum target, GLsizeiptr size, const void* data, GLenum usage,
                                      GLuint* handle) {
  if (size <= 0 || data == nullptr || handle == nullptr) return 0;
  if (*handle != 0 && GLIsBuffer(*handle)) {
    GLBindBuffer(target, *handle);
    return 1;
  }
  GLGenBuffers(1, handle);
  GLBindBuffer(target, *handle);
  GLBufferData(target, size, data, usage);
  return 1;
}

int CRenderSystemGLES10::DeleteBuffer(GLuint* handle) {
  if (handle == nullptr || *handle == 0 || !GLIsBuffer(*handle)) return 0;
  GLDeleteBuffers(1, handle);
  *handle = 0;
  return 0;
}

void CRenderSystemGLES10::BindBuffer(GLenum target, GLuint handle) {
  if (handle != 0 && !GLIsBuffer(handle)) return;
  GLBindBuffer(target, handle);
}

GLuint CRenderSystemGLES10::CreateRenderbuffer() {
  GLuint handle = 0;
  GLGenRenderbuffers(1, &handle);
  // A generated name becomes a renderbuffer object only at its first bind. Until then
  // GLIsRenderbuffer answers false, and the methods that check it would ignore the handle.
  GLBindRenderbuffer(GL_RENDERBUFFER, handle);
  return handle;
}

void CRenderSystemGLES10::DeleteRenderbuffer(GLuint* handle) {
  if (handle == nullptr || *handle == 0 || !GLIsRenderbuffer(*handle)) return;
  GLDeleteRenderbuffers(1, handle);
  *handle = 0;
}

void CRenderSystemGLES10::BindRenderbuffer(GLuint handle) {
  if (handle != 0 && !GLIsRenderbuffer(handle)) return;
  GLBindRenderbuffer(GL_RENDERBUFFER, handle);
}

// Gives the renderbuffer new storage, so earlier contents are lost, and leaves it bound.
void CRenderSystemGLES10::RenderbufferStorage(GLuint handle, GLenum internalFormat, GLsizei width, GLsizei height) {
  if (handle == 0 || !GLIsRenderbuffer(handle)) return;
  GLBindRenderbuffer(GL_RENDERBUFFER, handle);
  GLRenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
}

GLuint CRenderSystemGLES10::CreateFramebuffer() {
  GLuint handle = 0;
  GLGenFramebuffers(1, &handle);
  // Binding turns the generated name into a framebuffer object, which the later checks require. It
  // also redirects drawing, so rendering goes to the new framebuffer until BindFramebuffer selects
  // another.
  GLBindFramebuffer(GL_FRAMEBUFFER, handle);
  return handle;
}

void CRenderSystemGLES10::DeleteFramebuffer(GLuint* handle) {
  if (handle == nullptr || *handle == 0 || !GLIsFramebuffer(*handle)) return;
  GLDeleteFramebuffers(1, handle);
  *handle = 0;
}

void CRenderSystemGLES10::BindFramebuffer(GLuint handle) {
  if (handle != 0 && !GLIsFramebuffer(handle)) return;
  GLBindFramebuffer(GL_FRAMEBUFFER, handle);
}

// Framebuffer 0 is refused, because GL does not count the default framebuffer as an object and it
// takes no attachments. Both objects stay bound afterwards, so IsFramebufferComplete can be asked
// straight away.
void CRenderSystemGLES10::AttachRenderbuffer(GLuint framebuffer, GLenum attachment, GLuint renderbuffer) {
  if (!GLIsFramebuffer(framebuffer) || !GLIsRenderbuffer(renderbuffer)) return;
  GLBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  GLBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  GLFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

// Attaches mipmap level 0. The texture also replaces the 2D binding of the active unit and stays
// there, so it must be unbound or replaced before drawing into the framebuffer; sampling a texture
// while rendering to it gives undefined results.
void CRenderSystemGLES10::AttachTexture(GLuint framebuffer, GLenum attachment, GLuint texture) {
  if (!GLIsFramebuffer(framebuffer) || !GLIsTexture(texture)) return;
  GLBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  GLBindTexture(GL_TEXTURE_2D, texture);
  GLFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
}

// Tests the framebuffer bound at this moment, not a particular handle.
int CRenderSystemGLES10::IsFramebufferComplete() {
  return GLCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE ? 1 : 0;
}

void CRenderSystemGLES10::SetClearColour(float red, float green, float blue) {
  m_ClearColour[0] = red;
  m_ClearColour[1] = green;
  m_ClearColour[2] = blue;
}

// Clears the chosen buffers of the bound framebuffer, depth to the far value 1.0. Alpha comes from
// m_fClearAlpha, which SetClearColour leaves alone. The depth mask stays open afterwards; a pass
// with depth testing sets it again.
void CRenderSystemGLES10::Clear(int colour, int depth) {
  GLbitfield mask = 0;
  if (colour != 0) mask |= GL_COLOR_BUFFER_BIT;
  if (depth != 0) mask |= GL_DEPTH_BUFFER_BIT;
  if (mask == 0) return;
  // A closed depth mask would make the depth clear do nothing.
  GLDepthMask(GL_TRUE);
  GLClearDepthf(1.0f);
  GLClearColor(m_ClearColour[0], m_ClearColour[1], m_ClearColour[2], m_fClearAlpha);
  GLClear(mask);
}

void CRenderSystemGLES10::SetCameraEnabled(int enabled) { m_bCameraEnabled = enabled; }

bool CRenderSystemGLES10::OrientationAngle(int orientation, float* degrees) {
  switch (orientation) {
    case 0: *degrees = 0.0f; return true;
    case 1: *degrees = 180.0f; return true;
    case 2: *degrees = 90.0f; return true;
    case 3: *degrees = -90.0f; return true;
    default: return false;
  }
}

// Loads projection, world and model-view from the camera, discarding the current tops of those
// stacks. While cameras are disabled the call changes nothing, not even the current camera used by
// the screen-space methods. An orientation outside 0 to 3, or a camera that is neither kind,
// leaves the projection as identity.
void CRenderSystemGLES10::SetCamera(CCamera* camera) {
  if (camera == nullptr || m_bCameraEnabled == 0) return;
  m_pCurrentCamera = camera;

  GLMatrixMode(kMatrixModeProjection);
  GLLoadIdentity();
  float angle = 0.0f;
  const int orientation = camera->GetOrientation();
  if (OrientationAngle(orientation, &angle)) {
    // The class test guards the static_cast below: a type number alone does not prove that the
    // object has the 3D members.
    if (camera->GetCameraType() == 1 && IsKindOf(camera, &CCamera3D::s_ClassInfo)) {
      const CCamera3D* camera3D = static_cast<const CCamera3D*>(camera);
      // The rotation is multiplied in before the projection, so it acts on the projected image:
      // the picture turns about the screen's centre rather than the camera turning in the world.
      GLRotate(angle, 0.0f, 0.0f, 1.0f);
      GLPerspective(camera3D->GetFov(), camera3D->GetAspect(), camera3D->GetNear(), camera3D->GetFar());
    } else if (camera->GetCameraType() == 0 && IsKindOf(camera, &CCamera2D::s_ClassInfo)) {
      const CCamera2D* camera2D = static_cast<const CCamera2D*>(camera);
      GLRotate(angle, 0.0f, 0.0f, 1.0f);
      if (orientation < 2) {
        GLOrtho(camera2D->GetLeft(), camera2D->GetRight(), camera2D->GetBottom(), camera2D->GetTop(),
                camera2D->GetNear(), camera2D->GetFar());
      } else {
        // Orientations 2 and 3 are quarter turns, so the box's vertical extents are passed as left
        // and right and its horizontal ones as bottom and top.
        GLOrtho(camera2D->GetTop(), camera2D->GetBottom(), camera2D->GetRight(), camera2D->GetLeft(),
                camera2D->GetNear(), camera2D->GetFar());
      }
    }
  }

  GLMatrixMode(kMatrixModeWorld);
  GLLoadIdentity();
  GLMatrixMode(kMatrixModeModelView);
  GLLoadIdentity();
  const float* position = camera->GetPosition();
  const float* offset = camera->GetOffset();
  const float* direction = camera->GetDirection();
  const float* up = camera->GetUp();
  const float eye[3] = {position[0] + offset[0], position[1] + offset[1], position[2] + offset[2]};
  // GLLookAt wants a target point while the camera keeps a direction, so the direction is added to
  // the eye. Position (1,2,3) with offset (0,1,0) puts the eye at (1,3,3); direction (0,0,-1) then
  // gives the target (1,3,2).
  GLLookAt(eye[0], eye[1], eye[2], eye[0] + direction[0], eye[1] + direction[1], eye[2] + direction[2], up[0], up[1],
           up[2]);
}

void CRenderSystemGLES10::SetPassEnabled(int enabled) { m_bPassEnabled = enabled; }

bool CRenderSystemGLES10::IsUsable(const CTexture* texture, const int* count) {
  return texture != nullptr && count != nullptr && texture->IsValid() != 0;
}

void CRenderSystemGLES10::ApplyPassStates(CMatPass* pass) {
  // Fog needs both the pass and the device switch, so SetFogEnabled shows its effect when the next
  // pass is applied, not at once.
  if (pass->GetFogEnable() != 0 && m_bFogEnabled != 0) {
    GLEnable(GL_FOG);
  } else {
    GLDisable(GL_FOG);
  }
  if (pass->GetBlendEnable() != 0) {
    GLEnable(GL_BLEND);
    GLBlendFunc(pass->GetBlendSrc(), pass->GetBlendDst());
  } else {
    GLDisable(GL_BLEND);
  }
  if (pass->GetDepthTestEnable() != 0) {
    GLEnable(GL_DEPTH_TEST);
    GLDepthMask(GLboolean(pass->GetDepthWriteEnable() & 0xFF));
    GLDepthFunc(pass->GetDepthFunc());
  } else {
    // Depth function and mask are left as they were, because GL neither tests nor writes depth
    // while the test is off.
    GLDisable(GL_DEPTH_TEST);
  }
  if (pass->GetCullFaceEnable() != 0) {
    GLEnable(GL_CULL_FACE);
    GLCullFace(pass->GetCullFaceMode());
    GLFrontFace(pass->GetFrontFaceMode());
  } else {
    GLDisable(GL_CULL_FACE);
  }
  if (pass->GetPolygonOffsetEnable() != 0) {
    GLEnable(GL_POLYGON_OFFSET_FILL);
    GLPolygonOffset(pass->GetPolygonOffsetFactor(), pass->GetPolygonOffsetUnits());
  } else {
    GLDisable(GL_POLYGON_OFFSET_FILL);
  }
}

// Makes the pass current and writes its states to GL. Returns 0 only for null; with passes
// disabled it returns 1, keeps the former current pass and leaves the GL state alone, so callers
// still draw with whatever is set.
int CRenderSystemGLES10::ApplyPass(CMatPass* pass) {
  if (pass == nullptr) return 0;
  if (m_bPassEnabled == 0) return 1;
  m_pCurrentPass = pass;

  if (pass->GetLightEnable() != 0) {
    GLEnable(GL_LIGHTING);
  } else {
    GLDisable(GL_LIGHTING);
  }
  if (pass->GetAlphaTestEnable() != 0) {
    GLEnable(GL_ALPHA_TEST);
    GLAlphaFunc(pass->GetAlphaFunc(), pass->GetAlphaRef());
  } else {
    GLDisable(GL_ALPHA_TEST);
  }
  ApplyPassStates(pass);
  GLShadeModel(pass->GetShadeMode());
  GLHint(GL_POINT_SMOOTH_HINT, pass->GetPointSmoothHint());
  GLHint(GL_LINE_SMOOTH_HINT, pass->GetLineSmoothHint());
  GLHint(GL_FOG_HINT, pass->GetFogHint());
  GLHint(GL_PERSPECTIVE_CORRECTION_HINT, pass->GetPerspectiveCorrectionHint());

  // Units without a usable texture are switched off and unbound, so nothing from the previous pass
  // shows through. That includes unit 1, so SetLightmap has to be called after ApplyPass, or the
  // pass removes or replaces the lightmap.
  for (int i = 0; i < m_nMaxTextureUnits; ++i) {
    const CTextureUnit* unit = i < CMatPass::kMaxTextureUnits ? pass->GetTextureUnit(i) : nullptr;
    const CTexturePtr* texture = unit != nullptr ? &unit->GetTexture() : nullptr;
    GLActiveTexture(GL_TEXTURE0 + GLenum(i));
    if (texture != nullptr && IsUsable(texture->Get(), texture->GetCountPointer())) {
      const GLenum target = (*texture)->GetTarget();
      GLEnable(GL_TEXTURE_2D);
      GLBindTexture(target, (*texture)->GetHandle());
      GLTexParameteri(target, GL_TEXTURE_MIN_FILTER, GLint(unit->GetMinFilter()));
      GLTexParameteri(target, GL_TEXTURE_MAG_FILTER, GLint(unit->GetMagFilter()));
      GLTexParameteri(target, GL_TEXTURE_WRAP_S, GLint(unit->GetWrapS()));
      GLTexParameteri(target, GL_TEXTURE_WRAP_T, GLint(unit->GetWrapT()));
      SetTextureMatrix(pass->GetTextureMatrix(i));
    } else {
      GLDisable(GL_TEXTURE_2D);
      GLBindTexture(GL_TEXTURE_2D, 0);
    }
  }
  // Each unit was selected once; unit 0 is the one left active.
  GLActiveTexture(GL_TEXTURE0);
  return 1;
}

// Sets the switch that SetLightmap obeys and turns texturing on unit 1 on or off. Unit 0 is made
// active again, as other calls expect to find it.
void CRenderSystemGLES10::EnableLightmap(int enabled) {
  m_bLightmapEnabled = enabled;
  GLActiveTexture(GL_TEXTURE1);
  if (enabled != 0) {
    GLEnable(GL_TEXTURE_2D);
  } else {
    GLDisable(GL_TEXTURE_2D);
  }
  GLActiveTexture(GL_TEXTURE0);
}

// Puts the texture on unit 1, modulating the result of unit 0. A null or invalid texture turns
// unit 1 off whatever the switch says, while a valid one is ignored when lightmaps are disabled.
void CRenderSystemGLES10::SetLightmap(CTexture* texture, int linearFilter) {
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  if (texture == nullptr || texture->IsValid() == 0) {
    GLActiveTexture(GL_TEXTURE1);
    GLDisable(GL_TEXTURE_2D);
    GLActiveTexture(GL_TEXTURE0);
    return;
  }
  if (m_bLightmapEnabled == 0) return;
  const GLenum target = texture->GetTarget();
  const GLint filter = linearFilter != 0 ? GL_LINEAR : GL_NEAREST;
  GLActiveTexture(GL_TEXTURE1);
  GLEnable(GL_TEXTURE_2D);
  GLBindTexture(target, texture->GetHandle());
  GLTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
  GLTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
  // Clamping keeps filtered samples at the border from blending in texels of the opposite edge.
  GLTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  GLTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // A pass may have left its own matrix on unit 1; identity makes the lightmap coordinates apply
  // as stored in the vertices.
  SetTextureMatrix(kIdentity);
  GLActiveTexture(GL_TEXTURE0);
}

void CRenderSystemGLES10::SetLightDirection(float x, float y, float z) { StoreLightDirection(x, y, z); }

// The ambient, diffuse and specular setters only store their colours in members and send nothing
// to GL.
void CRenderSystemGLES10::SetLightAmbient(float red, float green, float blue) {
  m_LightAmbient[0] = red;
  m_LightAmbient[1] = green;
  m_LightAmbient[2] = blue;
}

void CRenderSystemGLES10::SetLightDiffuse(float red, float green, float blue) {
  m_LightDiffuse[0] = red;
  m_LightDiffuse[1] = green;
  m_LightDiffuse[2] = blue;
}

void CRenderSystemGLES10::SetLightSpecular(float red, float green, float blue) {
  m_LightSpecular[0] = red;
  m_LightSpecular[1] = green;
  m_LightSpecular[2] = blue;
}

// This device draws unlit: lighting stays off whatever is asked.
void CRenderSystemGLES10::EnableLighting(int) { m_bLightingEnabled = 0; }

void CRenderSystemGLES10::SetLight(int, const float*, const float*, const float*, const float*, float, float, float) {
  GLDisable(GL_LIGHTING);
}

void CRenderSystemGLES10::DisableLights() {
  m_bLightingEnabled = 0;
  for (int i = 0; i < GetMaxLights(); ++i) GLDisable(GL_LIGHT0 + GLenum(i));
}

void CRenderSystemGLES10::SetFogEnabled(int enabled) { m_bFogEnabled = enabled; }
// glFogf takes the mode's enum value as a float. The conversion is exact: GL_LINEAR, for instance,
// is 9729 and becomes 9729.0.
void CRenderSystemGLES10::SetFogMode(int mode) { GLFogf(GL_FOG_MODE, float(mode)); }
void CRenderSystemGLES10::SetFogStart(float start) { GLFogf(GL_FOG_START, start); }
void CRenderSystemGLES10::SetFogEnd(float end) { GLFogf(GL_FOG_END, end); }
void CRenderSystemGLES10::SetFogDensity(float density) { GLFogf(GL_FOG_DENSITY, density); }

void CRenderSystemGLES10::SetFogColour(const float* colour) {
  // GL reads four floats for the fog colour, so the array must hold alpha as well.
  if (colour != nullptr) GLFogfv(GL_FOG_COLOR, colour);
}

void CRenderSystemGLES10::SetFogMin(float value) { GLSetFogMin(value); }
void CRenderSystemGLES10::SetFogMax(float value) { GLSetFogMax(value); }

// Blocks come from the scratch pool and go back through FreeVertices. A count of zero or less
// gives null, and widening to size_t before the multiplication keeps it from overflowing int.
SRenderVertex* CRenderSystemGLES10::AllocVertices(int count) {
  if (count <= 0) return nullptr;
  return static_cast<SRenderVertex*>(m_ScratchBlocks.Take(size_t(count) * sizeof(SRenderVertex)));
}

void CRenderSystemGLES10::FreeVertices(SRenderVertex* vertices) { m_ScratchBlocks.Give(vertices); }

// Indices are 16 bits wide, so one index block can address vertices 0 to 65535.
uint16_t* CRenderSystemGLES10::AllocIndices(int count) {
  if (count <= 0) return nullptr;
  return static_cast<uint16_t*>(m_ScratchBlocks.Take(size_t(count) * sizeof(uint16_t)));
}

void CRenderSystemGLES10::FreeIndices(uint16_t* indices) { m_ScratchBlocks.Give(indices); }

// Arrays named in the flags are enabled and pointed into the record; the rest are disabled, so a
// draw cannot read pointers left by an earlier one. Null vertices mean that the data lies in a
// vertex buffer, which must be bound before this call, because GL records the array buffer binding
// along with each pointer.
void CRenderSystemGLES10::SetVertexArrays(uint32_t flags, const SRenderVertex* vertices) {
  const GLsizei stride = kRenderVertexStride;
  if ((flags & kVertexPosition) != 0) {
    GLEnableClientState(GL_VERTEX_ARRAY);
    GLVertexPointer(3, GL_FLOAT, stride, FieldPointer(vertices, offsetof(SRenderVertex, m_Position)));
  } else {
    GLDisableClientState(GL_VERTEX_ARRAY);
  }
  if ((flags & kVertexNormal) != 0) {
    GLEnableClientState(GL_NORMAL_ARRAY);
    GLNormalPointer(GL_FLOAT, stride, FieldPointer(vertices, offsetof(SRenderVertex, m_Normal)));
  } else {
    GLDisableClientState(GL_NORMAL_ARRAY);
  }
  if ((flags & kVertexColour) != 0) {
    GLEnableClientState(GL_COLOR_ARRAY);
    GLColorPointer(4, GL_FLOAT, stride, FieldPointer(vertices, offsetof(SRenderVertex, m_Colour)));
  } else {
    GLDisableClientState(GL_COLOR_ARRAY);
  }
  // The texture coordinate array has separate state for each client unit, chosen by this call and
  // not by GLActiveTexture. The method ends on client unit 0.
  GLClientActiveTexture(GL_TEXTURE0);
  if ((flags & kVertexTexCoord0) != 0) {
    GLEnableClientState(GL_TEXTURE_COORD_ARRAY);
    GLTexCoordPointer(2, GL_FLOAT, stride, FieldPointer(vertices, offsetof(SRenderVertex, m_TexCoord0)));
  } else {
    GLDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  GLClientActiveTexture(GL_TEXTURE0);
  GLClientActiveTexture(GL_TEXTURE1);
  if ((flags & kVertexTexCoord1) != 0) {
    GLEnableClientState(GL_TEXTURE_COORD_ARRAY);
    GLTexCoordPointer(2, GL_FLOAT, stride, FieldPointer(vertices, offsetof(SRenderVertex, m_TexCoord1)));
  } else {
    GLDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  GLClientActiveTexture(GL_TEXTURE0);
}

// The mode persists for later draws. DrawQuad uses it too, and its six indices are laid out for
// GL_TRIANGLES.
void CRenderSystemGLES10::SetPrimitiveMode(GLenum mode) { m_ePrimitiveMode = mode; }

void CRenderSystemGLES10::DrawArrays(GLint first, GLsizei count) {
  GLDrawArrays(m_ePrimitiveMode, first, count);
  m_Statistics.AddDraw(count);
}

// With an element buffer bound, indices is a byte offset into that buffer; otherwise it points to
// the indices in memory.
void CRenderSystemGLES10::DrawElements(GLsizei count, GLenum indexType, const void* indices) {
  GLDrawElements(m_ePrimitiveMode, count, indexType, indices);
  m_Statistics.AddDraw(count);
}

void CRenderSystemGLES10::Flush() { GLFlush(); }
void CRenderSystemGLES10::Finish() { GLFinish(); }

// Reads the current camera without a null test, so callers check it first. The projection has its
// origin at the top left with y pointing down, one unit per viewport pixel.
void CRenderSystemGLES10::SetScreenMatrices() {
  const CCamera* camera = m_pCurrentCamera;
  GLMatrixMode(kMatrixModeProjection);
  GLLoadIdentity();
  float angle = 0.0f;
  const int orientation = camera->GetOrientation();
  if (OrientationAngle(orientation, &angle)) {
    float width = float(camera->GetViewportWidth());
    float height = float(camera->GetViewportHeight());
    // A quarter turn exchanges the sides: a 480 by 320 viewport in orientation 2 gets a projection
    // 320 wide and 480 high.
    if (orientation >= 2) std::swap(width, height);
    GLRotate(angle, 0.0f, 0.0f, 1.0f);
    GLOrtho(0.0f, width, height, 0.0f, 0.0f, 100.0f);
  }
  GLMatrixMode(kMatrixModeModelView);
  GLLoadIdentity();
  // The eye stands at z = 1 looking towards -z, so quad corners at z = 0 lie at distance 1, inside
  // the 0 to 100 depth range.
  GLLookAt(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
}

void CRenderSystemGLES10::DrawQuad(const float (*positions)[2], const float* colour, const float (*texCoords)[2],
                                   uint32_t flags) {
  SRenderVertex* vertices = AllocVertices(4);
  uint16_t* indices = AllocIndices(6);
  // Either allocation may have failed, so both pointers are handed back and the one that succeeded
  // is not lost.
  if (vertices == nullptr || indices == nullptr) {
    FreeVertices(vertices);
    FreeIndices(indices);
    return;
  }
  // Zeroing sets z to 0 for the corners and gives defined values to fields that are not filled in
  // below.
  std::memset(vertices, 0, 4 * sizeof(SRenderVertex));
  for (int i = 0; i < 4; ++i) {
    vertices[i].m_Position[0] = positions[i][0];
    vertices[i].m_Position[1] = positions[i][1];
    if (colour != nullptr) std::memcpy(vertices[i].m_Colour, colour, sizeof(vertices[i].m_Colour));
    if (texCoords != nullptr) {
      vertices[i].m_TexCoord0[0] = texCoords[i][0];
      vertices[i].m_TexCoord0[1] = texCoords[i][1];
    }
  }
  std::memcpy(indices, kQuadIndices, sizeof(kQuadIndices));
  // The vertices and indices lie in client memory. With a buffer still bound, GL would take these
  // pointers for offsets into it. Both bindings stay at zero afterwards.
  GLBindBuffer(GL_ARRAY_BUFFER, 0);
  GLBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  SetVertexArrays(flags, vertices);
  DrawElements(6, GL_UNSIGNED_SHORT, indices);
  // GL has read client arrays by the time the draw call returns, so the blocks can go back to the
  // pool at once.
  FreeVertices(vertices);
  FreeIndices(indices);
  ++m_Statistics.m_nDrawCalls;
  ++m_Statistics.m_nFaces;
}

// Applies no pass, so blending, depth test and texturing remain as the last caller left them. A
// null colour draws white.
void CRenderSystemGLES10::DrawRect(float x0, float y0, float x1, float y1, const float* colour) {
  if (m_pCurrentCamera == nullptr) return;
  SetScreenMatrices();
  const float positions[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  DrawQuad(positions, colour != nullptr ? colour : kWhite, nullptr, kVertexPosition | kVertexColour);
}

// Looks up the solution by hash, then the pass group within it, and draws nothing if either is
// absent. The rectangle is drawn once for each pass in the group, layered in order, with (s0,t0)
// at corner (x0,y0) and (s1,t1) at (x1,y1).
void CRenderSystemGLES10::DrawTexturedRect(float x0, float y0, float x1, float y1, const float* colour, float s0,
                                           float t0, float s1, float t1, CMaterial* material, uint32_t solutionHash,
                                           uint32_t passGroupHash) {
  if (m_pCurrentCamera == nullptr || material == nullptr || material->IsValid() == 0) return;
  const CMatSolution* solution = material->GetSolution(solutionHash);
  const CMatPassGroup* group = solution != nullptr ? solution->GetPassGroup(passGroupHash) : nullptr;
  if (group == nullptr) return;
  SetScreenMatrices();
  const float positions[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  const float texCoords[4][2] = {{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}};
  for (int i = 0; i < group->GetPassCount(); ++i) {
    ApplyPass(group->GetPass(i));
    DrawQuad(positions, colour != nullptr ? colour : kWhite, texCoords,
             kVertexPosition | kVertexColour | kVertexTexCoord0);
  }
}

void CRenderSystemGLES10::DrawFullScreenQuad() {
  if (m_pCurrentCamera == nullptr) return;
  SetScreenMatrices();
  const float width = float(m_pCurrentCamera->GetViewportWidth());
  const float height = float(m_pCurrentCamera->GetViewportHeight());
  const float positions[4][2] = {{0.0f, 0.0f}, {0.0f, height}, {width, height}, {width, 0.0f}};
  // Texture t grows upwards while screen y grows downwards, so the top corners take t = 1 and the
  // bottom ones t = 0. An image rendered into a texture therefore appears upright.
  const float texCoords[4][2] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
  // The colour array is left out of the flags, so GL uses its current colour instead of the zeroed
  // vertex colours.
  DrawQuad(positions, nullptr, texCoords, kVertexPosition | kVertexTexCoord0);
}

}  // namespace Engine
