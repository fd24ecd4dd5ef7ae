#pragma once
// A ten-column block of "GunData.txt" (columns 106 to 145): a kind and nine
// values.
#include <cstdint>

struct SGunValueBlock {
  int32_t m_nKind = 0;
  float m_afFirst[4] = {};
  float m_afSecond[5] = {};
};
