#pragma once
// One player's complete record as the game server describes it: the role,
// the bags, every owned gun, armour piece, prop, special text and sound,
// licence and support unit, the level results, the statistics, the quest,
// achievement and per-mode progress, relations, mail counters, online
// gifts, notices and a promoted deal. The store holds one per user id; the
// server parsers fill it, replies change it, and a battle adds pending
// values that the fight report commits or leaving the battle drops.
// Copies are deep and own their progress lists. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameSystem/src/records/SModeRecord.h"
#include "GameSystem/src/records/save/SWebSaveAchievementList.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSaveBagInfo.h"
#include "GameSystem/src/records/save/SWebSaveConsumableInfo.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSaveItemInfo.h"
#include "GameSystem/src/records/save/SWebSaveQuestList.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "GameSystem/src/records/save/SWebSaveStatInfo.h"
#include "VoEngine/src/core/VoKeyData.h"

struct SPlayerEquipInfo;
struct SPlayerItem;

// Balances kept for purchase replies.
struct SCurrencyInfo {
  Engine::CKeyData<int> m_Coins;
  Engine::CKeyData<int> m_Credits;
  Engine::CKeyData<int> m_Pop;
};

// The best result of one level: "mid", "lvl" (stars or score), "cnt"
// (times played today).
struct SLevelRecord {
  int32_t m_nZero = 0;
  int32_t m_nLevelId = 0;
  int32_t m_nGrade = 0;
  int32_t m_nTimesToday = 0;
};

// A friend, enemy, bodyguard, hirer or request.
struct SWebSaveRelationInfo {
  int32_t m_nType = -1;
  int64_t m_nUid = 0;         // "uid"
  std::string m_sNickname;    // "nickname"
  std::string m_sTitle;       // "user_title"
  std::string m_sAvatarUrl;   // "avatar_url"
  int32_t m_nLevel = 1;       // "level"
};

struct SUnreadMail {
  int32_t m_nSystem = 0;
  int32_t m_nUser = 0;
  int32_t m_nRequest = 0;
  int32_t m_nRequestNotice = 0;
};

// "gift_sec", "gift_type", "cnt", "res_id".
struct SOnlineGift {
  int32_t m_nSeconds = 0;
  int32_t m_nType = 0;
  int32_t m_nCount = 0;
  int32_t m_nResourceId = 0;
};

// "res_id", "discount", "first" of a fight-end reply.
struct SPromotedDeal {
  int32_t m_nMerchandiseId = 0;
  int32_t m_nDiscount = 0;
  int32_t m_nFirst = 0;
};

// A timed event shown to the player once: 1 gun effective, 2 armour
// effective, 6 and 7 gun upgrade freezes, 8 and 9 armour upgrade freezes,
// 10 licence effective, 11 friend requests waiting (value B the count).
struct SNoticeEntry {
  int32_t m_nId = 0;
  int32_t m_nKind = 0;
  int32_t m_nMerchandiseId = -1;
  int32_t m_nUserItemId = 0;
  int32_t m_nValueA = -1;
  int32_t m_nValueB = 0;
};

struct SWebSavePlayerData {
  static constexpr int kMaxBags = 6;

  SWebSavePlayerData();
  SWebSavePlayerData(const SWebSavePlayerData& other);
  SWebSavePlayerData& operator=(const SWebSavePlayerData& other);

  // The balances a server reply carries: coins, credits and pops, in that
  // order, through the role's setters.
  void SetCurrency(const SCurrencyInfo& balances);

  // Battle end.
  // The level with the pending experience, then the wear of every gun and
  // armour piece.
  void ApplyBattleEndEffects();
  // Pending experience, money, progress and battle use become stored.
  void CommitBattleResults();
  // Pending values and battle use are dropped.
  void ClearBattleData();

  // Level records.
  // Kept when one exists with a grade at least as good.
  void SetLevelRecord(int32_t zero, int32_t levelId, int32_t grade, int32_t timesToday);
  const SLevelRecord* GetLevelRecord(int32_t levelId) const;
  // Records with a grade of the levels of the group ("LevelTable.txt"
  // column 3), by level id.
  void GetLevelRecordsOfGroup(int32_t group, std::vector<const SLevelRecord*>* out) const;
  // Levels with a grade, then the levels passed offline.
  void GetPassedLevelIds(std::vector<int32_t>* out) const;
  // False without a level row or a daily limit.
  bool GetLevelPlayTimes(int32_t levelId, int32_t* times, int32_t* allowed) const;
  bool IsLevelPlayLimitReached(int32_t levelId) const;

  // Relations.
  bool HasRelation(int64_t uid, int32_t type) const;
  // Replaces an entry of the same type and uid, now last.
  void AddRelation(const SWebSaveRelationInfo& entry);
  void RemoveRelation(int64_t uid, int32_t type);
  void GetRelations(int32_t type, std::vector<SWebSaveRelationInfo>* out) const;

  // Mail, gifts, deal.
  // Also clears the request-notice flag.
  void SetUnreadMailCounts(int32_t system, int32_t user, int32_t request);
  const SUnreadMail& GetUnreadMailCounts() const { return m_UnreadMail; }
  // One read mail off the box's counter (0 system, 1 player, 2 requests),
  // never below 0; other boxes change nothing.
  void LowerUnreadMailCount(int32_t box);
  void AddOnlineGift(int32_t seconds, int32_t type, int32_t count, int32_t resourceId);
  void ClearOnlineGifts() { m_OnlineGifts.clear(); }
  // after 0: the first gift's seconds; else the seconds of the gift after
  // the one of those seconds; 0 when none.
  int32_t GetNextOnlineGiftSeconds(int32_t after) const;
  void SetPromotedDeal(int32_t merchandiseId, int32_t discount, int32_t first);
  const SPromotedDeal& GetPromotedDeal() const { return m_PromotedDeal; }
  void ClearPromotedDeal() { m_PromotedDeal = SPromotedDeal(); }

  // Bags and equipment (first match in vector order; null, false or 0 on
  // a miss).
  // Stores the bag and marks its items as in it.
  void SetBag(int32_t zero, int32_t bagId, int32_t merchandiseId, int32_t bagKey, int32_t master, int32_t slave,
              int32_t helmet, int32_t vest, int32_t shoes);
  // The item's flags follow what every bag holds now.
  void RefreshBagFlags(int32_t userItemId);
  SWebSaveBagInfo* GetBag(int32_t bagKey);
  const SWebSaveBagInfo* GetBag(int32_t bagKey) const;
  int32_t GetBagKey(int32_t bagId) const;
  int32_t GetBagId(int32_t bagKey) const;
  bool BagMeetsRequirement(int32_t bagKey, int32_t requirement) const;
  bool CurrentBagMeetsRequirement(int32_t requirement) const;
  // The first bag key 0 to 5 that meets it; -1 none.
  int32_t FindBagForRequirement(int32_t requirement) const;
  bool GunMeetsRequirement(int32_t gunId, int32_t requirement) const;
  // 0 master, 1 slave, -2 none, under the level's weapon restriction.
  int32_t ChooseStartWeapon(int32_t bagKey, int32_t restriction) const;
  SWebSaveGunInfo* FindGun(int32_t userItemId);
  const SWebSaveGunInfo* FindGun(int32_t userItemId) const;
  SWebSaveArmorInfo* FindArmor(int32_t userItemId);
  const SWebSaveArmorInfo* FindArmor(int32_t userItemId) const;
  // Armour first, then guns.
  SWebSaveEquipBaseInfo* FindEquip(int32_t userItemId);
  SWebSaveGunInfo* FindGunByMerchandise(int32_t merchandiseId);
  bool HasGunOfMerchandise(int32_t merchandiseId) const;
  bool HasArmorOfMerchandise(int32_t merchandiseId) const;
  void AddGun(const SWebSaveGunInfo& gun) { m_Guns.push_back(gun); }
  void AddArmor(const SWebSaveArmorInfo& armor) { m_Armor.push_back(armor); }
  int RemoveGun(int32_t userItemId);
  int RemoveArmor(int32_t userItemId);
  // Records without an expiry time.
  void GetPermanentGuns(std::vector<SWebSaveGunInfo*>* out);
  void GetPermanentArmor(std::vector<SWebSaveArmorInfo*>* out);
  bool IsGunOfClass(int32_t merchandiseId, bool primary) const;
  // Guns of the class that are effective and not expired.
  int32_t CountActiveGunsOfClass(bool primary) const;
  // The role's pending upgrade freeze onto its gun or armour piece.
  void ApplyPendingUpgradeState();
  // What a participant with this record carries into the battle.
  void BuildBattleLoadout(SPlayerEquipInfo* equip) const;
  void BuildGunInits(SPlayerEquipInfo* equip) const;
  void BuildArmorEntries(SPlayerEquipInfo* equip) const;
  void BuildBagSummary(SPlayerEquipInfo* equip) const;
  void FillCarriedProps(SPlayerItem* table, int32_t itemClass) const;

  // Upgrade replies.
  void ApplyUpgradeReply(int32_t userItemId, int32_t type, bool success, int32_t paidCoins, int32_t paidCredits,
                         int32_t newCount, int32_t increment1, int32_t increment2, int32_t heldCredits);
  void ApplyUnfreezeReply(int32_t paidCredits);
  // The upgrade reply as the server sends it: its result (0 failure), the
  // attribute's count and its values over the base.
  void ApplyUpgradeResult(int32_t userItemId, int32_t type, int32_t result, int32_t payGold, int32_t payPoint,
                          int32_t upgradeCount, int32_t value1, int32_t value2, int32_t holdPoint) {
    ApplyUpgradeReply(userItemId, type, result != 0, payGold, payPoint, upgradeCount, value1, value2, holdPoint);
  }
  // The finish-now reply: the pending upgrade holds at once.
  void FinishUpgradeNow(int32_t price) { ApplyUnfreezeReply(price); }

  // Goods.
  void AddMerchandise(int32_t merchandiseId, int32_t userItemId, int32_t days);
  void AddEquipment(int32_t merchandiseId, int32_t userItemId, int32_t expiryTime, int32_t effectiveTime);
  void AddGoods(int32_t merchandiseId, int32_t n);
  void AddItem(const SWebSaveItemInfo& prop);
  void AddSpecialText(int32_t merchandiseId);
  void AddSpecialSound(int32_t merchandiseId);
  void AddLicence(int32_t merchandiseId, int32_t userItemId, int32_t effectiveTime, int32_t effectiveNotice);
  // Hands new props to the local player while a battle runs.
  void AddPropToLocalPlayer(int32_t merchandiseId, int32_t n);
  void ApplyRepair(int32_t userItemId, int32_t amount);
  // The gun's, else the armour piece's durability raised by the amount up
  // to its maximum; -1 restores the maximum.
  void AddEquipDurability(int32_t userItemId, int32_t amount) { ApplyRepair(userItemId, amount); }
  void ApplyDeliverNow(int32_t merchandiseId, int32_t userItemId);
  void ApplyStaminaPurchase(int32_t power, bool countIt);
  void SetGunPartFromGift(int32_t userItemId, int32_t partId, int32_t expiry);
  int32_t GetItemCount(int32_t merchandiseId) const;
  SWebSaveItemInfo* FindUsablePropByMerchandise(int32_t merchandiseId);
  SWebSaveItemInfo* FindUsablePropByItemId(int32_t itemId);
  SWebSaveItemInfo* FindUsablePropByEffect(int32_t effectType);
  const SWebSaveItemInfo* FindUsablePropByEffect(int32_t effectType) const;
  // Value 1 (first) or 2 of the prop's item row; false when none.
  bool GetPropEffectValue(int32_t effectType, bool first, int32_t* value) const;
  void GetPropsOfClass(int32_t itemClass, std::vector<SWebSaveItemInfo>* out) const;
  void AddPropBattleUseByEffect(int32_t effectType, int32_t n);
  void ConsumeProp(int32_t merchandiseId, int32_t n);
  // The revive prop of the smallest value 1 that is at least minValue: its
  // merchandise id and its item row's column 4; -1 and -1 when none.
  int32_t FindReviveProp(int32_t minValue, int32_t* value2) const;
  int32_t GetSupportPropValue(bool first) const;
  static SWebSaveEquipBaseInfo* FindByMerchandise(std::vector<SWebSaveEquipBaseInfo>* list, int32_t merchandiseId);
  static const SWebSaveEquipBaseInfo* FindByMerchandise(const std::vector<SWebSaveEquipBaseInfo>& list,
                                                         int32_t merchandiseId);
  // My licence record of the merchandise (also while its timer runs), or null.
  SWebSaveEquipBaseInfo* FindLicenceRecord(int32_t merchandiseId) {
    return FindByMerchandise(&m_Licences, merchandiseId);
  }
  const SWebSaveEquipBaseInfo* FindLicenceRecord(int32_t merchandiseId) const {
    return FindByMerchandise(m_Licences, merchandiseId);
  }
  int32_t GetLicenceLevel(int32_t type) const;
  int32_t GetUsableLicenceLevel(int32_t type) const;
  int32_t GetBestLicenceMerchandise(int32_t type) const;

  // Support units.
  SWebSaveConsumableInfo* FindUnit(int32_t type, int32_t level);
  const SWebSaveConsumableInfo* FindUnit(int32_t type, int32_t level) const;
  void SetUAVRecord(const SWebSaveConsumableInfo& entry);
  SWebSaveConsumableInfo* FindUnitByMerchandise(int32_t merchandiseId);
  void GetUnitsOfType(int32_t type, std::vector<SWebSaveConsumableInfo*>* out);
  int32_t GetUAVCount(int32_t type) const;
  int32_t GetUAVBuildingCount(int32_t type) const;
  float GetUAVBuildProgress(int32_t type) const;
  int32_t UseUnit(int32_t type);
  float GetCallCooldownFactor() const;
  // The construction speed of my effect-8 prop: 1 + value 1 x 0.01.
  float GetBuildSpeedFactor() const;
  bool IsUnitLimitExceeded(int32_t type, int32_t n) const;
  bool IsUAVVIPLimitReached(int32_t merchandiseId, int32_t n) const;
  int32_t StartBuilding(int32_t merchandiseId, int32_t n, int32_t startTime);
  int32_t MergeLowerLevelUnits(int32_t type);
  void SaveUsedUnits();
  void SaveChangedUAVs();
  void ApplyLicenceToUnits(int32_t licenceMerchandiseId);
  void RefreshLicenceEffects(float elapsed);
  int32_t GetAutoBuild(int32_t type) const;
  void SetAutoBuild(int32_t type, int32_t on);
  void AutoBuyNextUnit(int32_t type);
  int32_t CallUnitInBattle(int32_t type);
  void BuildTick(float elapsed);
  bool CatchUpBuild(SWebSaveConsumableInfo* entry);

  // Periodic update and notices.
  void Update(float elapsed);
  void QueueNotice(int32_t kind, int32_t merchandiseId, int32_t userItemId, int32_t valueA, int32_t valueB);
  void ConfirmNotices(const std::vector<int32_t>& ids);
  void ConfirmNoticeGroup(int32_t id, bool withSameMerchandise);
  void ConfirmNoticesOfKinds(const std::vector<int32_t>& kinds);
  void NoticeTick(float elapsed);
  void DailyLevelCountTick(float elapsed);
  // Back from the background after so many seconds.
  void CatchUpAfterBackground(float seconds);

  SWebSaveRoleInfo m_Role;
  SCurrencyInfo m_Balances;
  int32_t m_nCreationTime = 0;
  std::map<int32_t, SWebSaveBagInfo> m_Bags;
  int32_t m_nCurrentBagKey = 0;  // "curr_bag_id" as its key
  std::vector<SWebSaveGunInfo> m_Guns;
  std::vector<SWebSaveArmorInfo> m_Armor;
  std::vector<SWebSaveItemInfo> m_Props;
  int32_t m_nSpecialText = 80001;   // "spf_txt_rid"
  int32_t m_nSpecialSound = 80021;  // "spf_sound_rid"
  std::vector<SWebSaveEquipBaseInfo> m_SpecialTexts;
  std::vector<SWebSaveEquipBaseInfo> m_SpecialSounds;
  std::vector<SWebSaveEquipBaseInfo> m_Licences;
  std::vector<SWebSaveConsumableInfo> m_Units;
  std::map<int32_t, SLevelRecord> m_LevelRecords;
  int32_t m_anBattleScratch[4] = {0, -1, 0, 0};
  SWebSaveStatInfo m_Stats;
  // The fight-stat block of the last fight, for the fight-end request.
  SFightStat m_FightEndStat;
  // The same fight's revives and whole seconds.
  int32_t m_nFightEndRevives = 0;
  int32_t m_nFightEndSeconds = 0;
  std::vector<SNoticeEntry> m_Notices;
  int32_t m_nNextNoticeId = 0;
  SModeRecord m_aModes[SModeRecord::kKinds];
  SWebSaveAchievementList m_Achievements;
  SWebSaveQuestList m_Quests;
  std::vector<SWebSaveRelationInfo> m_Relations;
  SUnreadMail m_UnreadMail;
  std::vector<SOnlineGift> m_OnlineGifts;
  // The player's bodyguards ("employ_list"), by uid.
  std::vector<int64_t> m_EmployUids;
  SPromotedDeal m_PromotedDeal;

  // The clocks of the periodic passes.
  float m_fNoticeClock = 0.0f;
  float m_fDailyLevelClock = 0.0f;
  float m_fLicenceClock = 0.0f;
  // The day the level play counts were last reset; -1 the server-entry day.
  int32_t m_nLevelCountDay = -1;

 private:
  void ResetBattleScratch();
  // Copies, for the support-unit save request, of the entries listed.
  void SendUnitSave(const std::vector<const SWebSaveConsumableInfo*>& entries);
};
