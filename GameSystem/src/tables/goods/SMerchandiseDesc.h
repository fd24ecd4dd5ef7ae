#pragma once
// One "Merchandise.txt" row as FillMerchandiseDesc reads it, in column order.
// A new record holds the defaults that callers start from.
#include <cstdint>

struct SMerchandiseDesc {
  int32_t m_nMerchandiseId = -1;
  int32_t m_nColumn2 = -1;
  int32_t m_nColumn3 = -1;
  // 1 gun, 3 armour, 4 and 5 props, 7 special text, 8 special sound,
  // 9 licence, 10 support unit (its item id is a monster id).
  int32_t m_nType = -1;
  int32_t m_nItemId = -1;
  int32_t m_nColumn6 = -1;
  int32_t m_nColumn7 = 0;
  int32_t m_nColumn8 = 0;
  int32_t m_nRankRequired = 0;
  // Below 0: hidden.
  int32_t m_nColumn10 = -2;
  int32_t m_nColumn11 = 0;
  int32_t m_nColumn12 = 0;
  // Used with licences.
  int32_t m_nLicenceValue = 1;
  int32_t m_nColumn14 = -1;
  float m_fColumn15 = 0.0f;
  int32_t m_nColumn16 = 0;
  int32_t m_nColumn17 = 1;
  int32_t m_nColumn18 = 0;
  // Points into the table.
  const char* m_szName = nullptr;
  int32_t m_nColumn20 = 100;
  int32_t m_nColumn21 = 0;
  int32_t m_nQuality = 0;
  int32_t m_nColumn23 = 0;
  // The description's label key (null when the row has none) and the
  // picture's "Icon.txt" id (below 1: none).
  const char* m_szDesc = nullptr;
  int32_t m_nIconId = -1;
};
