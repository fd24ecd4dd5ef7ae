#pragma once
// One "Item.txt" row as FillItemDesc reads it, in its fill order.
#include <cstdint>

struct SItemDesc {
  int32_t m_nItemId = -1;
  int32_t m_nColumn2 = 0;
  // -1 to 3.
  int32_t m_eType = -1;
  int32_t m_nColumn4 = 0;
  // 0 and 1: the two ways the save data gives the passive skill; 2: none.
  int32_t m_nPassiveSkillGrantMode = 2;
  int32_t m_nIconId = -1;
  float m_fColumn8 = 0.0f;
  // A row of the dummy table; throwables take their blast from it.
  int32_t m_nDummyId = -1;
  // -1 to 32.
  int32_t m_ePassiveSkillType = -1;
  int32_t m_nPassiveSkillValue1 = 0;
  int32_t m_nPassiveSkillValue2 = 0;
};
