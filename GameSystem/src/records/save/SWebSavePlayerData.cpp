/*
 * Holds the player-wide operations on a record: copying, closing a battle, level results,
 * relations, mail counters and online gifts. During a battle, gains and uses gather in pending
 * fields beside the stored values. ApplyBattleEndEffects comes first, while the experience is
 * still pending; then CommitBattleResults moves the pending values into the stored ones, or
 * ClearBattleData drops them. The achievement and quest lists are tied to their record through
 * SetOwner, which is why copying is written by hand.
 */
#include "GameSystem/src/records/save/SWebSavePlayerData.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// Leaves the item's count alone, unlike SWebSaveItemInfo::CommitUsed, so on a prop this drops the
// battle use without charging it.
void ClearBattleUse(SWebSaveEquipBaseInfo& item) {
  item.m_BattleUse.Set(0);
  item.m_nLastWear = 0;
}

}  // namespace

SWebSavePlayerData::SWebSavePlayerData() {
  m_nCreationTime = static_cast<int32_t>(RecordServerTime());
  for (int kind = 0; kind < SModeRecord::kKinds; ++kind) m_aModes[kind].Init(kind);
  m_Achievements.SetOwner(this);
  m_Quests.SetOwner(this);
}

// The members first take their defaults, then the assignment fills them and sets the owners to the
// new record.
SWebSavePlayerData::SWebSavePlayerData(const SWebSavePlayerData& other) { *this = other; }

// Every field is listed by hand, so a new member has to be added here or copies will silently keep
// their old or default value.
SWebSavePlayerData& SWebSavePlayerData::operator=(const SWebSavePlayerData& other) {
  if (this == &other) return *this;
  m_Role = other.m_Role;
  m_Balances = other.m_Balances;
  m_nCreationTime = other.m_nCreationTime;
  m_Bags = other.m_Bags;
  m_nCurrentBagKey = other.m_nCurrentBagKey;
  m_Guns = other.m_Guns;
  m_Armor = other.m_Armor;
  m_Props = other.m_Props;
  m_nSpecialText = other.m_nSpecialText;
  m_nSpecialSound = other.m_nSpecialSound;
  m_SpecialTexts = other.m_SpecialTexts;
  m_SpecialSounds = other.m_SpecialSounds;
  m_Licences = other.m_Licences;
  m_Units = other.m_Units;
  m_LevelRecords = other.m_LevelRecords;
  std::copy(std::begin(other.m_anBattleScratch), std::end(other.m_anBattleScratch), m_anBattleScratch);
  m_Stats = other.m_Stats;
  m_FightEndStat = other.m_FightEndStat;
  m_nFightEndRevives = other.m_nFightEndRevives;
  m_nFightEndSeconds = other.m_nFightEndSeconds;
  m_Notices = other.m_Notices;
  m_nNextNoticeId = other.m_nNextNoticeId;
  std::copy(std::begin(other.m_aModes), std::end(other.m_aModes), m_aModes);
  m_Achievements = other.m_Achievements;
  m_Quests = other.m_Quests;
  m_Relations = other.m_Relations;
  m_UnreadMail = other.m_UnreadMail;
  m_OnlineGifts = other.m_OnlineGifts;
  m_EmployUids = other.m_EmployUids;
  m_PromotedDeal = other.m_PromotedDeal;
  m_fNoticeClock = other.m_fNoticeClock;
  m_fDailyLevelClock = other.m_fDailyLevelClock;
  m_fLicenceClock = other.m_fLicenceClock;
  m_nLevelCountDay = other.m_nLevelCountDay;
  // The copied progress belongs to this record.
  m_Achievements.SetOwner(this);
  m_Quests.SetOwner(this);
  return *this;
}

void SWebSavePlayerData::ResetBattleScratch() {
  m_anBattleScratch[0] = 0;
  m_anBattleScratch[1] = -1;
  m_anBattleScratch[2] = 0;
  m_anBattleScratch[3] = 0;
}

// Durability drops at once and neither the commit nor the clear gives it back, so this must run
// once per battle. It must also come before either of them, as both zero the pending experience
// and the last wear.
void SWebSavePlayerData::ApplyBattleEndEffects() {
  m_Role.RefreshLevelWithPendingExp();
  for (SWebSaveGunInfo& gun : m_Guns) gun.ApplyBattleWear();
  for (SWebSaveArmorInfo& armor : m_Armor) armor.ApplyBattleWear();
}

void SWebSavePlayerData::CommitBattleResults() {
  ResetBattleScratch();
  // The total is taken before the pending amount is cleared: 900 stored and 150 pending make 1050,
  // and nothing is left to be added a second time.
  const int64_t experience = m_Role.GetExp() + m_Role.m_nPendingExp;
  m_Role.m_nPendingExp = 0;
  m_Role.SetExp(experience);
  m_Role.CommitPendingCoins();
  m_Role.CommitPendingPop();
  CommitAllModes(m_aModes);
  m_Achievements.CommitAll();
  m_Quests.CommitAll();
  std::for_each(m_Guns.begin(), m_Guns.end(), ClearBattleUse);
  std::for_each(m_Armor.begin(), m_Armor.end(), ClearBattleUse);
  // Props and units are reduced by what was used, while guns and armour only have their battle
  // marks cleared.
  for (SWebSaveItemInfo& prop : m_Props) prop.CommitUsed();
  for (SWebSaveConsumableInfo& unit : m_Units) unit.CommitUsed();
}

// The counterpart of CommitBattleResults for a battle that does not count: pending amounts are
// zeroed without reaching the stored ones.
void SWebSavePlayerData::ClearBattleData() {
  ResetBattleScratch();
  m_Role.m_nPendingExp = 0;
  m_Role.m_PendingCoins.Set(0);
  m_Role.m_PendingPop.Set(0);
  DropPendingAllModes(m_aModes);
  m_Achievements.DropPendingAll();
  m_Quests.DropPendingAll();
  std::for_each(m_Guns.begin(), m_Guns.end(), ClearBattleUse);
  std::for_each(m_Armor.begin(), m_Armor.end(), ClearBattleUse);
  std::for_each(m_Props.begin(), m_Props.end(), ClearBattleUse);
}

void SWebSavePlayerData::SetLevelRecord(int32_t, int32_t levelId, int32_t grade, int32_t timesToday) {
  auto found = m_LevelRecords.find(levelId);
  // An equal grade also keeps the old record, so the new play count is then not taken over: with
  // grade 3 stored, another grade 3 changes nothing.
  if (found != m_LevelRecords.end() && found->second.m_nGrade >= grade) return;
  SLevelRecord record;
  record.m_nLevelId = levelId;
  record.m_nGrade = grade;
  record.m_nTimesToday = timesToday;
  m_LevelRecords[levelId] = record;
}

const SLevelRecord* SWebSavePlayerData::GetLevelRecord(int32_t levelId) const {
  // Uses find, not the index operator, so that asking for an unknown level adds no empty record.
  auto found = m_LevelRecords.find(levelId);
  return found != m_LevelRecords.end() ? &found->second : nullptr;
}

// The pointers lead into the map and stay valid while the entries exist; a later SetLevelRecord
// for the same level changes what they show. Records of grade 0 are skipped before the level table
// is read.
void SWebSavePlayerData::GetLevelRecordsOfGroup(int32_t group, std::vector<const SLevelRecord*>* out) const {
  out->clear();
  for (const auto& entry : m_LevelRecords) {
    if (entry.second.m_nGrade != 0 && GetLevelGameMode(RecordTables(), entry.first) == group) {
      out->push_back(&entry.second);
    }
  }
}

void SWebSavePlayerData::GetPassedLevelIds(std::vector<int32_t>* out) const {
  out->clear();
  for (const auto& entry : m_LevelRecords) {
    if (entry.second.m_nGrade != 0) out->push_back(entry.first);
  }
  // Needs an active game system, but a missing save system only leaves out the offline levels. A
  // level both graded here and passed offline appears twice in the list.
  if (const CSaveFileSystem* saves = ActiveGameSystem()->GetSaveFileSystem()) {
    const std::vector<int32_t>& passed = saves->GetPassedLevels();
    out->insert(out->end(), passed.begin(), passed.end());
  }
}

bool SWebSavePlayerData::GetLevelPlayTimes(int32_t levelId, int32_t* times, int32_t* allowed) const {
  SLevelInfoDesc level;
  // On false both outputs are left untouched. Otherwise the allowance is scaled by the server's
  // ratio and cut to a whole number: 5 entries at a ratio of 1.5 allow 7.
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk || level.m_nEntryAllowance <= 0) return false;
  const SLevelRecord* record = GetLevelRecord(levelId);
  *times = record != nullptr ? record->m_nTimesToday : 0;
  *allowed = TruncateToInt32(static_cast<double>(level.m_nEntryAllowance) * g_RecordServerConfig.m_fMapDayFightRatio);
  return true;
}

bool SWebSavePlayerData::IsLevelPlayLimitReached(int32_t levelId) const {
  int32_t times = 0;
  int32_t allowed = 0;
  // A level without a daily limit is never at its limit. The limit is reached when the plays equal
  // the allowance, so 7 plays of 7 give true.
  return GetLevelPlayTimes(levelId, &times, &allowed) && times >= allowed;
}

bool SWebSavePlayerData::HasRelation(int64_t uid, int32_t type) const {
  return std::any_of(m_Relations.begin(), m_Relations.end(), [&](const SWebSaveRelationInfo& relation) {
    return relation.m_nType == type && relation.m_nUid == uid;
  });
}

void SWebSavePlayerData::AddRelation(const SWebSaveRelationInfo& entry) {
  // Removing first keeps one entry per uid and type. The entry passed in must not be an element of
  // m_Relations itself, as the erase shifts the elements behind it.
  RemoveRelation(entry.m_nUid, entry.m_nType);
  m_Relations.push_back(entry);
}

void SWebSavePlayerData::RemoveRelation(int64_t uid, int32_t type) {
  auto found = std::find_if(m_Relations.begin(), m_Relations.end(), [&](const SWebSaveRelationInfo& relation) {
    return relation.m_nType == type && relation.m_nUid == uid;
  });
  // Only the first match is erased, which is enough while entries are added through AddRelation.
  // The same uid under another type stays.
  if (found != m_Relations.end()) m_Relations.erase(found);
}

void SWebSavePlayerData::GetRelations(int32_t type, std::vector<SWebSaveRelationInfo>* out) const {
  out->clear();
  for (const SWebSaveRelationInfo& relation : m_Relations) {
    if (relation.m_nType == type) out->push_back(relation);
  }
}

void SWebSavePlayerData::SetUnreadMailCounts(int32_t system, int32_t user, int32_t request) {
  m_UnreadMail.m_nSystem = system;
  m_UnreadMail.m_nUser = user;
  m_UnreadMail.m_nRequest = request;
  m_UnreadMail.m_nRequestNotice = 0;
}

void SWebSavePlayerData::LowerUnreadMailCount(int32_t box) {
  // The order of this array is the box numbering, so the two must change together.
  int32_t* counters[] = {&m_UnreadMail.m_nSystem, &m_UnreadMail.m_nUser, &m_UnreadMail.m_nRequest};
  if (box < 0 || box >= 3) return;
  if (*counters[box] > 0) --*counters[box];
}

void SWebSavePlayerData::AddOnlineGift(int32_t seconds, int32_t type, int32_t count, int32_t resourceId) {
  // Gifts are not sorted; GetNextOnlineGiftSeconds follows the order in which they were added.
  m_OnlineGifts.push_back(SOnlineGift{seconds, type, count, resourceId});
}

// With gifts at 60, 300 and 900 seconds, 0 gives 60, 60 gives 300 and 900 gives 0. The value must
// match a gift exactly: 100 also gives 0. If two gifts share the same seconds, the first one is
// taken as the position.
int32_t SWebSavePlayerData::GetNextOnlineGiftSeconds(int32_t after) const {
  if (after == 0) return m_OnlineGifts.empty() ? 0 : m_OnlineGifts.front().m_nSeconds;
  for (size_t i = 0; i < m_OnlineGifts.size(); ++i) {
    if (m_OnlineGifts[i].m_nSeconds == after) return i + 1 < m_OnlineGifts.size() ? m_OnlineGifts[i + 1].m_nSeconds : 0;
  }
  return 0;
}

void SWebSavePlayerData::SetPromotedDeal(int32_t merchandiseId, int32_t discount, int32_t first) {
  m_PromotedDeal.m_nMerchandiseId = merchandiseId;
  m_PromotedDeal.m_nDiscount = discount;
  m_PromotedDeal.m_nFirst = first;
}

// Only the role's balances change; m_Balances is not updated here.
void SWebSavePlayerData::SetCurrency(const SCurrencyInfo& balances) {
  m_Role.SetCoins(balances.m_Coins.Get());
  m_Role.SetCredits(balances.m_Credits.Get());
  m_Role.SetPop(balances.m_Pop.Get());
}
