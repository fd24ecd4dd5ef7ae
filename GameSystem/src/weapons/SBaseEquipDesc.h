#pragma once
// The table data of one equipment id.
#include <cstdint>

struct SBaseEquipDesc {
  virtual ~SBaseEquipDesc() = default;
  virtual int IsWeapon() const { return 0; }
  virtual bool IsValid() const { return m_nEquipId != -1; }
  // A round stays chambered besides a full clip.
  virtual int HasExtraChamberedRound() const { return 0; }

  int32_t m_nEquipId = -1;
  // 51 by default; 52 a sniper rifle, 54 a launcher showing its round.
  int32_t m_nItemType = 51;
};
