#pragma once
// A saved prop: the base record with its "Item.txt" row, whose class,
// effect type and effect values drive the prop queries.
#include <cstdint>

#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"
#include "GameSystem/src/tables/goods/SItemDesc.h"

struct SWebSaveItemInfo : SWebSaveEquipBaseInfo {
  SWebSaveItemInfo();

  // The base operation, then the item row of the row's item.
  int32_t InitFromMerchandise(int32_t merchandiseId) override;
  // 0 once the effect end time is reached (or unset), else the seconds left.
  int32_t GetExpireRemain() const override;

  // count = n, battle use 0.
  void SetCount(int32_t n);
  // battle use += n when n is at least 1.
  void AddUsed(int32_t n);
  // count - battle use.
  int32_t GetAvailable() const;
  // count -= battle use (not below 0); battle use and last wear 0.
  void CommitUsed();

  // The row's class (0 passive, 1 usable in battle, 2 special) and effect.
  int32_t GetClass() const { return m_Item.m_nPassiveSkillGrantMode; }
  int32_t GetEffectType() const { return m_Item.m_ePassiveSkillType; }

  SItemDesc m_Item;
};
