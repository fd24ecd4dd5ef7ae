/*
 * Answers yes-or-no and lookup questions by reading table rows through RecordTables and my record
 * through the store. Every call reads afresh and nothing is cached. A missing row or record turns
 * into a fixed fallback answer, so callers need no checks of their own.
 */
#include "GameSystem/src/records/ItemQueries.h"

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"
#include "GameSystem/src/tables/progress/QuestTableReaders.h"

namespace {

constexpr int32_t kSummonKind = 101;

// The logged-in user's record whatever the game mode; the guest record is never switched in for
// offline play.
const SWebSavePlayerData* MyOnlineRecord() {
  const CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

}  // namespace

bool CanDropAtDeath(int32_t merchandiseId) {
  const int32_t quality = GetMerchandiseQuality(RecordTables(), merchandiseId);
  return quality != 4 && quality != 5;
}

bool IsKind101MonsterCode(int32_t monsterCode) {
  // Drops the last decimal digit: code 1234 gives monster 123, and codes below 10 give no valid
  // id.
  const int32_t monsterId = monsterCode / 10;
  int32_t kind = -1;
  return monsterId >= 1 && ReadMonsterColumn4(RecordTables(), monsterId, &kind) == kTableOk && kind == kSummonKind;
}

int32_t GetItemMonsterID(int32_t itemId) {
  SItemDesc item;
  if (FillItemDesc(RecordTables(), itemId, &item, RecordConsole()) != kTableOk) return -1;
  // Column 9 names the monster of a summoning item; monster ids start at 1
  // (0 would find the table's heading row).
  int32_t kind = -1;
  // The column is read only to prove that the monster's row exists; its value is not used.
  if (item.m_nDummyId < 1 || ReadMonsterColumn4(RecordTables(), item.m_nDummyId, &kind) != kTableOk) return -1;
  return item.m_nDummyId;
}

int32_t GetQuestListOfId(int32_t questId) {
  SQuestDesc desc;
  // The main list is tried first, so an id present in both lists answers 0.
  for (int32_t list : {0, 1}) {
    if (FillQuestDesc(RecordTables(), questId, &desc, list, RecordConsole()) == kTableOk) return list;
  }
  return -2;
}

bool IsArmoryAddLevelOpen() {
  const SWebSavePlayerData* mine = MyOnlineRecord();
  return mine != nullptr && mine->m_Role.GetLevel() >= g_GameSettings.n_ArmoryAddLevel_RankLevel;
}

int32_t CountMyActiveGunsOfClass(int32_t gunClass) {
  const SWebSavePlayerData* mine = MyOnlineRecord();
  // Any class other than 0 counts as primary.
  return mine != nullptr ? mine->CountActiveGunsOfClass(gunClass != 0) : 0;
}

bool CanLevelUpGun(const SWebSaveGunInfo* gun, int32_t gunClass) {
  // The count must exceed 1 because the gun itself meets the conditions for being counted; at 1 no
  // other gun would remain. Only an expiry remainder of exactly 0 means expired, so a negative one
  // passes.
  return gun != nullptr && gun->GetRemainToEffective() <= 0 && gun->GetExpireRemain() != 0 && IsArmoryAddLevelOpen() &&
         CountMyActiveGunsOfClass(gunClass) > 1;
}

int32_t GetMyLevel() {
  const SWebSavePlayerData* mine = MyOnlineRecord();
  return mine != nullptr ? mine->m_Role.GetLevel() : 1;
}
