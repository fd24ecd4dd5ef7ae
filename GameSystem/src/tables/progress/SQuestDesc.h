#pragma once
// One row of "QuestMain.txt" or "QuestDaily.txt" as FillQuestDesc reads it,
// in column order.
#include <cstdint>

// What a quest counts toward.
struct SQuestTarget {
  static constexpr int32_t kMaxType = 802;

  int32_t m_eType = 0;    // 16: 0 to 802
  int32_t m_nTarget = 0;  // 17
  int32_t m_nParam1 = 0;  // 18
  int32_t m_nParam2 = 0;  // 19
};

struct SQuestDesc {
  static constexpr int kParamCount = 13;

  int32_t m_nQuestId = -1;               // 0, the key
  int32_t m_nNameTextId = -1;            // 2: a localised-string id
  int32_t m_anParams[kParamCount] = {};  // 3 to 15
  SQuestTarget m_Target;                 // 16 to 19
  int32_t m_nValue20 = 0;                // 20
  int32_t m_nValue21 = 0;                // 21
};
