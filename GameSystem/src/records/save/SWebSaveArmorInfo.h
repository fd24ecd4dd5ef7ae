#pragma once
// A saved armour piece: the base record and its defence and move speed,
// each with a base value from "Armor.txt", a current value from upgrades
// and a "last" value in force while an upgrade is frozen.
#include <cstdint>

#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"

struct SWebSaveArmorInfo : SWebSaveEquipBaseInfo {
  // The base operation, then the base values and skills of the armour row
  // of the row's item.
  int32_t InitFromMerchandise(int32_t merchandiseId) override;
  bool IsUpgrading() const override;

  // The value in force (base, last during the freeze, else current) times
  // the level factor, truncated; a result of 0 or less (below 1 for the
  // move speed) gives the base value.
  int32_t GetDefence() const;
  int32_t GetMoveSpeed() const;
  // The value in force before the level factor.
  int32_t GetDefenceInForce() const;
  int32_t GetMoveSpeedInForce() const;
  void ConfirmDefenceUpgrade(bool immediately);
  void ConfirmMoveSpeedUpgrade(bool immediately);

  Engine::CKeyData<int> m_LastDefence;    // "l_df"
  Engine::CKeyData<int> m_LastMoveSpeed;  // "l_sp"
  Engine::CKeyData<int> m_Defence;        // "df"
  Engine::CKeyData<int> m_MoveSpeed;      // "sp"
  Engine::CKeyData<int> m_BaseDefence;
  Engine::CKeyData<int> m_BaseMoveSpeed;
  int32_t m_nDefenceFreezeNotice = 0;
  int32_t m_nMoveSpeedFreezeNotice = 0;
  int32_t m_nDefenceUpgrades = 0;    // "df_ucnt"
  int32_t m_nMoveSpeedUpgrades = 0;  // "sp_ucnt"
  int32_t m_nDefenceFreezeEnd = 0;
  int32_t m_nMoveSpeedFreezeEnd = 0;

 protected:
  void GetEffectiveNotice(int32_t* kind, int32_t* value) const override;
};
