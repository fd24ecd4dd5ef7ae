#pragma once
// The equipment a battle participant starts with, filled from its player
// record (CWebSaveSystem::BuildBattleLoadout): the bag in use, its guns,
// its armour and the props it carries by effect type.
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/player/SPlayerItem.h"

// The bag in use: its armour item ids (-1 where the slot is empty or the
// piece unusable) and its guns as indexes into the gun list (-1 none).
struct SBagSummary {
  int32_t m_nBagKey = 0;
  int32_t m_nHelmetId = -1;
  int32_t m_nVestId = -1;
  int32_t m_nShoesId = -1;
  int32_t m_nMasterIndex = -1;
  int32_t m_nSlaveIndex = -1;
};

// One armour piece: its item id, part (0 helmet, 1 vest, 2 shoes), defence,
// move speed and its attribute value, twice.
struct SArmorEntry {
  int32_t m_nItemId = -1;
  int32_t m_nArmorType = 0;
  int32_t m_nDefence = 0;
  int32_t m_nMoveSpeed = 0;
  int32_t m_nAttribute = 0;
  int32_t m_nAttribute2 = 0;
};

struct SPlayerEquipInfo {
  std::map<int32_t, SBagSummary> m_Bags;
  std::vector<SGunInit> m_Guns;
  std::vector<SArmorEntry> m_Items;
  SPlayerItem m_aSkills[SPlayerItem::kEffectCount];
};
