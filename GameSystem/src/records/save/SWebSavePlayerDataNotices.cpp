// SWebSavePlayerData: the periodic update, the notices of timed events and
// their confirmation.
#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// Once a frame, build, power and energy timers advance, and slower clocks gate the checks for due
// events and for a new day. A due event on a gun, armor piece or licence either confirms itself or
// becomes an entry in m_Notices, which waits under its own id. Confirming by id, by group or by
// kind ends in ConfirmNotices, which marks the item, drops the entry and reports it to the server.
// The item's notice flag ties the two halves together: while it is 0 and the time has passed, the
// next pass raises the event again.
constexpr float kNoticePassSeconds = 1.0f;
constexpr float kDailyLevelPassSeconds = 60.0f;

// The numbers go to the server in confirmations, and QueueNotice tests 6 to 10 as one range. A new
// per-item kind outside that range has to be added to its perItem test, or duplicates will queue.
enum ENoticeKind {
  kNoticeGunEffective = 1,
  kNoticeArmorEffective = 2,
  kNoticeGunDamage = 6,
  kNoticeGunROF = 7,
  kNoticeArmorDefence = 8,
  kNoticeArmorMoveSpeed = 9,
  kNoticeLicenceEffective = 10,
  kNoticeFriendRequests = 11,
};

// A timer that has run out and whose event is not yet acknowledged.
bool IsDue(int32_t time, int32_t notice, int64_t now) { return time > 0 && now >= time && notice == 0; }

}  // namespace

void SWebSavePlayerData::Update(float elapsed) {
  // Construction, power and energy stand still in the background; CatchUpAfterBackground makes up
  // for the gap. The three passes below run in either state.
  if (!g_RecordSwitches.m_bInBackground) {
    BuildTick(elapsed);
    m_Role.AdvancePowerTimer(elapsed, false);
    m_Role.SupplyScheduledEnergy(elapsed);
  }
  RefreshLicenceEffects(elapsed);
  NoticeTick(elapsed);
  DailyLevelCountTick(elapsed);
}

// The role timers take the given seconds, while SaveChangedUAVs works from the server clock and
// each unit's stored start time, so seconds does not reach the units.
void SWebSavePlayerData::CatchUpAfterBackground(float seconds) {
  m_Role.AdvancePowerTimer(seconds, true);
  m_Role.SupplyScheduledEnergy(seconds);
  SaveChangedUAVs();
}

// NoticeTick offers the same due event on every pass until it is confirmed, so duplicates must be
// dropped here. An entry counts as a duplicate when both kind and user item id match: damage and
// ROF notices for one gun can wait side by side.
void SWebSavePlayerData::QueueNotice(int32_t kind, int32_t merchandiseId, int32_t userItemId, int32_t valueA,
                                     int32_t valueB) {
  if (!m_Notices.empty()) {
    // Friend requests queue only into an empty list. They give way to item notices and cannot pile
    // up; NoticeTick offers them again later.
    if (kind == kNoticeFriendRequests) return;
    const bool perItem = kind == kNoticeGunEffective || kind == kNoticeArmorEffective ||
                         (kind >= kNoticeGunDamage && kind <= kNoticeLicenceEffective);
    const bool queued = std::any_of(m_Notices.begin(), m_Notices.end(), [&](const SNoticeEntry& notice) {
      return notice.m_nKind == kind && notice.m_nUserItemId == userItemId;
    });
    if (perItem && queued) return;
  }
  SNoticeEntry notice;
  // Ids come from a running counter, not from the position in the list, so they still match after
  // other entries are erased.
  notice.m_nId = m_nNextNoticeId++;
  notice.m_nKind = kind;
  notice.m_nMerchandiseId = merchandiseId;
  notice.m_nUserItemId = userItemId;
  notice.m_nValueA = valueA;
  notice.m_nValueB = valueB;
  m_Notices.push_back(notice);
  NotifyUI_NewMessage();
}

// Works on each id in turn and skips ids that are no longer queued, so a repeated id has no second
// effect. Flags are set locally without waiting for the server's answer.
void SWebSavePlayerData::ConfirmNotices(const std::vector<int32_t>& ids) {
  std::vector<SConfirmNoticeItem> items;
  for (int32_t id : ids) {
    auto found = std::find_if(m_Notices.begin(), m_Notices.end(),
                              [id](const SNoticeEntry& notice) { return notice.m_nId == id; });
    if (found == m_Notices.end()) continue;
    // A copy is needed because the kind is read again and the entry is erased at the end of the
    // pass.
    const SNoticeEntry notice = *found;
    SWebSaveGunInfo* gun = FindGun(notice.m_nUserItemId);
    SWebSaveArmorInfo* armor = FindArmor(notice.m_nUserItemId);
    SWebSaveEquipBaseInfo* licence = nullptr;
    for (SWebSaveEquipBaseInfo& held : m_Licences) {
      if (held.m_nUserItemId == notice.m_nUserItemId) {
        licence = &held;
        break;
      }
    }
    // Points at the flag inside the held item that matches the notice kind. It stays null for
    // friend requests and when the item is no longer held.
    int32_t* flag = nullptr;
    int32_t value = notice.m_nUserItemId;
    switch (notice.m_nKind) {
      case kNoticeGunEffective:
        flag = gun != nullptr ? &gun->m_nEffectiveNotice : nullptr;
        break;
      case kNoticeGunDamage:
        flag = gun != nullptr ? &gun->m_nDamageFreezeNotice : nullptr;
        break;
      case kNoticeGunROF:
        flag = gun != nullptr ? &gun->m_nROFFreezeNotice : nullptr;
        break;
      case kNoticeArmorEffective:
        flag = armor != nullptr ? &armor->m_nEffectiveNotice : nullptr;
        break;
      case kNoticeArmorDefence:
        flag = armor != nullptr ? &armor->m_nDefenceFreezeNotice : nullptr;
        break;
      case kNoticeArmorMoveSpeed:
        flag = armor != nullptr ? &armor->m_nMoveSpeedFreezeNotice : nullptr;
        break;
      case kNoticeLicenceEffective:
        flag = licence != nullptr ? &licence->m_nEffectiveNotice : nullptr;
        // Licences are reported by merchandise id, the other item kinds by user item id.
        value = notice.m_nMerchandiseId;
        break;
      case kNoticeFriendRequests:
        m_UnreadMail.m_nRequestNotice = 0;
        break;
      default:
        break;
    }
    if (flag != nullptr) {
      *flag = 1;
    } else {
      // With no item flag to set, the server gets -1 as the value, but the entry is still reported
      // and removed, so a notice for a vanished item cannot block the queue.
      value = -1;
    }
    SConfirmNoticeItem item;
    item.m_nKind = notice.m_nKind;
    item.m_nValue = value;
    items.push_back(item);
    m_Notices.erase(found);
  }
  if (IGameServerRequests* requests = RecordRequests()) requests->ConfirmNotices(items, nullptr);
}

// With withSameMerchandise set, confirming one item notice also takes the other queued notices of
// that merchandise, whatever their kind. Licence and friend request notices are confirmed alone.
void SWebSavePlayerData::ConfirmNoticeGroup(int32_t id, bool withSameMerchandise) {
  auto found = std::find_if(m_Notices.begin(), m_Notices.end(),
                            [id](const SNoticeEntry& notice) { return notice.m_nId == id; });
  if (found == m_Notices.end()) return;
  // The ids are gathered before ConfirmNotices runs, because it erases from m_Notices and would
  // invalidate found and the loop.
  std::vector<int32_t> ids{id};
  if (withSameMerchandise && found->m_nKind != kNoticeLicenceEffective && found->m_nKind != kNoticeFriendRequests) {
    for (const SNoticeEntry& notice : m_Notices) {
      if (notice.m_nId != id && notice.m_nMerchandiseId == found->m_nMerchandiseId) ids.push_back(notice.m_nId);
    }
  }
  ConfirmNotices(ids);
}

void SWebSavePlayerData::ConfirmNoticesOfKinds(const std::vector<int32_t>& kinds) {
  std::vector<int32_t> ids;
  for (const SNoticeEntry& notice : m_Notices) {
    if (std::find(kinds.begin(), kinds.end(), notice.m_nKind) != kinds.end()) ids.push_back(notice.m_nId);
  }
  ConfirmNotices(ids);
}

void SWebSavePlayerData::NoticeTick(float elapsed) {
  m_fNoticeClock += elapsed;
  if (m_fNoticeClock < kNoticePassSeconds) return;
  // The surplus is dropped, not carried over: 0.9 plus 0.25 gives 1.15, one pass runs and counting
  // restarts at 0. A long frame therefore causes one pass, not several.
  m_fNoticeClock = 0.0f;
  const int64_t now = RecordServerTime();
  const SRecordSwitches& confirm = g_RecordSwitches;
  // A due event confirms itself while its switch is set, else waits as a
  // notice.
  auto raise = [&](int32_t time, int32_t notice, bool autoConfirm, int32_t kind, const SWebSaveEquipBaseInfo& item,
                   auto confirmNow) {
    // A time of 0 means no timer, and a time equal to now already counts as due. The same now
    // serves the whole pass, so all items are judged at one moment.
    if (!IsDue(time, notice, now)) return;
    if (autoConfirm) {
      confirmNow();
    } else {
      QueueNotice(kind, item.m_nMerchandiseId, item.m_nUserItemId, -1, 0);
    }
  };
  std::vector<SWebSaveGunInfo*> guns;
  GetPermanentGuns(&guns);
  for (SWebSaveGunInfo* gun : guns) {
    raise(gun->m_nEffectiveTime, gun->m_nEffectiveNotice, confirm.m_bConfirmGunsEffective, kNoticeGunEffective, *gun,
          [gun] { gun->ConfirmEffectiveNotice(false); });
    raise(gun->m_nDamageFreezeEnd, gun->m_nDamageFreezeNotice, confirm.m_bConfirmGunUpgrades, kNoticeGunDamage, *gun,
          [gun] { gun->ConfirmDamageUpgrade(false); });
    raise(gun->m_nROFFreezeEnd, gun->m_nROFFreezeNotice, confirm.m_bConfirmGunUpgrades, kNoticeGunROF, *gun,
          [gun] { gun->ConfirmRofUpgrade(false); });
  }
  std::vector<SWebSaveArmorInfo*> armor;
  GetPermanentArmor(&armor);
  for (SWebSaveArmorInfo* piece : armor) {
    raise(piece->m_nEffectiveTime, piece->m_nEffectiveNotice, confirm.m_bConfirmArmorEffective, kNoticeArmorEffective,
          *piece, [piece] { piece->ConfirmEffectiveNotice(false); });
    raise(piece->m_nDefenceFreezeEnd, piece->m_nDefenceFreezeNotice, confirm.m_bConfirmArmorUpgrades,
          kNoticeArmorDefence, *piece, [piece] { piece->ConfirmDefenceUpgrade(false); });
    raise(piece->m_nMoveSpeedFreezeEnd, piece->m_nMoveSpeedFreezeNotice, confirm.m_bConfirmArmorUpgrades,
          kNoticeArmorMoveSpeed, *piece, [piece] { piece->ConfirmMoveSpeedUpgrade(false); });
  }
  for (SWebSaveEquipBaseInfo& licence : m_Licences) {
    raise(licence.m_nEffectiveTime, licence.m_nEffectiveNotice, confirm.m_bConfirmLicencesEffective,
          kNoticeLicenceEffective, licence, [&licence] { licence.ConfirmEffectiveNotice(false); });
  }
  if (m_UnreadMail.m_nRequest >= 1 && m_UnreadMail.m_nRequestNotice != 0) {
    QueueNotice(kNoticeFriendRequests, -1, 0, -1, m_UnreadMail.m_nRequest);
  }
}

void SWebSavePlayerData::DailyLevelCountTick(float elapsed) {
  m_fDailyLevelClock += elapsed;
  if (m_fDailyLevelClock <= kDailyLevelPassSeconds) return;
  m_fDailyLevelClock = 0.0f;
  const int32_t today = RecordDayKey(RecordServerTime());
  // Before any reset is remembered, the day of entry serves as the last day. Entering on day 100
  // leaves the counts alone until the key becomes 101.
  const int32_t last = m_nLevelCountDay >= 0 ? m_nLevelCountDay : RecordDayKey(g_RecordServerConfig.m_nEntryServerTime);
  if (today < 0 || today == last) return;
  // Once per day: the day of this reset is remembered.
  m_nLevelCountDay = today;
  for (auto& entry : m_LevelRecords) {
    SLevelInfoDesc level;
    // Counts go back to 0 only for levels whose table row can be read and grants an entry
    // allowance above 0; other records keep theirs.
    if (FillLevelInfoDesc(RecordTables(), entry.first, &level) == kTableOk && level.m_nEntryAllowance > 0) {
      entry.second.m_nTimesToday = 0;
    }
  }
}
