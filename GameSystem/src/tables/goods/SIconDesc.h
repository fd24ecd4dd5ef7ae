#pragma once
// One "Icon.txt" row. The texts point into the table and live as long as it.
#include <cstdint>

struct SIconDesc {
  static constexpr int kIntCount = 9;

  const char* m_szFileName = nullptr;
  const char* m_szFileExt = nullptr;
  const char* m_szText3 = nullptr;
  // Columns 5 to 13.
  int32_t m_nValues[kIntCount] = {};
};
