#pragma once
// The camera of a scene: a perspective projection, the view matrix of the
// last Update, six frustum planes with a box test, and world-to-pixel mapping.
#include "VoEngine/src/scene/VoBoundingBox.h"
#include "VoEngine/src/scene/VoCamera.h"

namespace Engine {

// One frustum plane; normals point into the frustum.
struct SFrustumPlane {
  float m_ViewPoint[3];
  float m_ViewNormal[3];
  float m_WorldPoint[3];
  float m_WorldNormal[3];
};

class CCamera3D : public CCamera {
  VO_DECLARE_CLASS()

  // Planes in order, named as seen in portrait orientation.
  enum { kPlaneTop, kPlaneBottom, kPlaneLeft, kPlaneRight, kPlaneNear, kPlaneFar, kPlaneCount };

  CCamera3D();
  ~CCamera3D() override;

  int GetCameraType() const override { return 1; }
  // Rebuilds the view and camera matrices and the world-space planes.
  void Update() override;

  // fov in degrees along the device's portrait vertical axis.
  void SetPerspective(float fovDegrees, float aspect, float zNear, float zFar);
  void SetFov(float fovDegrees);
  void SetNear(float zNear);
  // Fov and aspect as seen in the current orientation.
  float GetFov() const;
  float GetOtherFov() const;
  float GetAspect() const;
  float GetNear() const { return m_fNear; }
  float GetFar() const { return m_fFar; }

  // Null outside 0..5.
  const SFrustumPlane* GetFrustumPlane(int index) const;
  const float* GetProjectionMatrix() const { return m_Projection; }
  const float* GetViewMatrix() const { return m_View; }
  const float* GetCameraMatrix() const { return m_CameraMatrix; }

  // 1 when some part of the box lies inside every plane; a box without
  // extent is never visible.
  int IsBoxVisible(const SBoundingBox& box) const;
  // Pixels from the top-left corner of the viewport. Points behind the eye
  // are mirrored through the centre; points on the eye plane give infinities.
  float* WorldToScreen(float* out, const float* point) const;
  // count points (x, y, z each) to count screen points (x, y each).
  void WorldToScreen(float* __restrict out, const float* __restrict points, int count) const;

 private:
  bool IsLandscape() const { return m_nOrientation == 2 || m_nOrientation == 3; }
  // A point in view space (vx, vy, vz) onto a viewport of width x height;
  // landscape moves it a quarter turn's offset.
  static void ViewToScreen(float* out, float vx, float vy, float vz, float xScale, float yScale, float width,
                           float height, bool landscape) {
    out[0] = width * 0.5f * (1.0f - xScale * vx / vz);
    out[1] = height * 0.5f * (1.0f + yScale * vy / vz);
    if (landscape) {
      out[0] += (height - width) / 2.0f + 0.5f;
      out[1] += (width - height) / 2.0f + 0.5f;
    }
  }

  float m_fFov = 60.0f;
  float m_fOtherFov = 0.0f;
  float m_fAspect = 1.3333334f;
  float m_fInverseAspect = 0.75f;
  float m_fNear = 0.64f;
  float m_fFar = 64000.0f;
  SFrustumPlane m_Planes[kPlaneCount] = {};
  float m_Projection[16] = {};
  float m_View[16] = {};
  float m_CameraMatrix[16] = {};
};

}  // namespace Engine
