/*
 * Turns lens and placement values into matrices, frustum planes and screen positions.
 * SetPerspective builds the projection and the view-space planes; Update then derives the view
 * matrix, the camera matrix and the world-space planes from position, direction and up. The box
 * test and the point mapping read those stored results, so Update must follow a change of lens or
 * placement before either is used. The planes also depend on the orientation, which has to be set
 * before SetPerspective.
 */
#include "VoEngine/src/scene/VoCamera3D.h"

#include <cmath>
#include <cstring>

#include "VoEngine/src/gl/VoMatrixMath.h"
#include "VoEngine/src/gl/VoVectorMath.h"

namespace Engine {

namespace {

constexpr float kPi = 3.1415927f;

// v rotated by the upper 3x3 of a row-vector matrix.
void Rotate(float* out, const float* v, const float* m) {
  // out must not be v, because out[0] is written before v[0] is read for the next component.
  for (int j = 0; j < 3; ++j) out[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j];
}

}  // namespace

VO_IMPLEMENT_CLASS(CCamera3D, CCamera)

CCamera3D::CCamera3D() {
  MatrixIdentity(m_View);
  MatrixIdentity(m_CameraMatrix);
  SetPerspective(60.0f, 1.3333334f, 0.64f, 64000.0f);
}

CCamera3D::~CCamera3D() = default;

void CCamera3D::SetPerspective(float fovDegrees, float aspect, float zNear, float zFar) {
  float t = std::tan(fovDegrees * kPi / 180.0f / 2.0f);
  m_fFov = fovDegrees;
  // The angle across the other axis: 60 degrees with aspect 4/3 gives about 75.2.
  m_fOtherFov = 2.0f * std::atan(aspect * t) * 180.0f / kPi;
  m_fAspect = aspect;
  m_fInverseAspect = 1.0f / aspect;
  m_fNear = zNear;
  m_fFar = zFar;

  std::memset(m_Projection, 0, sizeof(m_Projection));
  m_Projection[0] = (1.0f / t) / aspect;
  m_Projection[5] = 1.0f / t;
  // With w = -z from element 11, depth -zNear maps to -1 and -zFar to 1, so the two distances must
  // differ.
  m_Projection[10] = -(zNear + zFar) / (zFar - zNear);
  m_Projection[11] = -1.0f;
  m_Projection[14] = -2.0f * zNear * zFar / (zFar - zNear);

  float angle = IsLandscape() ? m_fOtherFov : m_fFov;
  float l = 1.0f / std::tan(angle * kPi / 180.0f / 2.0f);
  float h = IsLandscape() ? m_fInverseAspect : m_fAspect;
  // The slopes come from the half angles. In landscape the two angles and the aspect trade places,
  // so the side planes enclose the turned view.
  const float normals[kPlaneCount][3] = {{0, -l, -1}, {0, l, -1}, {l, 0, -h}, {-l, 0, -h}, {0, 0, -1}, {0, 0, 1}};
  for (int i = 0; i < kPlaneCount; ++i) {
    Vec3Set(m_Planes[i].m_ViewPoint, 0.0f, 0.0f, 0.0f);
    std::memcpy(m_Planes[i].m_ViewNormal, normals[i], sizeof(normals[i]));
    Vec3CleanNormalise(m_Planes[i].m_ViewNormal);
  }
  // The four side planes pass through the eye; these two sit at their distances along -z.
  m_Planes[kPlaneNear].m_ViewPoint[2] = -zNear;
  m_Planes[kPlaneFar].m_ViewPoint[2] = -zFar;
}

void CCamera3D::SetFov(float fovDegrees) { SetPerspective(fovDegrees, m_fAspect, m_fNear, m_fFar); }

void CCamera3D::SetNear(float zNear) { SetPerspective(m_fFov, m_fAspect, zNear, m_fFar); }

// In landscape this is not the angle SetFov takes, so passing the result back would change the
// lens.
float CCamera3D::GetFov() const { return IsLandscape() ? m_fOtherFov : m_fFov; }

float CCamera3D::GetOtherFov() const { return IsLandscape() ? m_fFov : m_fOtherFov; }

float CCamera3D::GetAspect() const { return IsLandscape() ? m_fInverseAspect : m_fAspect; }

void CCamera3D::Update() {
  float right[3];
  float up[3];
  Vec3Cross(right, m_Direction, m_Up);
  Vec3CleanNormalise(right);
  // Up is rebuilt at right angles to the other two, so m_Up may lean but must not be parallel to
  // m_Direction. The direction is used as given and has to be of unit length.
  Vec3Cross(up, right, m_Direction);
  Vec3CleanNormalise(up);

  float* c = m_CameraMatrix;
  MatrixIdentity(c);
  Vec3Set(c + 0, right[0], right[1], right[2]);
  Vec3Set(c + 4, up[0], up[1], up[2]);
  Vec3Set(c + 8, -m_Direction[0], -m_Direction[1], -m_Direction[2]);
  Vec3Set(c + 12, m_Position[0], m_Position[1], m_Position[2]);

  // Inverse of an orthonormal basis: its transpose, with the eye moved back.
  float* v = m_View;
  MatrixIdentity(v);
  for (int i = 0; i < 3; ++i) {
    v[4 * i + 0] = right[i];
    v[4 * i + 1] = up[i];
    v[4 * i + 2] = -m_Direction[i];
  }
  v[12] = -Vec3Dot(right, m_Position);
  v[13] = -Vec3Dot(up, m_Position);
  // Positive because the third axis is the negated direction: an eye at z = 1 looking along -z
  // gives -1, the view depth of the origin.
  v[14] = Vec3Dot(m_Direction, m_Position);

  for (SFrustumPlane& plane : m_Planes) {
    Rotate(plane.m_WorldPoint, plane.m_ViewPoint, c);
    // Rotate leaves out the translation, so points need the eye position added while normals do
    // not.
    for (int j = 0; j < 3; ++j) plane.m_WorldPoint[j] += m_Position[j];
    Rotate(plane.m_WorldNormal, plane.m_ViewNormal, c);
  }
}

const SFrustumPlane* CCamera3D::GetFrustumPlane(int index) const {
  if (index < 0 || index >= kPlaneCount) return nullptr;
  return &m_Planes[index];
}

int CCamera3D::IsBoxVisible(const SBoundingBox& box) const {
  const float* lo = box.m_Min;
  const float* hi = box.m_Max;
  // A box flat along one or two axes is still tested; it is rejected here when all three extents
  // are below 0.001.
  if (hi[0] - lo[0] < 0.001f && hi[1] - lo[1] < 0.001f && hi[2] - lo[2] < 0.001f) return 0;

  float points[9][3];
  std::memcpy(points[0], box.m_Center, sizeof(points[0]));
  for (int k = 0; k < 8; ++k) {
    // The bits of k choose the corner: k = 5 takes high x, low y and high z.
    Vec3Set(points[k + 1], (k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1], (k & 4) ? hi[2] : lo[2]);
  }
  for (const SFrustumPlane& plane : m_Planes) {
    bool passes = false;
    for (const float* p : points) {
      float d[3] = {p[0] - plane.m_WorldPoint[0], p[1] - plane.m_WorldPoint[1], p[2] - plane.m_WorldPoint[2]};
      if (Vec3Dot(d, plane.m_WorldNormal) > 0.001f) {
        passes = true;
        break;
      }
    }
    // Different points may satisfy different planes, so a box just outside a frustum corner can
    // still count as visible.
    if (!passes) return 0;
  }
  return 1;
}

float* CCamera3D::WorldToScreen(float* out, const float* point) const {
  const float* m = m_View;
  const float vx = point[0] * m[0] + point[1] * m[4] + point[2] * m[8] + m[12];
  const float vy = point[0] * m[1] + point[1] * m[5] + point[2] * m[9] + m[13];
  const float vz = point[0] * m[2] + point[1] * m[6] + point[2] * m[10] + m[14];
  // Depth is negative in front of the eye. With the default lens and a 1024 x 768 viewport, view
  // point (1, 1, -2) lands near (844.5, 51.4).
  ViewToScreen(out, vx, vy, vz, m_Projection[0], m_Projection[5], static_cast<float>(m_nViewportWidth),
               static_cast<float>(m_nViewportHeight), IsLandscape());
  return out;
}

// The two arrays must not overlap; a count of zero or less writes nothing.
void CCamera3D::WorldToScreen(float* __restrict out, const float* __restrict points, int count) const {
  // The screen points are never the camera's own: its values are read once,
  // the view's rows side by side, so that a point's view coordinates are
  // worked out lane by lane in the same order as one at a time.
  const float* m = m_View;
  const float rows[4][4] = {{m[0], m[1], m[2], m[3]}, {m[4], m[5], m[6], m[7]}, {m[8], m[9], m[10], m[11]},
                            {m[12], m[13], m[14], m[15]}};
  const float xScale = m_Projection[0];
  const float yScale = m_Projection[5];
  const float width = static_cast<float>(m_nViewportWidth);
  const float height = static_cast<float>(m_nViewportHeight);
  const bool landscape = IsLandscape();
  for (int i = 0; i < count; ++i) {
    const float* p = points + 3 * i;
    float v[4];
    for (int k = 0; k < 4; ++k) v[k] = p[0] * rows[0][k] + p[1] * rows[1][k] + p[2] * rows[2][k] + rows[3][k];
    ViewToScreen(out + 2 * i, v[0], v[1], v[2], xScale, yScale, width, height, landscape);
  }
}

}  // namespace Engine
