/*
 * Keeps seven matrix stacks, one of them selected, and turns edits of the selected top into the
 * matrices that shaders read. MatrixMode picks the stack, so it has to come before the edits meant
 * for it. Loads, multiplies, pushes and pops end in Update, which refreshes the derived copies and
 * passes the top to the target if one is set. The free functions at the end forward to one shared
 * instance, so their callers share its selection, depths and camera position.
 */
#include "VoEngine/src/gl/VoMatrixStacks.h"

#include <cstring>

#include "VoEngine/src/gl/VoMatrixMath.h"

namespace Engine {

// Reset leaves the target alone, so it has to be set here.
CMatrixStacks::CMatrixStacks() : m_Target(nullptr) { Reset(); }

// Sends nothing to the target, which keeps the matrices it was last given until a later Update
// replaces them.
void CMatrixStacks::Reset() {
  for (auto& stack : m_Stacks) {
    for (auto& m : stack) MatrixIdentity(m);
  }
  for (int& depth : m_Depth) depth = 0;
  m_Selected = kStackModelView;
  MatrixIdentity(m_World);
  MatrixIdentity(m_ModelView);
  MatrixIdentity(m_ModelViewInverse);
  MatrixIdentity(m_Normal);
  MatrixIdentity(m_ModelViewProjection);
  for (auto& m : m_Texture) MatrixIdentity(m);
  m_CameraPosition[0] = m_CameraPosition[1] = m_CameraPosition[2] = 0.0f;
}

const float* CMatrixStacks::GetTextureMatrix(int unit) const {
  return unit >= 0 && unit < 4 ? m_Texture[unit] : nullptr;
}

void CMatrixStacks::MatrixMode(uint32_t mode) {
  switch (mode) {
    case kMatrixModeWorld:
      m_Selected = kStackWorld;
      break;
    case kMatrixModeModelView:
      m_Selected = kStackModelView;
      break;
    case kMatrixModeProjection:
      m_Selected = kStackProjection;
      break;
    case kMatrixModeTexture: {
      // The subtraction is unsigned, so a value below kGLTexture0 wraps to a huge number and fails
      // the test, as does the 4 used without a target. 0x84C2 gives unit 2. The unit is read only
      // here: activating another one later doesn't move the selection.
      uint32_t unit = m_Target ? m_Target->GetActiveTextureUnit() - kGLTexture0 : 4;
      if (unit < 4) m_Selected = static_cast<EMatrixStack>(kStackTexture0 + unit);
      break;
    }
    default:
      break;
  }
}

void CMatrixStacks::PushMatrix() {
  int& depth = m_Depth[m_Selected];
  // A push at depth 31 leaves no trace, so the pop paired with it would drop an outer level; keep
  // nesting within 31 pushes.
  if (depth >= kMatrixStackSize - 1) return;
  std::memcpy(m_Stacks[m_Selected][depth + 1], m_Stacks[m_Selected][depth], 16 * sizeof(float));
  ++depth;
  Update();
}

void CMatrixStacks::PopMatrix() {
  if (m_Depth[m_Selected] < 1) return;
  --m_Depth[m_Selected];
  Update();
}

// GetTop shows the identity at once, while the derived matrices keep their old values until the
// next Update.
void CMatrixStacks::LoadIdentity() { MatrixIdentity(Top()); }

void CMatrixStacks::LoadMatrix(const float* m) {
  std::memcpy(Top(), m, 16 * sizeof(float));
  Update();
}

void CMatrixStacks::MultMatrix(const float* m) {
  float product[16];
  // With m first, it acts on points before what the stack already holds. If the top translates x
  // by 10 and m scales by 2, x = 1 becomes 2 and then 12.
  MatrixMultiply(product, m, Top());
  LoadMatrix(product);
}

void CMatrixStacks::Rotate(float angleDegrees, float x, float y, float z) {
  float m[16];
  MatrixRotation(m, angleDegrees, x, y, z);
  MultMatrix(m);
}

void CMatrixStacks::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  float m[16];
  // A refused volume skips Update as well, so an identity loaded just before stays underived.
  if (MatrixOrtho(m, left, right, bottom, top, zNear, zFar)) MultMatrix(m);
}

void CMatrixStacks::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  float m[16];
  if (MatrixPerspective(m, fovDegrees, aspect, zNear, zFar)) MultMatrix(m);
}

void CMatrixStacks::LookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX,
                           float upY, float upZ) {
  const float eye[3] = {eyeX, eyeY, eyeZ};
  const float centre[3] = {centreX, centreY, centreZ};
  const float up[3] = {upX, upY, upZ};
  float m[16];
  MatrixGLLookAt(m, eye, centre, up);
  MultMatrix(m);
  // Stores the eye as passed, whichever stack is selected and whatever its top held before.
  // PopMatrix doesn't bring the earlier position back.
  std::memcpy(m_CameraPosition, eye, sizeof(eye));
}

void CMatrixStacks::Update() {
  const float* top = Top();
  uint32_t glMode = 0;
  switch (m_Selected) {
    case kStackWorld:
      std::memcpy(m_World, top, sizeof(m_World));
      return;  // the world stack is the engine's own and never reaches GL
    case kStackModelView: {
      std::memcpy(m_ModelView, top, sizeof(m_ModelView));
      // A singular top keeps the previous inverse, so normals stay usable.
      MatrixInverseAffine(m_ModelViewInverse, top);
      const float* inv = m_ModelViewInverse;
      // Transposes the upper-left 3x3 of the inverse and leaves the other elements in place. The
      // inverse transpose keeps normals perpendicular to surfaces under uneven scaling: where x is
      // stretched by 2, a normal's x is scaled by 0.5.
      const int order[16] = {0, 4, 8, 3, 1, 5, 9, 7, 2, 6, 10, 11, 12, 13, 14, 15};
      for (int i = 0; i < 16; ++i) m_Normal[i] = inv[order[i]];
      // Model-view first, then projection. Both this and the projection case read the other
      // stack's top rather than a derived copy, so an identity loaded there without an Update is
      // still picked up.
      MatrixMultiply(m_ModelViewProjection, top, GetTop(kStackProjection));
      glMode = kMatrixModeModelView;
      break;
    }
    case kStackProjection:
      MatrixMultiply(m_ModelViewProjection, GetTop(kStackModelView), top);
      glMode = kMatrixModeProjection;
      break;
    default:
      // Only the four texture stacks get here, so the index is 0 to 3.
      std::memcpy(m_Texture[m_Selected - kStackTexture0], top, sizeof(m_Texture[0]));
      glMode = kMatrixModeTexture;
      break;
  }
  if (m_Target) m_Target->LoadGLMatrix(glMode, top);
}

CMatrixStacks& GetMatrixStacks() {
  // Built on first use, so it is ready even for code that runs during static initialisation.
  static CMatrixStacks stacks;
  return stacks;
}

void GLMatrixMode(uint32_t mode) { GetMatrixStacks().MatrixMode(mode); }

void GLPushMatrix() { GetMatrixStacks().PushMatrix(); }
void GLPopMatrix() { GetMatrixStacks().PopMatrix(); }
void GLLoadIdentity() { GetMatrixStacks().LoadIdentity(); }
void GLLoadMatrix(const float* m) { GetMatrixStacks().LoadMatrix(m); }
void GLMultMatrix(const float* m) { GetMatrixStacks().MultMatrix(m); }
void GLRotate(float angleDegrees, float x, float y, float z) { GetMatrixStacks().Rotate(angleDegrees, x, y, z); }
void GLOrtho(float left, float right, float bottom, float top, float zNear, float zFar) {
  GetMatrixStacks().Ortho(left, right, bottom, top, zNear, zFar);
}
void GLPerspective(float fovDegrees, float aspect, float zNear, float zFar) {
  GetMatrixStacks().Perspective(fovDegrees, aspect, zNear, zFar);
}
void GLLookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX, float upY,
              float upZ) {
  GetMatrixStacks().LookAt(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
}
// The getters return pointers into the shared instance, so the contents change with later calls;
// copy them to keep a value.
const float* GLGetWorldMatrix() { return GetMatrixStacks().GetWorldMatrix(); }
const float* GLGetModelViewMatrix() { return GetMatrixStacks().GetModelViewMatrix(); }
const float* GLGetNormalMatrix() { return GetMatrixStacks().GetNormalMatrix(); }
const float* GLGetModelViewProjectionMatrix() { return GetMatrixStacks().GetModelViewProjectionMatrix(); }
const float* GLGetCameraPosition() { return GetMatrixStacks().GetCameraPosition(); }
const float* GLGetTextureMatrix(int unit) { return GetMatrixStacks().GetTextureMatrix(unit); }
void GLResetMatrixStacks() { GetMatrixStacks().Reset(); }
// Points at the current level of the stack itself, so it sees a loaded identity before
// GLGetWorldMatrix does. After a push, a pointer obtained earlier still refers to the outer level.
const float* GLGetWorldMatrixTop() { return GetMatrixStacks().GetTop(kStackWorld); }

}  // namespace Engine
