#pragma once
// The one door through which the engine draws. Resources upload through it,
// the render flow clears through it, scene and UI managers set cameras, apply
// material passes, set lights and fill vertex arrays through it. This base is
// the device that draws nothing: every operation has a harmless default, so a
// device (GL ES 1.1, GL ES 2.0) overrides only what it does. The order of the
// operations below is the device interface's order; keep it.
//
// Object handles (textures, buffers, render and frame buffers, programs,
// shaders) are GL names held by the caller. Creating operations take the
// address of the caller's handle and write the new name into it; deleting
// ones set it to 0. Main (GL) thread only.
#include <GLES2/gl2.h>

#include <cstdint>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/render/VoRenderStatistics.h"
#include "VoEngine/src/render/VoRenderVertex.h"

namespace Engine {

class CCamera;
class CMatPass;
class CMaterial;
class CTexture;

class CRenderSystem : public CBase {
  VO_DECLARE_CLASS()

  // Device kinds returned by GetType; the base is no device.
  enum { kTypeNone = -1, kTypeGLES11 = 0, kTypeGLES20 = 1 };
  // Mip levels are never skipped below this side, whatever the size shift.
  static constexpr int kMinTextureSide = 128;

  CRenderSystem();
  ~CRenderSystem() override;
  CRenderSystem(const CRenderSystem&) = delete;
  CRenderSystem& operator=(const CRenderSystem&) = delete;

  virtual int GetType() const;
  // Once after creation; 1 on success.
  virtual int Init();
  virtual void Shutdown();
  // After the GL context was recreated; the engine then rebuilds resources.
  virtual void Reload();
  virtual int GetMaxLights() const;
  virtual int GetMaxTextureUnits() const;
  virtual int GetMaxFBOAttachments() const;
  virtual int GetMaxFBODrawBuffers() const;
  virtual void Enable(GLenum capability);
  virtual void Disable(GLenum capability);
  virtual void PushModelMatrix();
  virtual void PopModelMatrix();
  virtual void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
  // Mip levels larger than (largest side >> shift) are skipped on upload.
  virtual void SetTextureSizeShift(int shift);

  // Textures. The Create* operations with a handle address bind an existing
  // texture and upload nothing when the handle already names one.
  virtual GLuint CreateTextureImage(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                                    GLsizei height, GLint border, GLenum format, GLenum type, const void* data);
  virtual int CreateTexture(GLenum target, int levelCount, GLint internalFormat, GLsizei width, GLsizei height,
                            GLint border, GLenum format, GLenum type, int bitsPerPixel, const void* data,
                            GLuint* handle);
  virtual int CreateTextureS3TC(GLenum target, int levelCount, GLenum internalFormat, GLsizei width, GLsizei height,
                                GLint border, int bytesPerBlock, const void* data, GLuint* handle);
  // bitsPerPixel is 2 or 4.
  virtual int CreateTexturePVRTC(GLenum target, int levelCount, GLenum internalFormat, GLsizei width,
                                 GLsizei height, GLint border, int bitsPerPixel, const void* data, GLuint* handle);
  virtual int CreateTextureETC1(GLenum target, int levelCount, GLenum internalFormat, GLsizei width, GLsizei height,
                                GLint border, int bitsPerPixel, const void* data, GLuint* handle);
  virtual void DeleteTexture(GLuint* handle);
  // 0 unbinds; a name that is no texture is ignored.
  virtual void BindTexture(GLuint handle);
  // On GL_TEXTURE_2D; the texture must already be bound.
  virtual void SetTextureParameter(GLuint handle, GLenum name, GLint value);
  virtual void ActiveTexture(GLenum unit);

  // Buffers, render buffers and frame buffers.
  virtual int CreateBuffer(GLenum target, GLsizeiptr size, const void* data, GLenum usage, GLuint* handle);
  // Always 0.
  virtual int DeleteBuffer(GLuint* handle);
  virtual void BindBuffer(GLenum target, GLuint handle);
  virtual GLuint CreateRenderbuffer();
  virtual void DeleteRenderbuffer(GLuint* handle);
  virtual void BindRenderbuffer(GLuint handle);
  virtual void RenderbufferStorage(GLuint handle, GLenum internalFormat, GLsizei width, GLsizei height);
  virtual GLuint CreateFramebuffer();
  virtual void DeleteFramebuffer(GLuint* handle);
  virtual void BindFramebuffer(GLuint handle);
  virtual void AttachRenderbuffer(GLuint framebuffer, GLenum attachment, GLuint renderbuffer);
  virtual void AttachTexture(GLuint framebuffer, GLenum attachment, GLuint texture);
  virtual int IsFramebufferComplete();
  // Unused slots of the interface; they do nothing in every device.
  virtual void ReservedA(int value);
  virtual void ReservedB(int value);

  // Programs and shaders (programmable device).
  virtual GLuint CreateProgram();
  virtual void DeleteProgram(GLuint* handle);
  // shaderType is GL_VERTEX_SHADER or GL_FRAGMENT_SHADER; 1 when the handle
  // names a usable shader afterwards.
  virtual int CompileShader(GLenum shaderType, const char* source, GLuint* handle);
  virtual void DeleteShader(GLuint* handle);
  // Global uniform values, kept by name for every program that declares them.
  virtual void SetGlobalParameter(const char* name, int x);
  virtual void SetGlobalParameter(const char* name, int x, int y);
  virtual void SetGlobalParameter(const char* name, int x, int y, int z);
  virtual void SetGlobalParameter(const char* name, int x, int y, int z, int w);
  virtual void SetGlobalParameter(const char* name, float x);
  virtual void SetGlobalParameter(const char* name, float x, float y);
  virtual void SetGlobalParameter(const char* name, float x, float y, float z);
  virtual void SetGlobalParameter(const char* name, float x, float y, float z, float w);
  // 4, 9 or 16 floats in the order the GL matrix uniform call takes them.
  virtual void SetGlobalMatrix2(const char* name, const float* values);
  virtual void SetGlobalMatrix3(const char* name, const float* values);
  virtual void SetGlobalMatrix4(const char* name, const float* values);

  // Frame, matrices and camera.
  virtual void SetClearColour(float red, float green, float blue);
  virtual void Clear(int colour, int depth);
  // The alpha Clear writes: 0 unless the caller shows the frame where alpha
  // counts (a window or picture with an alpha channel) and wants it opaque.
  void SetClearAlpha(float alpha) { m_fClearAlpha = alpha; }
  // A null matrix is ignored.
  virtual void MultModelMatrix(const float* matrix);
  virtual void SetTextureMatrix(const float* matrix);
  virtual void SetCameraEnabled(int enabled);
  virtual void SetCamera(CCamera* camera);
  virtual CCamera* GetCamera() const;

  // Material passes and lighting.
  virtual void SetPassEnabled(int enabled);
  // A null pass gives 0.
  virtual int ApplyPass(CMatPass* pass);
  virtual CMatPass* GetCurrentPass() const;
  virtual void EnableLightmap(int enabled);
  virtual void SetLightmap(CTexture* texture, int linearFilter);
  // Stored normalised; the scene manager writes these from the battle map
  // and mesh entities read them back to light their meshes.
  virtual void SetLightDirection(float x, float y, float z);
  virtual void SetLightAmbient(float red, float green, float blue);
  virtual void SetLightDiffuse(float red, float green, float blue);
  virtual void SetLightSpecular(float red, float green, float blue);
  // Three floats each.
  virtual const float* GetLightDirection() const;
  virtual const float* GetLightAmbient() const;
  virtual const float* GetLightDiffuse() const;
  virtual const float* GetLightSpecular() const;
  virtual void EnableLighting(int enabled);
  // position, ambient, diffuse and specular are 4 floats each.
  virtual void SetLight(int index, const float* position, const float* ambient, const float* diffuse,
                        const float* specular, float constantAttenuation, float linearAttenuation,
                        float quadraticAttenuation);
  virtual void DisableLights();

  // Fog.
  virtual void SetFogEnabled(int enabled);
  // A GL fog mode (GL_LINEAR, GL_EXP, GL_EXP2).
  virtual void SetFogMode(int mode);
  virtual void SetFogStart(float start);
  virtual void SetFogEnd(float end);
  virtual void SetFogDensity(float density);
  // Four floats.
  virtual void SetFogColour(const float* colour);
  virtual void SetFogMin(float value);
  virtual void SetFogMax(float value);

  // Program bookkeeping (programmable device).
  virtual void UseProgram(GLuint program);
  virtual void RegisterProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader);
  // 0 when no program links this pair.
  virtual GLuint FindProgram(GLuint vertexShader, GLuint fragmentShader);
  virtual void LinkProgram(GLuint* program, GLuint vertexShader, GLuint fragmentShader);
  virtual void ReplaceShader(GLuint* program, GLuint* attachedShader, GLuint shader);
  virtual void ApplyBuiltinUniforms();

  // Vertex and index blocks: engine memory, not cleared.
  virtual SRenderVertex* AllocVertices(int count);
  virtual void FreeVertices(SRenderVertex* vertices);
  virtual uint16_t* AllocIndices(int count);
  virtual void FreeIndices(uint16_t* indices);

  // Drawing. flags are ERenderVertexAttribute bits; a null block reads from
  // the bound vertex buffer.
  virtual void SetVertexArrays(uint32_t flags, const SRenderVertex* vertices);
  virtual void SetPrimitiveMode(GLenum mode);
  virtual void DrawArrays(GLint first, GLsizei count);
  virtual void DrawElements(GLsizei count, GLenum indexType, const void* indices);
  virtual void Flush();
  virtual void Finish();
  // Screen-space rectangles; colour is 4 floats (never null for DrawRect).
  virtual void DrawRect(float x0, float y0, float x1, float y1, const float* colour);
  // Drawn once per pass of the material's pass group for this solution.
  virtual void DrawTexturedRect(float x0, float y0, float x1, float y1, const float* colour, float s0, float t0,
                                float s1, float t1, CMaterial* material, uint32_t solutionHash,
                                uint32_t passGroupHash);
  virtual void DrawFullScreenQuad();

  // Statistics since the last reset.
  virtual int GetDrawCalls() const;
  virtual int GetFaces() const;
  virtual void ResetStatistics();

 protected:
  // Shared by the devices: components below 0.00001 in size become 0, then
  // the vector is normalised; a vector of length 0.001 or less stores (0, 0, 0).
  void StoreLightDirection(float x, float y, float z);
  // The largest side an upload keeps: max(width, height) >> texture size
  // shift, raised to kMinTextureSide when smaller.
  int GetLargestTextureSide(int width, int height) const;

  int m_nMaxTextureUnits = 8;
  int m_nMaxFBOAttachments = 0;
  int m_nMaxFBODrawBuffers = 0;
  CMatPass* m_pCurrentPass = nullptr;  // not owned
  CCamera* m_pCurrentCamera = nullptr;  // not owned
  int m_bFogEnabled = 0;
  int m_bLightingEnabled = 0;
  int m_bPassEnabled = 1;
  int m_bCameraEnabled = 1;
  int m_bLightmapEnabled = 1;
  GLenum m_ePrimitiveMode = GL_TRIANGLES;
  float m_ClearColour[3] = {0.0f, 0.0f, 0.0f};
  float m_fClearAlpha = 0.0f;
  int m_nTextureSizeShift = 0;
  float m_LightDirection[3] = {-0.57735f, -0.57735f, -0.57735f};
  float m_LightAmbient[3] = {0.5f, 0.5f, 0.5f};
  float m_LightDiffuse[3] = {0.7f, 0.7f, 0.7f};
  float m_LightSpecular[3] = {0.7f, 0.7f, 0.7f};
  SRenderStatistics m_Statistics;
};

}  // namespace Engine
