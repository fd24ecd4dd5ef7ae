#pragma once
// A drop's "Drop.txt" row, filled by FillDropItemDesc.
#include <cstdint>

struct SDropItemDesc {
  static constexpr int kFileNameSize = 128;
  // Drop types.
  enum : int32_t { kTypeCoins = 0, kTypeWeapon = 8 };

  int32_t m_nDropID = -1;                // 0
  int32_t m_nNameTextID = -1;            // 3
  char m_szFileName[kFileNameSize] = "";  // 2: the actor file
  int32_t m_nType = -1;                  // 4: 0 to 9 (0 coin packs, 8 weapon), else -1
  int32_t m_nLifetime = 30;              // 5
  int32_t m_nWeight = 0;                 // 6
  int32_t m_nAltWeight = 0;              // 7
  int32_t m_anCol8[4] = {};              // 8 to 11
};
