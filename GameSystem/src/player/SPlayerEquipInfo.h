#pragma once
// What a player takes into a battle: its bags, the init records of its
// guns, the items it carries and its item table by passive-skill type.
// Filled from the player record (CWebSaveSystem::BuildBattleLoadout) and
// sent in the messages that introduce a player to the other devices.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/player/SCarriedItem.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/player/SPlayerBag.h"
#include "GameSystem/src/player/SPlayerItem.h"

class CSerializer;
class CTableMng;

struct SPlayerEquipInfo {
  // Counts travel as one byte.
  static constexpr size_t kMaxEntries = 255;

  SPlayerEquipInfo() { Reset(); }
  void Reset();

  SPlayerBag* FindBag(uint8_t id);
  SPlayerBag* GetOrCreateBag(uint8_t id);
  // Position 0 or 1; 0 when refused.
  static int SetBagWeaponIndex(SPlayerBag* bag, int position, uint8_t index);
  int SetBagWeaponIndexById(uint8_t id, int position, uint8_t index);
  // n 0 or 1, else null.
  static int32_t* GetBagRuntimePair(SPlayerBag* bag, int n);

  // Writes or reads by the serializer's direction; a read that falls short
  // leaves the serializer failed. Part ids and item-table types are looked
  // up in the tables (the records' tables by default); at most 255 bags,
  // guns and items are written.
  void Serialize(CSerializer& serializer, const CTableMng* tables = nullptr);

  bool operator==(const SPlayerEquipInfo& o) const;

  std::map<uint8_t, SPlayerBag> m_Bags;
  SPlayerItem m_aSkills[SPlayerItem::kEffectCount];
  std::vector<int32_t> m_Extra;
  std::vector<SGunInit> m_Guns;
  std::vector<SCarriedItem> m_Items;

 private:
  static void SerializeGun(CSerializer& serializer, SGunInit* gun, const CTableMng* tables);
};
