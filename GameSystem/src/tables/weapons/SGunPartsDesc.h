#pragma once
// A gun modification part's "GunParts.txt" row.
#include <cstdint>

struct SGunPartsDesc {
  int32_t m_nPartID = -1;     // 0
  int32_t m_nCol2 = -1;
  int32_t m_nPartKind = -1;   // 3: 0 to 2
  int32_t m_nCol4 = -1;
  int32_t m_nSlotKind = -1;   // 5: 0 to 3
  int32_t m_nCol6 = -1;
  int32_t m_nCol7 = -1;
  float m_fCol8 = -1.0f;
  int32_t m_nClipSize = -1;   // 9: a magazine's clip size, -1 none
  int32_t m_nCol10 = 0;
  // Factors 11-15.
  float m_fFireRateFactor = 1.0f;
  float m_fRecoilFactor = 1.0f;
  float m_fMoveSpeedFactor = 1.0f;
  float m_fSpreadFactor = 1.0f;
  float m_fDamageFactor = 1.0f;
};
