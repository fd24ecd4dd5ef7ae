#pragma once
// An optional per-node look-at camera applied after the node's transform.
#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/kmMat4.h"

namespace cocos2d {

class CCCamera : public CCObject {
 public:
  CCCamera();

  // Back to the construction values.
  void restore();
  // Multiplies the current GL matrix by the look-at matrix (rebuilt when dirty).
  void locate();

  void setEyeXYZ(float x, float y, float z);
  void setCenterXYZ(float x, float y, float z);
  void setUpXYZ(float x, float y, float z);
  void getEyeXYZ(float* x, float* y, float* z) const;
  void getCenterXYZ(float* x, float* y, float* z) const;
  void getUpXYZ(float* x, float* y, float* z) const;
  bool isDirty() const { return m_bDirty; }

  static float getZEye();

 private:
  float m_fEyeX, m_fEyeY, m_fEyeZ;
  float m_fCenterX, m_fCenterY, m_fCenterZ;
  float m_fUpX, m_fUpY, m_fUpZ;
  bool m_bDirty;
  kmMat4 m_lookupMatrix;
};

}  // namespace cocos2d
