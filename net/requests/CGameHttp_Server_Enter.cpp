/*
 * Enters the game server and spreads the reply over the game's state. FillFields writes the uid,
 * profile, platform and device values and remembers the uid in m_nSentUid, under which
 * ApplyResponse stores the reply's player record. The clock, formula constants and server settings
 * follow, then prices, notices, instances and schedules. The power countdown comes after these
 * because it depends on the clock and the recovery interval, and FinishEntry runs last. Lost
 * points and the gift list stay in this object, guarded by its lock.
 */
#include "net/requests/CGameHttp_Server_Enter.h"

#include <string>

#include "GameSystem/src/config/CFormulaReplyHooks.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IAchievementSync.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/http/COnlineClock.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CClientFields.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "screens/lobby/menu/CLostPointNotice.h"
#include "screens/social/friends/MyBrokeragePrice.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;
using cocos2d::CCString;
namespace Record = ApiNames::Record;

namespace {

// The formula values a reply may carry, by how they are read.
constexpr const char* kFormulaInts[] = {"exp_ratio", "gold_pack_big_ratio", "gold_pack_middle_ratio",
                                        "gold_pack_small_ratio", Record::kFatiguePowerInterval,
                                        Record::kFatiguePowerRecoverVal, "bc_a", "bc_b", "ctbc_k", "ctbc_b"};
// Kept apart from the whole numbers because these are read with Float.
constexpr const char* kFormulaFloats[] = {"mhp_a", "mhp_b", "re_a", "re_b"};

// The values of the object that read as numbers, for the formula hook.
CCDictionary* CheckedFormulaValues(const CCDictionary* object, const char* where) {
  // Not autoreleased: the caller owns this reference and has to release it, as
  // ApplyFormulaConstants does.
  auto* checked = new CCDictionary();
  const CReplyFieldReader reader(object, where);
  for (const char* key : kFormulaInts) {
    int32_t value = 0;
    // A key that does not read as a number is left out, so the hook never sees it. The number is
    // passed on as text: 12 becomes "12".
    if (reader.Int32(key, &value)) checked->setObject(CCString::create(std::to_string(value)), key);
  }
  for (const char* key : kFormulaFloats) {
    float value = 0.0f;
    // std::to_string writes six decimals, so 0.5 is passed on as "0.500000".
    if (reader.Float(key, &value)) checked->setObject(CCString::create(std::to_string(value)), key);
  }
  return checked;
}

}  // namespace

CGameHttp_Server_Enter* CGameHttp_Server_Enter::GetSharedInstance() {
  return SharedInstance<CGameHttp_Server_Enter>();
}

// Gives back the reference KeepNotice took on the gift list.
CGameHttp_Server_Enter::~CGameHttp_Server_Enter() {
  if (m_pGiftList != nullptr) m_pGiftList->release();
}

// From here on FillFields sends this uid instead of the one in g_AccountInfo. m_nSentUid is set as
// well, so it names this account even before the fields are filled.
void CGameHttp_Server_Enter::SetUid(int64_t uid) {
  m_nUid = uid;
  m_nSentUid = uid;
  m_bUidSet = true;
}

const char* CGameHttp_Server_Enter::GetPath() const { return ApiNames::Path::kServerEnter; }

void CGameHttp_Server_Enter::FillFields(CWireWriter& fields) {
  // Fixed when the fields are filled: if g_AccountInfo changes before the reply arrives, the
  // record still goes to the account that asked.
  m_nSentUid = m_bUidSet ? m_nUid : g_AccountInfo.m_nUid;
  fields.SetInt(ApiNames::kUid, m_nSentUid);
  namespace Account = ApiNames::Account;
  namespace Boot = ApiNames::Bootstrap;
  fields.Set(Account::kNickname, m_Nickname).Set(Account::kUserTitle, m_UserTitle);
  fields.Set(Account::kAvatarUrl, m_AvatarUrl);
  fields.Set(Boot::kPlat, m_Plat).Set(Boot::kChannelId, m_ChannelId).Set(Boot::kBid, m_Bid);
  fields.Set(Boot::kAppKey, m_AppKey).Set(Boot::kDeviceType, m_DeviceType).Set(Boot::kDeviceVersion, m_DeviceVersion);
  fields.Set(Boot::kIdfa, m_Idfa).Set(Boot::kDeviceMac, m_DeviceMac);
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  // Without a platform bridge the client type goes out as 0.
  fields.SetInt(Boot::kClientType, platform != nullptr ? platform->GetClientType() : 0);
  CClientFields::Write(fields, {Boot::kGameLvl, Boot::kGameVersion});
}

int32_t CGameHttp_Server_Enter::GetLostPoint() const {
  Lock();
  const int32_t lostPoint = m_nLostPoint;
  Unlock();
  return lostPoint;
}

// The pointer is returned without an added reference. The next KeepNotice or ClearCache releases
// the list, so a caller that holds on to it has to retain it.
CCArray* CGameHttp_Server_Enter::GetGiftList() const {
  Lock();
  CCArray* gifts = m_pGiftList;
  Unlock();
  return gifts;
}

// Zero points and a null list drop both kept values in one locked step.
void CGameHttp_Server_Enter::ClearCache() { KeepNotice(0, nullptr); }

void CGameHttp_Server_Enter::KeepNotice(int32_t lostPoint, CCArray* gifts) {
  // Retained before the old list is released, so passing the list already held is harmless: its
  // count goes from 1 to 2 and back to 1 and never reaches 0.
  if (gifts != nullptr) gifts->retain();
  Lock();
  m_nLostPoint = lostPoint;
  if (m_pGiftList != nullptr) m_pGiftList->release();
  m_pGiftList = gifts;
  Unlock();
}

// Runs the steps of an entry in order. Without a record store the server's settings are still
// applied; just the steps that need the store are skipped.
void CGameHttp_Server_Enter::ApplyResponse(CCDictionary* reply) {
  const int64_t uid = m_nSentUid;
  const bool loaded = LoadMyRecord(reply, uid);
  const CReplyFieldReader top(reply, "server/enter");
  int32_t level = 0;
  // A reply without a level leaves the known one in place.
  if (top.Int32(Record::kLevel, &level)) g_AccountInfo.m_nPlayerLevel = level;
  g_bServerEntered = 1;

  int64_t serverTime = 0;
  if (top.Int64(Record::kServerTime, &serverTime)) {
    SetServerTime(serverTime);
  } else {
    // Without a time in the reply the clock is left as it runs, and its present value marks the
    // entry and starts the online clock.
    serverTime = GetServerTime();
  }
  g_RecordServerConfig.m_nEntryServerTime = serverTime;
  COnlineClock::Start(serverTime);
  // Beats confirmed before count from the stretch they were counted in.
  CGameHttp_Server_Heart::GetSharedInstance()->SetConfirmedBeats(0);

  ApplyFormulaConstants(reply);
  // Follows the formula hook, so the interval and recovery value from the config object have the
  // last word where both set the same constant.
  ApplyServerConfig(reply);
  ApplyPrices(reply);
  KeepNotices(reply);
  ApplyInstances(reply);
  ApplySchedules(reply);
  if (loaded) {
    // The power countdown was first measured before the reply's clock and
    // recovery interval were in force.
    if (SWebSavePlayerData* mine = GetWebSaveSystem()->GetPlayerDataPtr(uid)) {
      // The value does not change; it is set again for the setter's effect, which is to measure
      // the countdown anew.
      mine->m_Role.SetPowerMarkTime(mine->m_Role.m_nPowerMarkTime);
    }
  }
  FinishEntry(uid);
}

// Replaces the account's record with the reply's. The result is false when there is no store, and
// ApplyResponse then leaves out the countdown step.
bool CGameHttp_Server_Enter::LoadMyRecord(CCDictionary* reply, int64_t uid) {
  CWebSaveSystem* store = GetWebSaveSystem();
  if (store == nullptr) {
    HttpLog("Warning: server/enter answered without a player-record store; the record is not kept");
    return false;
  }
  // The old record goes first, so the reply is read into a newly added one and not over values of
  // an earlier entry.
  store->RemovePlayerData(uid);
  store->AddPlayerData(uid, true);
  SWebSavePlayerData* mine = store->GetPlayerDataPtr(uid);
  CPlayerRecordReader::Read(reply, mine);
  // Later lookups use the uid that was sent, so the role has to carry it. If 1001 entered and the
  // record names 1002, that is logged and 1001 is kept; a record naming 0 is filled in without a
  // log line.
  if (mine->m_Role.m_nUid != uid) {
    // The record is kept under the account that entered; its role says so.
    if (mine->m_Role.m_nUid != 0) {
      HttpLog("Warning: server/enter record names uid %lld, not %lld", static_cast<long long>(mine->m_Role.m_nUid),
              static_cast<long long>(uid));
    }
    mine->m_Role.m_nUid = uid;
  }
  // Works on the values just read, so it has to follow Read.
  mine->ApplyPendingUpgradeState();
  return true;
}

// Reads two lists: the daily energy times, which need the record store, and the fatigue cost of
// each fight type, which is applied without one too.
void CGameHttp_Server_Enter::ApplySchedules(CCDictionary* reply) {
  const CReplyFieldReader top(reply, "server/enter");
  CWebSaveSystem* store = GetWebSaveSystem();
  // Passes the same entry limit for both lists.
  auto each = [](const CCArray* list, const char* name, auto read) {
    CReplyFieldReader::ForEachEntry(list, name, CPlayerRecordReader::kMaxListEntries, read);
  };
  if (store != nullptr) {
    each(top.Array(Record::kEnergyTimeList), Record::kEnergyTimeList, [store](const CReplyFieldReader& entry) {
      int32_t hour = 0;
      int32_t minute = 0;
      // An entry lacking either part is skipped, and the rest of the list is still read.
      if (!entry.Int32(Record::kHour, &hour) || !entry.Int32(Record::kMinute, &minute)) return;
      // 23:59 is the last time accepted; 24:00 or 12:60 is refused.
      if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        entry.Refuse(Record::kHour, "not a time of day");
        return;
      }
      store->AddDailySchedule(hour, minute, 0);
    });
  }
  each(top.Array(Record::kFatigueDeductList), Record::kFatigueDeductList, [](const CReplyFieldReader& entry) {
    int32_t fightType = 0;
    int32_t cost = 0;
    // A cost is set just when both numbers read; half an entry changes nothing.
    if (entry.Int32(Record::kFightType, &fightType) && entry.Int32(Record::kVal, &cost)) {
      SetEnterLevelTiredCost(fightType, cost);
    }
  });
}

// The hook gets a new dictionary holding nothing but the listed keys that read as numbers, not the
// reply itself.
void CGameHttp_Server_Enter::ApplyFormulaConstants(CCDictionary* reply) {
  CCDictionary* checked = CheckedFormulaValues(reply, "server/enter");
  CFormulaReplyHooks::ApplyServerEnterReply(checked);
  // Balances the new in CheckedFormulaValues; whatever the hook wants to keep it has to retain or
  // copy before this.
  checked->release();
}

void CGameHttp_Server_Enter::ApplyServerConfig(CCDictionary* reply) {
  const CCDictionary* config = CReplyFieldReader(reply, "server/enter").Object(Record::kConfigInfo);
  // With no config object the settings in force stay as they are.
  if (config == nullptr) return;
  const CReplyFieldReader settings(config, Record::kConfigInfo);
  SRecordServerConfig& c = g_RecordServerConfig;
  settings.Int32(Record::kFatiguePowerMaxVal, &c.m_nPowerMax);
  settings.Int32(Record::kFatigueEnergyMaxVal, &c.m_nEnergyMax);
  settings.Int32(Record::kUserSharePower, &c.m_nSharePower);
  settings.Int32(Record::kWeiboFirstPoint, &c.m_nFirstShareCredits);
  settings.Int32(Record::kPropUpgradeFreezeTime, &c.m_nUpgradeFreezeTime);
  settings.Float(Record::kMapDayFightRatio, &c.m_fMapDayFightRatio);
  settings.Int32(Record::kShowNavAdBar, &c.m_nShowNavAdBar);
  settings.Int32(Record::kLuckyHouseOpen, &c.m_nLuckyHouseOpen);
  settings.Int32(Record::kCapsuleToyOpen, &c.m_nCapsuleToyOpen);
  settings.Int32(ApiNames::Chat::kGlobalPayPoint, &c.m_nChatShoutPrice);
  // These two belong to the formula constants and not to the server config; they have to be in
  // place before ApplyResponse sets the power mark time again.
  settings.Int32(Record::kFatiguePowerInterval, &g_FormulaConstants.n_UserReviveStaminaInterval);
  settings.Int32(Record::kFatiguePowerRecoverVal, &g_FormulaConstants.n_UserPerReviveStaminaValue);
}

// Reads values from the top level of the reply, not from the config object. The cooldown end and
// the reward time are read as 64-bit numbers, like the server time.
void CGameHttp_Server_Enter::ApplyPrices(CCDictionary* reply) {
  const CReplyFieldReader top(reply, "server/enter");
  top.Int32(Record::kRelivePrice, &g_RecordServerConfig.m_nRevivePrice);
  top.Int32(Record::kBrokeragePrice, &g_nMyBrokeragePrice);
  top.Int64(Record::kArenaCdTime, &g_RecordServerConfig.m_nArenaCooldownEnd);
  top.Int64(Record::kRewardsTime, &g_RecordServerConfig.m_nHeroRewardTime);
  top.Int32(ApiNames::Gift::kLvlDownGiftType, &g_RecordServerConfig.m_nLvlDownGiftType);
  top.Int32(ApiNames::Gift::kLvlDownGiftCnt, &g_RecordServerConfig.m_nLvlDownGiftCnt);
  top.Int32(ApiNames::Gift::kLvlDownGiftId, &g_RecordServerConfig.m_nLvlDownGiftId);
}

void CGameHttp_Server_Enter::KeepNotices(CCDictionary* reply) {
  const CReplyFieldReader top(reply, "server/enter");
  // Starts at 0, so lost points of an earlier entry are not reported again when the reply names
  // none.
  int32_t lostPoint = 0;
  top.Int32(Record::kLostPoint, &lostPoint);
  // The cast is needed because KeepNotice retains the list; its entries are not changed. A missing
  // list is passed as null and drops the one kept before.
  KeepNotice(lostPoint, const_cast<CCArray*>(top.Array(Record::kGiftList)));
  // Every entry asks the main menu to tell of the lost points again.
  CLostPointNotice::SetNoticed(false);
}

void CGameHttp_Server_Enter::ApplyInstances(CCDictionary* reply) {
  CWebSaveSystem* store = GetWebSaveSystem();
  const CCArray* list = CReplyFieldReader(reply, "server/enter").Array(Record::kInstanceList);
  // A reply without the list leaves the flags alone, while an empty list goes on to clear them.
  if (store == nullptr || list == nullptr) return;
  // Cleared before reading, so an instance the list no longer names does not keep its old flag.
  store->ClearItemFlags();
  CReplyFieldReader::ForEachEntry(list, Record::kInstanceList, CPlayerRecordReader::kMaxListEntries,
                                  [store](const CReplyFieldReader& entry) {
                                    int32_t id = 0;
                                    int32_t open = 0;
                                    if (entry.Int32(Record::kIid, &id) && entry.Int32(Record::kSu, &open)) {
                                      // Stored as 0 or 1 whatever the number sent: 3 becomes 1.
                                      store->SetItemFlag(id, open != 0 ? 1 : 0);
                                    }
                                  });
}

void CGameHttp_Server_Enter::FinishEntry(int64_t uid) {
  if (CSaveFileSystem* saves = CSaveFileSystem::GetSingleton()) {
    // The user id is set before Load, so the account's save is loaded with this user in force.
    saves->SetAccountUserId(uid);
    saves->Load(CSaveFileSystem::kTypeAccountSns);
  }
  // Reporting is optional; without it the saves and the prologue achievements are still handled.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->ScheduleLocalNotifications();
    reporting->ReportAllAchievements();
  }
  CWebSaveSystem* store = GetWebSaveSystem();
  // Looked up again by uid, and skipped when there is no store or no record.
  if (SWebSavePlayerData* mine = store != nullptr ? store->GetPlayerDataPtr(uid) : nullptr) mine->SaveChangedUAVs();
  IAchievementSync::Get()->SyncPrologAchievements();
}
