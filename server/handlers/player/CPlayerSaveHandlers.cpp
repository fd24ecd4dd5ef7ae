/*
 * Stores the choices and confirmations a player sends: loadouts, chosen items, settings, used
 * units, seen notices, the guide step and a price. The form of single fields is checked before the
 * record is opened, while list rows are read one by one inside the change. A change may therefore
 * have altered the record in memory when a later row is refused; this leaves no trace because
 * WithRecord saves only on kCodeOk. Code added here must keep answering another code for any
 * refusal. Ownership is decided by looking the named id up in the record's own lists.
 */
#include "server/handlers/player/CPlayerSaveHandlers.h"

#include <json-c/json.h>

#include <cstdio>
#include <limits>
#include <string>

#include "net/wire/ApiNames.h"
#include "server/CServerConfig.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/RecordFields.h"

namespace {

namespace Record = ApiNames::Record;
namespace Player = ApiNames::Player;
using RecordFields::Int;
using RecordFields::List;
using RecordFields::SetInt;


// The notice kinds a confirmation names: a gun, an armour piece (by user
// item id), an upgrade freeze of either, a licence (by merchandise id) and
// the friend requests (no value).
enum ENoticeKind {
  // These values arrive from the client as the notice type, so they are part of the protocol and
  // cannot be renumbered here alone.
  kNoticeGunEffective = 1,
  kNoticeArmorEffective = 2,
  kNoticeGunDamage = 6,
  kNoticeGunRateOfFire = 7,
  kNoticeArmorDefence = 8,
  kNoticeArmorMoveSpeed = 9,
  kNoticeLicenceEffective = 10,
  kNoticeFriendRequests = 11,
};

// Gives the build progress as text with three decimals, so 0.5 becomes "0.500" and a missing field
// "0.000".
std::string ProgressText(json_object* unit) {
  json_object* progress = nullptr;
  double value = json_object_object_get_ex(unit, Record::kBuildProgress, &progress) ? json_object_get_double(progress)
                                                                                    : 0.0;
  // The test is written as a negated range so that NaN, which fails both comparisons, also becomes
  // 0. The upper bound keeps the text well within the 32 characters.
  if (!(value >= 0.0 && value < 1.0e9)) value = 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// A chosen kill text or sound: the one chosen before (the default before
// any choice), one the record owns or a free one of the shop.
bool OwnsChoice(const SShopSettings& shop, json_object* record, const char* chosenKey, int64_t fallback,
                const char* listKey, int64_t rid) {
  // The first test lets a player send the current choice again even if it is neither free nor in
  // the list. The cast loses nothing, because the caller has limited rid to 0 up to kInt32Max.
  return Int(record, chosenKey, fallback) == rid || shop.IsFree(static_cast<int32_t>(rid)) ||
         CPlayerHandlerBase::FindEntry(List(record, listKey), Record::kRid, rid) != nullptr;
}

}  // namespace

void CPlayerSaveHandlers::AddTo(CHandlerTable& table) {
  // Each path gets an entry of its own with only the handler set; the rest stays at its defaults.
  auto add = [&table](const char* path, CHandlerTable::Handler handler) {
    CHandlerTable::SEntry entry;
    entry.handler = std::move(handler);
    table.Add(path, entry);
  };
  add(ApiNames::Path::kPlayerSaveBag, [this](SRequestContext& r) { return SaveBag(r); });
  add(ApiNames::Path::kPlayerSaveState, [this](SRequestContext& r) { return SaveState(r); });
  add(ApiNames::Path::kPlayerSaveSetting, [this](SRequestContext& r) { return SaveSetting(r); });
  add(ApiNames::Path::kPlayerSaveUavs, [this](SRequestContext& r) { return SaveUnits(r); });
  add(ApiNames::Path::kPlayerConfirmNotice, [this](SRequestContext& r) { return ConfirmNotices(r); });
  add(ApiNames::Path::kPlayerUpdateGuide, [this](SRequestContext& r) { return UpdateGuide(r); });
  add(ApiNames::Path::kPlayerChangeBrokeragePrice, [this](SRequestContext& r) { return ChangeBrokeragePrice(r); });
}

// Replaces the whole loadout of one existing bag. All five slots must be sent, each with an owned
// item's id or an empty value.
int CPlayerSaveHandlers::SaveBag(SRequestContext& request) {
  struct SSlot {
    const char* key;
    const char* list;
  };
  // The order matters: values runs parallel to this table, and the check for one gun in both hands
  // relies on the two guns being entries 0 and 1. A new slot also means changing the 5 in the
  // array and the loops.
  static const SSlot kSlots[] = {{Record::kMasterGunId, Record::kGunList},  {Record::kSlaveGunId, Record::kGunList},
                                 {Record::kHelmetId, Record::kArmorList},   {Record::kVestId, Record::kArmorList},
                                 {Record::kShoesId, Record::kArmorList}};
  int64_t bagId = 0;
  int64_t values[5] = {};
  if (!request.fields.IntIn(Record::kBagId, 0, kInt32Max, &bagId)) return ApiNames::kCodeInvalidArgument;
  for (size_t i = 0; i < 5; ++i) {
    if (!request.fields.IntIn(kSlots[i].key, Player::kEmptySlot, kInt32Max, &values[i])) {
      return ApiNames::kCodeInvalidArgument;
    }
  }
  // One gun in both hands is no loadout.
  if (values[0] > 0 && values[0] == values[1]) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kPlayerSaveBag, [&](CRecordSession& session) {
    json_object* record = session.Record();
    // Bags are not created here; an id the record does not list is refused.
    json_object* bag = FindEntry(List(record, Record::kBagList), Record::kBagId, bagId);
    if (bag == nullptr) return ApiNames::kCodeNotFound;
    // All slots are checked for ownership before the first is written, so a bag is never half
    // changed.
    for (size_t i = 0; i < 5; ++i) {
      // 0 stands for an empty slot in records made before -1 did.
      if (values[i] > 0 && FindEntry(List(record, kSlots[i].list), Record::kUpid, values[i]) == nullptr) {
        return ApiNames::kCodeNotFound;
      }
    }
    // Both empty forms are written back as kEmptySlot: a request with 0 for the helmet stores the
    // same as one with kEmptySlot.
    for (size_t i = 0; i < 5; ++i) SetInt(bag, kSlots[i].key, values[i] > 0 ? values[i] : Player::kEmptySlot);
    return ApiNames::kCodeOk;
  });
}

int CPlayerSaveHandlers::SaveState(SRequestContext& request) {
  int64_t text = 0;
  int64_t sound = 0;
  int64_t bagId = 0;
  if (!request.fields.IntIn(Player::kSpecificTextResId, 0, kInt32Max, &text) ||
      !request.fields.IntIn(Player::kSpecificSoundResId, 0, kInt32Max, &sound) ||
      !request.fields.IntIn(Record::kCurrBagId, 0, kInt32Max, &bagId)) {
    return ApiNames::kCodeInvalidArgument;
  }
  return WithRecord(request, ApiNames::Path::kPlayerSaveState, [&](CRecordSession& session) {
    json_object* record = session.Record();
    const SShopSettings& shop = m_Config.shop;
    // The three choices stand or fall together: one that is not available refuses the request
    // before any is written. A record without a choice yet is compared with the default id.
    if (!OwnsChoice(shop, record, Record::kSpfTxtRid, Record::kDefaultSpfTxtRid, Record::kSpecialTextList, text) ||
        !OwnsChoice(shop, record, Record::kSpfSoundRid, Record::kDefaultSpfSoundRid, Record::kSpecialSoundList,
                    sound) ||
        FindEntry(List(record, Record::kBagList), Record::kBagId, bagId) == nullptr) {
      return ApiNames::kCodeNotFound;
    }
    SetInt(record, Record::kSpfTxtRid, text);
    SetInt(record, Record::kSpfSoundRid, sound);
    SetInt(record, Record::kCurrBagId, bagId);
    return ApiNames::kCodeOk;
  });
}

int CPlayerSaveHandlers::SaveSetting(SRequestContext& request) {
  struct SSetting {
    const char* key;
    int64_t low;
    int64_t high;
  };
  // The bounds are inclusive. The two switches take 0 or 1, while the mode and the map id also
  // take -1.
  static const SSetting kSettings[] = {{Record::kAgentHost, 0, 1},
                                       {Record::kAgentAutoMatch, 0, 1},
                                       {Record::kAgentMode, -1, kInt32Max},
                                       {Record::kAgentMid, -1, kInt32Max}};
  int64_t values[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    if (!request.fields.IntIn(kSettings[i].key, kSettings[i].low, kSettings[i].high, &values[i])) {
      return ApiNames::kCodeInvalidArgument;
    }
  }
  return WithRecord(request, ApiNames::Path::kPlayerSaveSetting, [&](CRecordSession& session) {
    // Values are written by the same index they were read with, so the table is the one place that
    // ties a key to its range.
    for (size_t i = 0; i < 4; ++i) SetInt(session.Role(), kSettings[i].key, values[i]);
    return ApiNames::kCodeOk;
  });
}

// Lowers the ready count of the named support units and answers with the state the server holds
// for each, in the order of the request.
int CPlayerSaveHandlers::SaveUnits(SRequestContext& request) {
  const std::vector<CRequestFields::SRow>* rows = request.fields.List(Player::kUavList);
  // An empty list is refused as well, so a request that gets through names at least one unit.
  if (rows == nullptr || rows->empty() || rows->size() > kMaxListEntries) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kPlayerSaveUavs, [&](CRecordSession& session) {
    json_object* units = List(session.Record(), Record::kUavList);
    CWireWriter kept = CWireWriter::Array();
    for (const CRequestFields::SRow& row : *rows) {
      int64_t rid = 0;
      int64_t ready = 0;
      if (!CRequestFields::RowIntIn(row, Record::kRid, 0, kInt32Max, &rid) || !CRequestFields::RowIntIn(row, Record::kUnitsReady, 0, kInt32Max, &ready)) {
        return ApiNames::kCodeInvalidArgument;
      }
      json_object* unit = FindEntry(units, Record::kRid, rid);
      if (unit == nullptr) return ApiNames::kCodeNotFound;
      // Units built come from the server's clock alone: a used one lowers
      // the count, nothing raises it.
      const int64_t stored = Int(unit, Record::kUnitsReady, 0);
      // With 3 stored, a report of 2 stores 2, while a report of 5 leaves 3. If a unit is named
      // twice, the second row is compared with the count the first one left, so the lowest report
      // stays.
      if (ready < stored) SetInt(unit, Record::kUnitsReady, ready);
      CWireWriter entry;
      // The count is read back from the record, so the client sees the kept value and not its own
      // report.
      entry.SetInt(Record::kRid, rid)
          .SetInt(Record::kUnitsReady, Int(unit, Record::kUnitsReady, 0))
          .SetInt(Record::kBuilding, Int(unit, Record::kBuilding, 0))
          .SetInt(Record::kBuildStart, Int(unit, Record::kBuildStart, 0))
          .Set(Record::kBuildProgress, ProgressText(unit));
      kept.AppendValue(std::move(entry));
    }
    // The list joins the reply only after every row has passed.
    request.reply.SetValue(Player::kUavList, std::move(kept));
    return ApiNames::kCodeOk;
  });
}

// Marks notices as seen. Upgrade notices share one flag in the role, while the others are flagged
// on the owned entry itself.
int CPlayerSaveHandlers::ConfirmNotices(SRequestContext& request) {
  const std::vector<CRequestFields::SRow>* rows = request.fields.List(Player::kNoticeList);
  if (rows == nullptr || rows->empty() || rows->size() > kMaxListEntries) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kPlayerConfirmNotice, [&](CRecordSession& session) {
    json_object* record = session.Record();
    for (const CRequestFields::SRow& row : *rows) {
      int64_t kind = 0;
      int64_t value = 0;
      int64_t status = 0;
      // A row can only confirm: the status has to be 1, so a notice cannot be set back to unseen
      // this way.
      if (!CRequestFields::RowIntIn(row, Player::kNoticeType, 0, kInt32Max, &kind) || !CRequestFields::RowIntIn(row, Player::kNoticeVal, -1, kInt32Max, &value) ||
          !CRequestFields::RowIntIn(row, Player::kStatus, 1, 1, &status)) {
        return ApiNames::kCodeInvalidArgument;
      }
      const char* list = nullptr;
      // Guns and armour are looked up by user item id; the licence case below switches the key, as
      // its notices name the merchandise id.
      const char* key = Record::kUpid;
      switch (kind) {
        case kNoticeGunEffective:
        case kNoticeGunDamage:
        case kNoticeGunRateOfFire:
          list = Record::kGunList;
          break;
        case kNoticeArmorEffective:
        case kNoticeArmorDefence:
        case kNoticeArmorMoveSpeed:
          list = Record::kArmorList;
          break;
        case kNoticeLicenceEffective:
          list = Record::kLicenceList;
          key = Record::kRid;
          break;
        case kNoticeFriendRequests:
          // Continues with the next row, not just past the switch: there is no entry to look up,
          // and list is still null here.
          continue;
        default:
          return ApiNames::kCodeInvalidArgument;
      }
      // -1: the client no longer held the piece when it confirmed.
      if (value == -1) continue;
      json_object* owned = FindEntry(List(record, list), key, value);
      if (owned == nullptr) return ApiNames::kCodeNotFound;
      if (kind == kNoticeGunEffective || kind == kNoticeArmorEffective || kind == kNoticeLicenceEffective) {
        SetInt(owned, Record::kEffectiveNotice, 1);
      } else {
        // The upgrade kinds still need an owned piece, though the flag is not kept on it.
        SetInt(session.Role(), Record::kUpgradeNotice, 1);
      }
    }
    return ApiNames::kCodeOk;
  });
}

int CPlayerSaveHandlers::UpdateGuide(SRequestContext& request) {
  int64_t step = 0;
  if (!request.fields.IntIn(Record::kGuideStep, 0, kInt32Max, &step)) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kPlayerUpdateGuide, [&](CRecordSession& session) {
    // The guide only moves on.
    if (step < Int(session.Role(), Record::kGuideStep, 0)) return ApiNames::kCodeWrongState;
    SetInt(session.Role(), Record::kGuideStep, step);
    request.reply.SetInt(Record::kGuideStep, step);
    return ApiNames::kCodeOk;
  });
}

int CPlayerSaveHandlers::ChangeBrokeragePrice(SRequestContext& request) {
  int64_t price = 0;
  // The upper limit is the configured one, so lowering it affects new prices only; a stored price
  // is not revisited here.
  if (!request.fields.IntIn(Record::kBrokeragePrice, 0, m_Config.player.brokeragePriceMax, &price)) {
    return ApiNames::kCodeInvalidArgument;
  }
  return WithRecord(request, ApiNames::Path::kPlayerChangeBrokeragePrice, [&](CRecordSession& session) {
    SetInt(session.Role(), Record::kBrokeragePrice, price);
    request.reply.SetInt(Record::kBrokeragePrice, price);
    return ApiNames::kCodeOk;
  });
}
