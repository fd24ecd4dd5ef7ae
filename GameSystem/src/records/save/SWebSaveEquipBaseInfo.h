#pragma once
// One thing a player owns that the game server tracks one by one: a gun,
// an armour piece, a prop, a special text or sound, a licence or a part on
// a gun. It knows its server identity (user item id "upid", merchandise id
// "rid"), its timers (effective time, expiry, a prop's effect end; server
// seconds, 0 unset), its durability, level, skills and the bags it sits in.
// Records are values: copies are deep. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "VoEngine/src/core/VoKeyData.h"

// One skill of a record: "sk_t", "sk_1", "sk_2"; one entry per type.
struct SEquipSkill {
  int32_t m_nType = -1;
  int32_t m_nValue1 = 0;
  int32_t m_nValue2 = 0;
};

struct SWebSaveEquipBaseInfo {
  SWebSaveEquipBaseInfo() = default;
  virtual ~SWebSaveEquipBaseInfo() = default;
  SWebSaveEquipBaseInfo(const SWebSaveEquipBaseInfo&) = default;
  SWebSaveEquipBaseInfo& operator=(const SWebSaveEquipBaseInfo&) = default;

  // Wear of the battle just ended (GetBattleTime), for guns and armour of a
  // bag whose merchandise wears.
  virtual void ApplyBattleWear();
  // The merchandise row's status; the merchandise id is the id on success,
  // -1 otherwise.
  virtual int32_t InitFromMerchandise(int32_t merchandiseId);
  // -1 without an expiry time, 0 once it is reached, else the seconds left.
  virtual int32_t GetExpireRemain() const;
  virtual bool IsUpgrading() const { return false; }

  // ApplyBattleWear for a battle of so many seconds.
  void ApplyBattleWearFor(float battleSeconds);
  // Seconds until the effective time; 0 when unset or reached.
  int32_t GetRemainToEffective() const;
  // The merchandise row exists, the timers allow it and, by its type, the
  // durability, part expiry, effect end or count does.
  bool IsUsable() const;
  // The item id of the merchandise row; -1 without one.
  int32_t GetItemID() const;
  int32_t GetMerchandiseType() const;

  void SetLevel(int32_t level) { m_Level.Set(level < 1 ? 1 : level); }
  int32_t GetLevel() const { return m_Level.Get(); }
  // Overwrites the entry of the type, or appends one.
  void SetSkill(int32_t type, int32_t value1, int32_t value2);
  int GetSkillCount() const { return static_cast<int>(m_Skills.size()); }
  const SEquipSkill* GetSkillAt(int index) const;
  const SEquipSkill* FindSkill(int32_t type) const;

  bool IsInAnyBag() const;
  int32_t GetBagFlag(int32_t bagKey) const;
  void SetBagFlag(int32_t bagKey, int32_t flag) { m_BagFlags[bagKey] = flag; }

  // The item is effective: its effective time cleared (immediately) or set
  // to now, its notice marked, and the server told.
  void ConfirmEffectiveNotice(bool immediately);

  int32_t m_nUserItemId = 0;    // "upid"
  int32_t m_nMerchandiseId = -1;  // "rid"
  int32_t m_nEffectiveNotice = 0; // "ef_n"
  int32_t m_nDurability = 100;  // "dur"
  Engine::CKeyData<int> m_Count{1};  // "cnt"
  int32_t m_nEffectEndTime = 0;
  int32_t m_nEffectiveTime = 0;  // "ef_t"
  int32_t m_nExpiryTime = 0;     // "ep_t"
  int32_t m_nBuyTime = -1;       // "by_t"
  std::map<int32_t, int32_t> m_BagFlags;
  Engine::CKeyData<int> m_BattleUse{0};
  int32_t m_nLastWear = 0;
  Engine::CKeyData<int> m_Level{1};  // "mup_lvl"
  std::vector<SEquipSkill> m_Skills;  // "sk_ls"

 protected:
  // The kind and value of this record's effective notice: a licence names
  // its merchandise, anything else nothing.
  virtual void GetEffectiveNotice(int32_t* kind, int32_t* value) const;
  // One confirmation to the server.
  static void SendConfirmNotice(int32_t kind, int32_t value);
};
