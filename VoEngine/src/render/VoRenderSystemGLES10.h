#pragma once
// The fixed-function render device over OpenGL ES 1.1, and the base of the
// programmable one: cameras, model matrices, textures, buffers, client
// arrays, fog setters, draws and screen-space rectangles. Every GL call goes
// through the GL call layer, so capability switches are cached and the
// matrices reach GL through the engine's matrix stacks.
#include <array>
#include <unordered_map>

#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/render/VoScratchBlockPool.h"

namespace Engine {

class CTexture;

class CRenderSystemGLES10 : public CRenderSystem {
  VO_DECLARE_CLASS()

  CRenderSystemGLES10();
  ~CRenderSystemGLES10() override;

  int GetType() const override;
  int Init() override;
  void Shutdown() override;
  void Reload() override;
  void Enable(GLenum capability) override;
  void Disable(GLenum capability) override;
  void PushModelMatrix() override;
  void PopModelMatrix() override;
  void Scissor(GLint x, GLint y, GLsizei width, GLsizei height) override;
  void SetTextureSizeShift(int shift) override;

  GLuint CreateTextureImage(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLint border, GLenum format, GLenum type, const void* data) override;
  int CreateTexture(GLenum target, int levelCount, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, int bitsPerPixel, const void* data, GLuint* handle) override;
  int CreateTextureS3TC(GLenum target, int levelCount, GLenum internalFormat, GLsizei width, GLsizei height,
                        GLint border, int bytesPerBlock, const void* data, GLuint* handle) override;
  int CreateTexturePVRTC(GLenum target, int levelCount, GLenum internalFormat, GLsizei width, GLsizei height,
                         GLint border, int bitsPerPixel, const void* data, GLuint* handle) override;
  int CreateTextureETC1(GLenum target, int levelCount, GLenum internalFormat, GLsizei width, GLsizei height,
                        GLint border, int bitsPerPixel, const void* data, GLuint* handle) override;
  void DeleteTexture(GLuint* handle) override;
  void BindTexture(GLuint handle) override;
  void SetTextureParameter(GLuint handle, GLenum name, GLint value) override;
  void ActiveTexture(GLenum unit) override;

  int CreateBuffer(GLenum target, GLsizeiptr size, const void* data, GLenum usage, GLuint* handle) override;
  int DeleteBuffer(GLuint* handle) override;
  void BindBuffer(GLenum target, GLuint handle) override;
  GLuint CreateRenderbuffer() override;
  void DeleteRenderbuffer(GLuint* handle) override;
  void BindRenderbuffer(GLuint handle) override;
  void RenderbufferStorage(GLuint handle, GLenum internalFormat, GLsizei width, GLsizei height) override;
  GLuint CreateFramebuffer() override;
  void DeleteFramebuffer(GLuint* handle) override;
  void BindFramebuffer(GLuint handle) override;
  void AttachRenderbuffer(GLuint framebuffer, GLenum attachment, GLuint renderbuffer) override;
  void AttachTexture(GLuint framebuffer, GLenum attachment, GLuint texture) override;
  int IsFramebufferComplete() override;

  void SetClearColour(float red, float green, float blue) override;
  void Clear(int colour, int depth) override;
  void MultModelMatrix(const float* matrix) override;
  void SetTextureMatrix(const float* matrix) override;
  void SetCameraEnabled(int enabled) override;
  void SetCamera(CCamera* camera) override;

  void SetPassEnabled(int enabled) override;
  int ApplyPass(CMatPass* pass) override;
  void EnableLightmap(int enabled) override;
  void SetLightmap(CTexture* texture, int linearFilter) override;
  void SetLightDirection(float x, float y, float z) override;
  void SetLightAmbient(float red, float green, float blue) override;
  void SetLightDiffuse(float red, float green, float blue) override;
  void SetLightSpecular(float red, float green, float blue) override;
  void EnableLighting(int enabled) override;
  void SetLight(int index, const float* position, const float* ambient, const float* diffuse, const float* specular,
                float constantAttenuation, float linearAttenuation, float quadraticAttenuation) override;
  void DisableLights() override;

  void SetFogEnabled(int enabled) override;
  void SetFogMode(int mode) override;
  void SetFogStart(float start) override;
  void SetFogEnd(float end) override;
  void SetFogDensity(float density) override;
  void SetFogColour(const float* colour) override;
  void SetFogMin(float value) override;
  void SetFogMax(float value) override;

  SRenderVertex* AllocVertices(int count) override;
  void FreeVertices(SRenderVertex* vertices) override;
  uint16_t* AllocIndices(int count) override;
  void FreeIndices(uint16_t* indices) override;

  void SetVertexArrays(uint32_t flags, const SRenderVertex* vertices) override;
  void SetPrimitiveMode(GLenum mode) override;
  void DrawArrays(GLint first, GLsizei count) override;
  void DrawElements(GLsizei count, GLenum indexType, const void* indices) override;
  void Flush() override;
  void Finish() override;
  void DrawRect(float x0, float y0, float x1, float y1, const float* colour) override;
  void DrawTexturedRect(float x0, float y0, float x1, float y1, const float* colour, float s0, float t0, float s1,
                        float t1, CMaterial* material, uint32_t solutionHash, uint32_t passGroupHash) override;
  void DrawFullScreenQuad() override;

 protected:
  // A texture a unit may use: held, counted and made in GL.
  static bool IsUsable(const CTexture* texture, const int* count);
  // The rotation about +Z of a camera orientation; false for none of 0 to 3.
  static bool OrientationAngle(int orientation, float* degrees);
  // GL_VENDOR, GL_VERSION, GL_RENDERER and the shading language version, one
  // log line each; a string GL lacks (or is not asked for) prints "(none)".
  void LogGLStrings(bool shadingLanguage);
  // The fixed states a pass sets on both devices: fog, blending, depth test,
  // culling and polygon offset.
  void ApplyPassStates(CMatPass* pass);
  // Screen-space projection and view for the current camera.
  void SetScreenMatrices();
  // Four corners as two triangles, counted as one draw and one face more.
  void DrawQuad(const float (*positions)[2], const float* colour, const float (*texCoords)[2], uint32_t flags);
  // A new texture object bound to the target, its name in the handle; false
  // when the handle already named one (then bound and left alone).
  bool BeginTexture(GLenum target, GLuint* handle);
  // The four sampling parameters of the 2D texture `handle`, bound on the
  // active unit, sent unless GL already has them from here: they belong to
  // the texture object, so they hold across frames and units. A new or
  // deleted name, a parameter set another way and a reload forget them.
  void SendTextureParameters(GLuint handle, GLint minFilter, GLint magFilter, GLint wrapS, GLint wrapT);
  void ForgetTextureParameters(GLuint handle) { m_TextureParameters.erase(handle); }
  void ForgetAllTextureParameters() { m_TextureParameters.clear(); }

 private:
  std::unordered_map<GLuint, std::array<GLint, 4>> m_TextureParameters;
  // The vertex and index blocks of AllocVertices and AllocIndices.
  CScratchBlockPool m_ScratchBlocks;
};

}  // namespace Engine
