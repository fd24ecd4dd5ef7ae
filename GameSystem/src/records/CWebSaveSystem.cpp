/*
 * Keeps the player records in a map by uid and decides which one is mine. Init makes the guest
 * record, and AddPlayerData later brings in the logged-in user's record and those of other
 * players, whose uids wait in a queue until FlushRemovals erases them. The online getter depends
 * on the login flag, while GetMyPlayerDataPtr also looks at the game mode, so a caller's choice of
 * getter decides whether the guest can be touched. The daily supply times are kept apart from the
 * records, with marks that belong to one server day.
 */
#include "GameSystem/src/records/CWebSaveSystem.h"

#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

CWebSaveSystem::CWebSaveSystem() : CSingleton<CWebSaveSystem>(this) {}

CWebSaveSystem::~CWebSaveSystem() = default;

int CWebSaveSystem::Init() {
  // A repeated Init must not run the lines below, as they would log the user out. Shutdown clears
  // the flag, so the store can be started again.
  if (m_bInitialised != 0) return 0;
  m_bInitialised = 1;
  m_nMyUid = kNoUserUid;
  m_bLoggedIn = false;
  AddPlayerData(kNoUserUid, false);
  return 0;
}

void CWebSaveSystem::Shutdown() {
  // Every record pointer handed out earlier dangles from here on.
  m_Records.clear();
  m_RemovalQueue.clear();
  m_ItemFlags.clear();
  m_DailySchedule.clear();
  m_nScheduleDay = -1;
  m_nMyUid = kNoUserUid;
  m_bLoggedIn = false;
  m_bInitialised = 0;
}

void CWebSaveSystem::Update(float elapsed) {
  if (SWebSavePlayerData* mine = GetMyOnlinePlayerDataPtr()) mine->Update(elapsed);
}

void CWebSaveSystem::DiscardMyPendingBattleValues() {
  if (SWebSavePlayerData* mine = GetMyOnlinePlayerDataPtr()) mine->ClearBattleData();
}

void CWebSaveSystem::AddPlayerData(int64_t uid, bool makeCurrent) {
  auto found = m_Records.find(uid);
  if (found == m_Records.end()) {
    // Built in place: the record's progress lists point at it.
    m_Records.emplace(std::piecewise_construct, std::forward_as_tuple(uid), std::forward_as_tuple());
    // Only a record made just now becomes mine; for a uid already in the map makeCurrent changes
    // neither my uid nor the login flag.
    if (makeCurrent) {
      m_nMyUid = uid;
      m_bLoggedIn = true;
    }
  }
  // The guest is kept out of the queue, or the next flush would take the offline record away.
  if (!makeCurrent && uid != kNoUserUid) m_RemovalQueue.push_back(uid);
}

void CWebSaveSystem::RemovePlayerData(int64_t uid) { m_Records.erase(uid); }

void CWebSaveSystem::FlushRemovals() {
  // A uid queued twice does no harm, since erasing a missing key does nothing.
  for (int64_t uid : m_RemovalQueue) RemovePlayerData(uid);
  m_RemovalQueue.clear();
}

void CWebSaveSystem::LogOut() {
  m_nMyUid = kNoUserUid;
  m_bLoggedIn = false;
}

SWebSavePlayerData* CWebSaveSystem::GetPlayerDataPtr(int64_t uid) {
  auto found = m_Records.find(uid);
  return found != m_Records.end() ? &found->second : nullptr;
}

const SWebSavePlayerData* CWebSaveSystem::GetPlayerDataPtr(int64_t uid) const {
  // Reuses the non-const lookup, which only reads the map; the result turns const again on return.
  return const_cast<CWebSaveSystem*>(this)->GetPlayerDataPtr(uid);
}

SWebSavePlayerData* CWebSaveSystem::GetMyOnlinePlayerDataPtr() {
  // A logged-in account may have the no-user uid as its id: the flag tells.
  return m_bLoggedIn ? GetPlayerDataPtr(m_nMyUid) : nullptr;
}

const SWebSavePlayerData* CWebSaveSystem::GetMyOnlinePlayerDataPtr() const {
  return const_cast<CWebSaveSystem*>(this)->GetMyOnlinePlayerDataPtr();
}

SWebSavePlayerData* CWebSaveSystem::GetMyPlayerDataPtr() {
  // The offline mode wins over the login: the guest record is used even while a user is logged in.
  return IsRecordOfflineMode() ? GetPlayerDataPtr(kNoUserUid) : GetMyOnlinePlayerDataPtr();
}

const SWebSavePlayerData* CWebSaveSystem::GetMyPlayerDataPtr() const {
  return const_cast<CWebSaveSystem*>(this)->GetMyPlayerDataPtr();
}

int64_t CWebSaveSystem::GetMyUid() const { return IsRecordOfflineMode() ? kNoUserUid : m_nMyUid; }

void CWebSaveSystem::AddDailySchedule(int32_t hour, int32_t minute, int32_t done) {
  for (const SDailySupply& supply : m_DailySchedule) {
    if (supply.m_nHour == hour && supply.m_nMinute == minute) return;
  }
  const int64_t now = RecordServerTime();
  const int32_t minuteOfDay = RecordMinuteOfDay(now);
  // Whole minutes of the day, so that 12:30 counts as passed at 13:10.
  if (minuteOfDay >= 0 && minuteOfDay > hour * 60 + minute) done = 1;
  // Ties the marks to today. Left at -1, the first TakeDueDailySupplies would take today for a new
  // day and clear the marks of times already passed.
  if (m_nScheduleDay < 0) m_nScheduleDay = RecordDayKey(now);
  m_DailySchedule.push_back(SDailySupply{hour, minute, done});
}

int CWebSaveSystem::TakeDueDailySupplies(int64_t now) {
  const int32_t minuteOfDay = RecordMinuteOfDay(now);
  // Without a calendar nothing is given and the marks stay as they are.
  if (minuteOfDay < 0) return 0;
  const int32_t today = RecordDayKey(now);
  if (today != m_nScheduleDay) {
    // A new server day: every time is due again.
    for (SDailySupply& supply : m_DailySchedule) supply.m_bDone = 0;
    m_nScheduleDay = today;
  }
  int due = 0;
  for (SDailySupply& supply : m_DailySchedule) {
    // The bound includes the minute itself, matching the strict test in AddDailySchedule: a 12:30
    // supply added at 12:30 stays open there (750 > 750 fails) and is due here. Times missed
    // earlier in the day count too, so 12:00 and 18:00 both open at 18:30 give 2.
    if (supply.m_bDone == 0 && supply.m_nHour * 60 + supply.m_nMinute <= minuteOfDay) {
      supply.m_bDone = 1;
      ++due;
    }
  }
  return due;
}

int CWebSaveSystem::GrantMerchandiseToMe(int32_t merchandiseId) {
  SWebSavePlayerData* mine = GetMyPlayerDataPtr();
  SMerchandiseDesc row;
  if (mine == nullptr || FillMerchandiseDesc(RecordTables(), merchandiseId, &row, RecordConsole()) != kTableOk) {
    return 0;
  }
  mine->AddGoods(merchandiseId, row.m_nLicenceValue);
  return 1;
}

int CWebSaveSystem::BuildBattleLoadout(int64_t uid, SPlayerEquipInfo* equip) const {
  const SWebSavePlayerData* record = GetPlayerDataPtr(uid);
  if (record == nullptr || equip == nullptr) return 0;
  record->BuildBattleLoadout(equip);
  return 1;
}

void CWebSaveSystem::CatchUpAfterBackground(float seconds) {
  if (SWebSavePlayerData* mine = GetMyOnlinePlayerDataPtr()) mine->CatchUpAfterBackground(seconds);
}

CWebSaveSystem* GetWebSaveSystem() { return CWebSaveSystem::GetSingleton(); }
