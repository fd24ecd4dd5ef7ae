#pragma once
// What the render device needs to set a projection and a view: orientation,
// viewport size, eye placement and an eye offset (camera shake).
#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CCamera : public CBase {
  VO_DECLARE_CLASS()

  ~CCamera() override;

  // 0 for a 2D camera, 1 for a 3D one.
  virtual int GetCameraType() const = 0;
  // Vector setters ignore a null pointer.
  virtual void SetPosition(float x, float y, float z);
  virtual void SetPosition(const float* v);
  virtual void SetDirection(float x, float y, float z);
  virtual void SetDirection(const float* v);
  virtual void SetUp(float x, float y, float z);
  virtual void SetUp(const float* v);
  virtual void SetOffset(float x, float y, float z);
  virtual void SetOffset(const float* v);
  virtual void Update();

  // 0 and 1 portrait, 2 and 3 landscape.
  void SetOrientation(int orientation) { m_nOrientation = orientation; }
  int GetOrientation() const { return m_nOrientation; }

  void SetViewport(int x, int y, int width, int height);
  int GetViewportX() const { return m_nViewportX; }
  int GetViewportY() const { return m_nViewportY; }
  int GetViewportWidth() const { return m_nViewportWidth; }
  int GetViewportHeight() const { return m_nViewportHeight; }

  const float* GetPosition() const { return m_Position; }
  const float* GetDirection() const { return m_Direction; }
  const float* GetUp() const { return m_Up; }
  const float* GetOffset() const { return m_Offset; }

 protected:
  CCamera() = default;

  int m_nOrientation = 0;
  int m_nViewportX = 0;
  int m_nViewportY = 0;
  int m_nViewportWidth = 1024;
  int m_nViewportHeight = 768;
  float m_Position[3] = {0.0f, 0.0f, 1.0f};
  float m_Direction[3] = {0.0f, 0.0f, -1.0f};
  float m_Up[3] = {0.0f, 1.0f, 0.0f};
  float m_Offset[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
