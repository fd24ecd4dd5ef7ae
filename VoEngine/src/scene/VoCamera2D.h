#pragma once
// The camera of a 2D layer: an orthographic volume and a rectangle test.
#include "VoEngine/src/scene/VoCamera.h"

namespace Engine {

class CCamera2D : public CCamera {
  VO_DECLARE_CLASS()

  CCamera2D() = default;
  ~CCamera2D() override;

  int GetCameraType() const override { return 0; }
  // A layer lives in the plane z = 1: z is dropped, and the vector forms
  // read two floats.
  void SetPosition(float x, float y, float z) override;
  void SetPosition(const float* v) override;
  void SetOffset(float x, float y, float z) override;
  void SetOffset(const float* v) override;

  // Argument order of an orthographic projection call: bottom before top.
  void SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
  float GetLeft() const { return m_fLeft; }
  float GetRight() const { return m_fRight; }
  float GetTop() const { return m_fTop; }
  float GetBottom() const { return m_fBottom; }
  float GetNear() const { return m_fNear; }
  float GetFar() const { return m_fFar; }

  // 1 when the rectangle touches the visible area (edges included), else 0.
  int IsRectVisible(float minX, float minY, float maxX, float maxY) const;

 private:
  float m_fLeft = 0.0f;
  float m_fRight = 1024.0f;
  float m_fTop = 0.0f;
  float m_fBottom = 768.0f;
  float m_fNear = 0.64f;
  float m_fFar = 64000.0f;
};

}  // namespace Engine
