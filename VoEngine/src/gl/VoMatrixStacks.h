#pragma once
// The engine's own matrix stacks in the style of OpenGL ES 1.1 (world,
// model-view, projection, and texture units 0 to 3), with the matrices the
// shaders need derived from them. The GL* functions below work on the
// process-wide instance; main (GL) thread only.
#include <cstdint>

#include "VoEngine/src/gl/VoMatrixTarget.h"

namespace Engine {

// Matrix mode values: the world stack has a mode of the engine's own.
constexpr uint32_t kMatrixModeWorld = 0x1000F;
constexpr uint32_t kMatrixModeModelView = 0x1700;   // GL_MODELVIEW
constexpr uint32_t kMatrixModeProjection = 0x1701;  // GL_PROJECTION
constexpr uint32_t kMatrixModeTexture = 0x1702;     // GL_TEXTURE
constexpr uint32_t kGLTexture0 = 0x84C0;            // GL_TEXTURE0

enum EMatrixStack {
  kStackWorld = 0,
  kStackModelView,
  kStackProjection,
  kStackTexture0,  // units 1 to 3 follow
  kMatrixStackCount = kStackTexture0 + 4
};

constexpr int kMatrixStackSize = 32;

class CMatrixStacks {
 public:
  CMatrixStacks();

  // Every matrix the identity, every depth 0, model-view selected, camera at
  // the origin. The target is kept.
  void Reset();
  // Null: nothing reaches GL and no texture unit is active.
  void SetTarget(IMatrixTarget* target) { m_Target = target; }

  // An unknown mode, or GL_TEXTURE while no unit 0 to 3 is active, keeps the selection.
  void MatrixMode(uint32_t mode);
  // Both stop at the ends of the stack (depth 0 and 31) without changing anything.
  void PushMatrix();
  void PopMatrix();
  // Derives and sends nothing until the next load, multiply, push or pop.
  void LoadIdentity();
  void LoadMatrix(const float* m);
  // The top post-multiplied by m, as glMultMatrixf does.
  void MultMatrix(const float* m);
  void Rotate(float angleDegrees, float x, float y, float z);
  // A zero-sized volume, zero aspect or flat field of view multiplies nothing.
  void Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  void Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  // Also moves the camera position to the eye.
  void LookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX, float upY,
              float upZ);

  const float* GetWorldMatrix() const { return m_World; }
  const float* GetModelViewMatrix() const { return m_ModelView; }
  const float* GetNormalMatrix() const { return m_Normal; }
  const float* GetModelViewProjectionMatrix() const { return m_ModelViewProjection; }
  const float* GetCameraPosition() const { return m_CameraPosition; }
  // Unit 0 to 3; null for any other.
  const float* GetTextureMatrix(int unit) const;

  EMatrixStack GetSelectedStack() const { return m_Selected; }
  int GetDepth(EMatrixStack stack) const { return m_Depth[stack]; }
  const float* GetTop(EMatrixStack stack) const { return m_Stacks[stack][m_Depth[stack]]; }

 private:
  float* Top() { return m_Stacks[m_Selected][m_Depth[m_Selected]]; }
  // Derives from the selected stack's top and hands it to GL.
  void Update();

  float m_Stacks[kMatrixStackCount][kMatrixStackSize][16];
  int m_Depth[kMatrixStackCount];
  EMatrixStack m_Selected;
  float m_World[16];
  float m_ModelView[16];
  float m_ModelViewInverse[16];
  float m_Normal[16];
  float m_ModelViewProjection[16];
  float m_Texture[4][16];
  float m_CameraPosition[3];
  IMatrixTarget* m_Target;
};

// The process-wide stacks; GLInitState resets them through GLResetMatrixStacks.
CMatrixStacks& GetMatrixStacks();

// Selects the stack the following calls act on (GetMatrixStacks().MatrixMode).
void GLMatrixMode(uint32_t mode);
void GLPushMatrix();
void GLPopMatrix();
void GLLoadIdentity();
void GLLoadMatrix(const float* m);
void GLMultMatrix(const float* m);
void GLRotate(float angleDegrees, float x, float y, float z);
void GLOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
void GLPerspective(float fovDegrees, float aspect, float zNear, float zFar);
void GLLookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX, float upY,
              float upZ);
const float* GLGetWorldMatrix();
const float* GLGetModelViewMatrix();
const float* GLGetNormalMatrix();
const float* GLGetModelViewProjectionMatrix();
const float* GLGetCameraPosition();
const float* GLGetTextureMatrix(int unit);
// Shaped for the GL call layer's hooks: GLInitState resets the stacks, and
// kept light positions are moved by the top of the world stack.
void GLResetMatrixStacks();
const float* GLGetWorldMatrixTop();

}  // namespace Engine
