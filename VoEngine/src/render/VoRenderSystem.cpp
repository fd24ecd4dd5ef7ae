/*
 * Implements a device that issues no GL calls, so engine code can run against it without testing
 * for a missing device. Its operations do nothing or return a fixed answer, and the setters drop
 * their arguments, so the getters report the defaults from the header until a derived class writes
 * the shared fields. Two protected helpers hold real logic for derived devices:
 * StoreLightDirection cleans and normalises a light vector, and GetLargestTextureSide works out
 * the size limit for uploads.
 */
#include "VoEngine/src/render/VoRenderSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

VO_IMPLEMENT_CLASS(CRenderSystem, CBase)

CRenderSystem::CRenderSystem() = default;

CRenderSystem::~CRenderSystem() = default;

int CRenderSystem::GetType() const { return kTypeNone; }
int CRenderSystem::Init() { return 1; }
void CRenderSystem::Shutdown() {}
void CRenderSystem::Reload() {}
// A fixed answer that a device has to override, unlike the three limits below, which read fields a
// derived class can simply set.
int CRenderSystem::GetMaxLights() const { return 1; }
int CRenderSystem::GetMaxTextureUnits() const { return m_nMaxTextureUnits; }
int CRenderSystem::GetMaxFBOAttachments() const { return m_nMaxFBOAttachments; }
int CRenderSystem::GetMaxFBODrawBuffers() const { return m_nMaxFBODrawBuffers; }
void CRenderSystem::Enable(GLenum) {}
void CRenderSystem::Disable(GLenum) {}
void CRenderSystem::PushModelMatrix() {}
void CRenderSystem::PopModelMatrix() {}
void CRenderSystem::Scissor(GLint, GLint, GLsizei, GLsizei) {}
void CRenderSystem::SetTextureSizeShift(int) {}

// GL never hands out 0 as a texture name, so the caller can tell that nothing was created.
GLuint CRenderSystem::CreateTextureImage(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {
  return 0;
}
// Reports success but leaves the handle unwritten, as do the compressed variants below. A handle
// that was 0 stays 0, so a result of 1 from this base does not prove that a texture exists.
int CRenderSystem::CreateTexture(GLenum, int, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, int, const void*,
                                 GLuint*) {
  return 1;
}
int CRenderSystem::CreateTextureS3TC(GLenum, int, GLenum, GLsizei, GLsizei, GLint, int, const void*, GLuint*) {
  return 1;
}
int CRenderSystem::CreateTexturePVRTC(GLenum, int, GLenum, GLsizei, GLsizei, GLint, int, const void*, GLuint*) {
  return 1;
}
int CRenderSystem::CreateTextureETC1(GLenum, int, GLenum, GLsizei, GLsizei, GLint, int, const void*, GLuint*) {
  return 1;
}
void CRenderSystem::DeleteTexture(GLuint*) {}
void CRenderSystem::BindTexture(GLuint) {}
void CRenderSystem::SetTextureParameter(GLuint, GLenum, GLint) {}
void CRenderSystem::ActiveTexture(GLenum) {}

int CRenderSystem::CreateBuffer(GLenum, GLsizeiptr, const void*, GLenum, GLuint*) { return 1; }
int CRenderSystem::DeleteBuffer(GLuint*) { return 0; }
void CRenderSystem::BindBuffer(GLenum, GLuint) {}
GLuint CRenderSystem::CreateRenderbuffer() { return 0; }
void CRenderSystem::DeleteRenderbuffer(GLuint*) {}
void CRenderSystem::BindRenderbuffer(GLuint) {}
void CRenderSystem::RenderbufferStorage(GLuint, GLenum, GLsizei, GLsizei) {}
GLuint CRenderSystem::CreateFramebuffer() { return 0; }
void CRenderSystem::DeleteFramebuffer(GLuint*) {}
void CRenderSystem::BindFramebuffer(GLuint) {}
void CRenderSystem::AttachRenderbuffer(GLuint, GLenum, GLuint) {}
void CRenderSystem::AttachTexture(GLuint, GLenum, GLuint) {}
// Answers complete although nothing is attached, so code that checks its render target before use
// carries on.
int CRenderSystem::IsFramebufferComplete() { return 1; }
void CRenderSystem::ReservedA(int) {}
void CRenderSystem::ReservedB(int) {}

GLuint CRenderSystem::CreateProgram() { return 0; }
void CRenderSystem::DeleteProgram(GLuint*) {}
int CRenderSystem::CompileShader(GLenum, const char*, GLuint*) { return 1; }
void CRenderSystem::DeleteShader(GLuint*) {}
// The int and float overloads differ by argument type alone. A double such as 1.0 is ambiguous
// between them and will not compile; write 1 or 1.0f, and do not mix the two types in one call.
void CRenderSystem::SetGlobalParameter(const char*, int) {}
void CRenderSystem::SetGlobalParameter(const char*, int, int) {}
void CRenderSystem::SetGlobalParameter(const char*, int, int, int) {}
void CRenderSystem::SetGlobalParameter(const char*, int, int, int, int) {}
void CRenderSystem::SetGlobalParameter(const char*, float) {}
void CRenderSystem::SetGlobalParameter(const char*, float, float) {}
void CRenderSystem::SetGlobalParameter(const char*, float, float, float) {}
void CRenderSystem::SetGlobalParameter(const char*, float, float, float, float) {}
void CRenderSystem::SetGlobalMatrix2(const char*, const float*) {}
void CRenderSystem::SetGlobalMatrix3(const char*, const float*) {}
void CRenderSystem::SetGlobalMatrix4(const char*, const float*) {}

void CRenderSystem::SetClearColour(float, float, float) {}
void CRenderSystem::Clear(int, int) {}
void CRenderSystem::MultModelMatrix(const float*) {}
void CRenderSystem::SetTextureMatrix(const float*) {}
void CRenderSystem::SetCameraEnabled(int) {}
void CRenderSystem::SetCamera(CCamera*) {}
// Stays null in this base because SetCamera drops its argument, so callers must be ready for null.
CCamera* CRenderSystem::GetCamera() const { return m_pCurrentCamera; }

void CRenderSystem::SetPassEnabled(int) {}
// Tells whether a pass was given but does not record it, so GetCurrentPass still returns null
// afterwards.
int CRenderSystem::ApplyPass(CMatPass* pass) { return pass != nullptr ? 1 : 0; }
CMatPass* CRenderSystem::GetCurrentPass() const { return m_pCurrentPass; }
void CRenderSystem::EnableLightmap(int) {}
void CRenderSystem::SetLightmap(CTexture*, int) {}
void CRenderSystem::SetLightDirection(float, float, float) {}
void CRenderSystem::SetLightAmbient(float, float, float) {}
void CRenderSystem::SetLightDiffuse(float, float, float) {}
void CRenderSystem::SetLightSpecular(float, float, float) {}
// This and the next three getters return pointers into the device itself: they are valid while it
// lives, and show later changes without a new call.
const float* CRenderSystem::GetLightDirection() const { return m_LightDirection; }
const float* CRenderSystem::GetLightAmbient() const { return m_LightAmbient; }
const float* CRenderSystem::GetLightDiffuse() const { return m_LightDiffuse; }
const float* CRenderSystem::GetLightSpecular() const { return m_LightSpecular; }
void CRenderSystem::EnableLighting(int) {}
void CRenderSystem::SetLight(int, const float*, const float*, const float*, const float*, float, float, float) {}
void CRenderSystem::DisableLights() {}

void CRenderSystem::SetFogEnabled(int) {}
void CRenderSystem::SetFogMode(int) {}
void CRenderSystem::SetFogStart(float) {}
void CRenderSystem::SetFogEnd(float) {}
void CRenderSystem::SetFogDensity(float) {}
void CRenderSystem::SetFogColour(const float*) {}
void CRenderSystem::SetFogMin(float) {}
void CRenderSystem::SetFogMax(float) {}

void CRenderSystem::UseProgram(GLuint) {}
void CRenderSystem::RegisterProgram(GLuint, GLuint, GLuint) {}
GLuint CRenderSystem::FindProgram(GLuint, GLuint) { return 0; }
void CRenderSystem::LinkProgram(GLuint*, GLuint, GLuint) {}
void CRenderSystem::ReplaceShader(GLuint*, GLuint*, GLuint) {}
void CRenderSystem::ApplyBuiltinUniforms() {}

// Null whatever the count, so callers must check the block before filling it. FreeVertices accepts
// that null, and the index pair below behaves the same way.
SRenderVertex* CRenderSystem::AllocVertices(int) { return nullptr; }
void CRenderSystem::FreeVertices(SRenderVertex*) {}
uint16_t* CRenderSystem::AllocIndices(int) { return nullptr; }
void CRenderSystem::FreeIndices(uint16_t*) {}

void CRenderSystem::SetVertexArrays(uint32_t, const SRenderVertex*) {}
void CRenderSystem::SetPrimitiveMode(GLenum) {}
void CRenderSystem::DrawArrays(GLint, GLsizei) {}
void CRenderSystem::DrawElements(GLsizei, GLenum, const void*) {}
void CRenderSystem::Flush() {}
void CRenderSystem::Finish() {}
void CRenderSystem::DrawRect(float, float, float, float, const float*) {}
void CRenderSystem::DrawTexturedRect(float, float, float, float, const float*, float, float, float, float,
                                     CMaterial*, uint32_t, uint32_t) {}
void CRenderSystem::DrawFullScreenQuad() {}

// The draw operations above never add to these counters, so they stay 0 unless a derived device
// counts its own draws.
int CRenderSystem::GetDrawCalls() const { return m_Statistics.m_nDrawCalls; }
int CRenderSystem::GetFaces() const { return m_Statistics.m_nFaces; }
void CRenderSystem::ResetStatistics() { m_Statistics.Reset(); }

// Works on a copy and then overwrites the stored direction. For example (0.000005, -3, 4) first
// becomes (0, -3, 4), has length 5, and is stored as (0, -0.6, 0.8).
void CRenderSystem::StoreLightDirection(float x, float y, float z) {
  float v[3] = {x, y, z};
  for (float& c : v) {
    if (std::fabs(c) < 0.00001f) c = 0.0f;
  }
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // The length test avoids dividing by zero or by a tiny length. (0.0005, 0, 0) passes the
  // component test above but is too short here, so zeros replace the previous direction.
  for (int i = 0; i < 3; ++i) m_LightDirection[i] = length > 0.001f ? v[i] / length : 0.0f;
}

// For a 1024 x 512 texture a shift of 2 gives 256, while a shift of 4 gives 64, which is raised to
// 128.
int CRenderSystem::GetLargestTextureSide(int width, int height) const {
  const int largest = std::max(width, height);
  // A shift outside 0..30 would be undefined for an int; no shift keeps all,
  // and a huge one leaves only the floor.
  int side = largest;
  // A negative shift meets neither condition and so acts like 0.
  if (m_nTextureSizeShift >= 31) {
    side = 0;
  } else if (m_nTextureSizeShift > 0) {
    side = largest >> m_nTextureSizeShift;
  }
  // The result is a limit, not a size: a 64 x 32 texture still gives 128. The cast makes a
  // temporary, because std::max takes references and binding one to the static constant would need
  // an out-of-class definition before C++17.
  return std::max(side, static_cast<int>(kMinTextureSide));
}

}  // namespace Engine
